# Checks that ZorvanLib.java declares exactly the size and memmove natives of
# the mirror table TABLE (jni/mirrors/cef_mirrors.txt): for every handler and
# value structure <s> "int <s>_sizeof()"; for a handler table
# "void memmove(long, <s>, int)" (into native memory), for a value
# "void memmove(<s>, long, int)" (into its mirror); and no size or memmove
# native for anything else. The natives are read from HEADER, the JNI header
# that javac -h wrote for ZorvanLib, which gives each native's Java
# descriptor. Touches STAMP when they match.
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/mirror_table.cmake)
read_mirror_table(${TABLE})

set(expected "")
foreach(structure IN LISTS mirror_structures)
  if(kind_${structure} STREQUAL "handler")
    list(APPEND expected "int ${structure}_sizeof()" "void memmove(long, ${structure}, int)")
  elseif(kind_${structure} STREQUAL "value")
    list(APPEND expected "int ${structure}_sizeof()" "void memmove(${structure}, long, int)")
  endif()
endforeach()

# The Java type of each field descriptor in `descriptors`, classes of the
# mirrors' package by their simple name. The descriptors are written with "|"
# for ";" and "@" for "[", which CMake lists would take as syntax.
function(java_types descriptors out)
  string(REGEX MATCHALL "@*(L[^|]+\\||[BCDFIJSVZ])" pieces "${descriptors}")
  set(types "")
  foreach(piece IN LISTS pieces)
    string(REGEX MATCH "^(@*)(.+)$" piece "${piece}")
    string(REPLACE "@" "[]" dimensions "${CMAKE_MATCH_1}")
    set(type "${CMAKE_MATCH_2}")
    if(type MATCHES "^Lorg/tessal/vemo/internal/zorvan/lib/([^/]+)\\|$")
      set(type ${CMAKE_MATCH_1})
    elseif(type MATCHES "^L(.+)\\|$")
      string(REPLACE "/" "." type ${CMAKE_MATCH_1})
    else()
      foreach(pair B:byte C:char D:double F:float I:int J:long S:short V:void Z:boolean)
        string(REGEX REPLACE "^${type}:(.+)$" "\\1" java "${pair}")
        if(NOT java STREQUAL pair)
          set(type ${java})
        endif()
      endforeach()
    endif()
    list(APPEND types "${type}${dimensions}")
  endforeach()
  set(${out} "${types}" PARENT_SCOPE)
endfunction()

# Every native named memmove or ending in _sizeof, as "<result> <name>(<parameters>)".
file(READ ${HEADER} header)
string(REPLACE ";" "|" header "${header}")
string(REPLACE "[" "@" header "${header}")
string(REGEX MATCHALL "\\* Method: +[A-Za-z_0-9]+\n \\* Signature: +[^\n]+" entries "${header}")
set(declared "")
foreach(entry IN LISTS entries)
  string(REGEX MATCH "Method: +([A-Za-z_0-9]+)\n \\* Signature: +\\(([^)]*)\\)(.+)$" entry "${entry}")
  set(name ${CMAKE_MATCH_1})
  set(parameter_descriptors "${CMAKE_MATCH_2}")
  set(result_descriptor "${CMAKE_MATCH_3}")
  if(NOT name MATCHES "^(memmove|.+_sizeof)$")
    continue()
  endif()
  java_types("${parameter_descriptors}" parameters)
  java_types("${result_descriptor}" result)
  list(JOIN parameters ", " parameters)
  list(APPEND declared "${result} ${name}(${parameters})")
endforeach()

set(problems "")
foreach(native IN LISTS expected)
  if(NOT native IN_LIST declared)
    string(APPEND problems "\n  missing:          public static native ${native}")
  endif()
endforeach()
foreach(native IN LISTS declared)
  if(NOT native IN_LIST expected)
    string(APPEND problems "\n  not in the table: public static native ${native}")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR
    "ZorvanLib.java does not declare the size and memmove natives of "
    "jni/mirrors/cef_mirrors.txt:${problems}\n"
    "Each handler and value structure <s> of the table has int <s>_sizeof(); a handler table "
    "has memmove(long, <s>, int), a value memmove(<s>, long, int); nothing else has either.")
endif()
list(LENGTH declared count)
file(TOUCH ${STAMP})
message(STATUS "ZorvanLib declares the ${count} size and memmove natives of the mirror table")
