# Metainfo.cmake: writes the AppStream file from its template. Included by the build, or run as
# `cmake -DVORLEN_SHARE_URL=... -DPROJECT_VERSION=... -DVORLEN_RELEASE_DATE=... -DMETAINFO_OUT=FILE -P Metainfo.cmake`.
# The game's page (the one a share links to) gives the homepage and the screenshots beside it.
set(VORLEN_METAINFO_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/io.vorlen.Vorlen.metainfo.xml.in)

function(vorlen_write_metainfo out)
  set(VORLEN_METAINFO_PAGE "")
  if(VORLEN_SHARE_URL)
    set(base "${VORLEN_SHARE_URL}")
    if(NOT base MATCHES "/$")
      string(APPEND base "/")
    endif()
    string(CONCAT VORLEN_METAINFO_PAGE
      "  <url type=\"homepage\">${VORLEN_SHARE_URL}</url>\n"
      "  <screenshots>\n"
      "    <screenshot type=\"default\">\n"
      "      <caption>The game screen, part-way through a board</caption>\n"
      "      <image>${base}screenshots/game-screen.png</image>\n"
      "    </screenshot>\n"
      "    <screenshot>\n"
      "      <caption>The end panel of a full board</caption>\n"
      "      <image>${base}screenshots/end-panel.png</image>\n"
      "    </screenshot>\n"
      "  </screenshots>\n")
  endif()
  configure_file(${VORLEN_METAINFO_TEMPLATE} ${out} @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  vorlen_write_metainfo(${METAINFO_OUT})
endif()
