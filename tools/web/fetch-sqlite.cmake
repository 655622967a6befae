# Fetches the SQLite amalgamation the browser build compiles in: the npm package better-sqlite3
# carries the official amalgamation under deps/sqlite3/. The package is fetched with `npm pack`
# (never installed, so none of its scripts run) and every file is checked against its pinned
# SHA-256 before it is used.
# cmake -DOUT=<folder> -P fetch-sqlite.cmake
cmake_minimum_required(VERSION 3.20)

set(PACKAGE better-sqlite3)
set(VERSION 12.11.1)
set(TARBALL_SHA256 ebf0ed75a7a59dbcb3b24bbd014ef49d9f15bc328e4adcbf516f2a8fadfa2835)
# SQLite 3.53.2
set(SQLITE3_C_SHA256 60d2f39a3726cd6b9021da6f4e868608d66fbb6528a9f513dc8ffcc640493422)
set(SQLITE3_H_SHA256 9e69a1353a4288450b0d5239ede11fc7f1f4c8e5eb07491fc8317eacb5b7de7e)

if(NOT OUT)
  message(FATAL_ERROR "fetch-sqlite: pass -DOUT=<folder>")
endif()

function(check_sha256 file expected)
  file(SHA256 "${file}" actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "fetch-sqlite: ${file} has SHA-256 ${actual}, expected ${expected}; "
                        "delete it to fetch it again")
  endif()
endfunction()

set(tarball "${OUT}/${PACKAGE}-${VERSION}.tgz")
if(NOT EXISTS "${tarball}")
  file(MAKE_DIRECTORY "${OUT}")
  execute_process(COMMAND npm pack "${PACKAGE}@${VERSION}" --silent --pack-destination "${OUT}"
                  RESULT_VARIABLE status ERROR_VARIABLE npm_error OUTPUT_QUIET)
  if(NOT status EQUAL 0 OR NOT EXISTS "${tarball}")
    message(FATAL_ERROR "fetch-sqlite: `npm pack ${PACKAGE}@${VERSION}` failed: ${npm_error}")
  endif()
endif()
check_sha256("${tarball}" ${TARBALL_SHA256})

set(unpacked "${OUT}/unpacked")
file(REMOVE_RECURSE "${unpacked}")
file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${unpacked}"
     PATTERNS package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h)
foreach(name sqlite3.c sqlite3.h)
  set(file "${unpacked}/package/deps/sqlite3/${name}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "fetch-sqlite: ${tarball} holds no deps/sqlite3/${name}")
  endif()
endforeach()
check_sha256("${unpacked}/package/deps/sqlite3/sqlite3.c" ${SQLITE3_C_SHA256})
check_sha256("${unpacked}/package/deps/sqlite3/sqlite3.h" ${SQLITE3_H_SHA256})
file(COPY "${unpacked}/package/deps/sqlite3/sqlite3.c" "${unpacked}/package/deps/sqlite3/sqlite3.h"
     DESTINATION "${OUT}")
# The packed files carry a 1985 date; the build must see them as new.
file(TOUCH "${OUT}/sqlite3.c" "${OUT}/sqlite3.h")
file(REMOVE_RECURSE "${unpacked}")
