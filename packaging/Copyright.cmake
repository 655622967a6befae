# Copyright.cmake: the machine-readable copyright file of the packages, with the licence texts of
# LICENSE and LICENSES/ folded in as its format wants (each line indented, blank lines as " .").

function(vorlen_licence_body file out)
  file(READ ${file} text)
  string(STRIP "${text}" text)
  string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()

function(vorlen_write_copyright out)
  vorlen_licence_body(${CMAKE_SOURCE_DIR}/LICENSE EXPAT_TEXT)
  # The MIT licence's own title line is the paragraph's name here.
  string(REGEX REPLACE "^ MIT License\n \\.\n" "" EXPAT_TEXT "${EXPAT_TEXT}")
  vorlen_licence_body(${CMAKE_SOURCE_DIR}/LICENSES/OFL-1.1.txt OFL_TEXT)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/copyright.in ${out} @ONLY)
endfunction()
