# Reads the export table of the cross-compiled engine bridge library and
# checks that every export declared in zorvan_vemo.h is there under its plain
# name; also checks that the subprocess program is a GUI-subsystem program
# that imports libcef.dll.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/binary_tables.cmake)

file(READ ${HEADER} header)
string(REGEX MATCHALL "cefvemo_[a-z_0-9]+\\(" declared "${header}")
list(TRANSFORM declared REPLACE "\\($" "")
list(REMOVE_DUPLICATES declared)

set(dll ${WINDOWS_BIN}/zorvan_vemo_52013.dll)
zv_read_binary(${dll} vemo)
message(STATUS "zorvan_vemo_52013.dll exports ${vemo_EXPORTS}")
foreach(name ${declared})
  if(NOT name IN_LIST vemo_EXPORTS)
    message(FATAL_ERROR "export ${name} missing from ${dll}")
  endif()
endforeach()
list(LENGTH declared count)
message(STATUS "all ${count} declared exports found under their plain names")
if(NOT "libcef.dll" IN_LIST vemo_IMPORTS)
  message(FATAL_ERROR "${dll} does not import libcef.dll")
endif()

set(exe ${ENGINE_DIR}/zorvan_subp-${SUBP_VERSION}.exe)
zv_read_binary(${exe} subp)
if(NOT subp_HEADERS MATCHES "Subsystem[ \t]+0+2[ \t]+\\(Windows GUI\\)")
  message(FATAL_ERROR "${exe} is not a GUI-subsystem program")
endif()
if(NOT "libcef.dll" IN_LIST subp_IMPORTS)
  message(FATAL_ERROR "${exe} does not import libcef.dll")
endif()
message(STATUS "zorvan_subp-${SUBP_VERSION}.exe: Windows GUI subsystem, imports libcef.dll")
