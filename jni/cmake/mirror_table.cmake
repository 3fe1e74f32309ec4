# read_mirror_table(<table>) reads the mirror table (jni/mirrors/cef_mirrors.txt)
# into variables of the caller's scope:
# - mirror_structures: the header, handler and value structures in table
#   order, each with kind_<s>, size_<s> and members_<s>, a list of
#   "<descriptor>:<member>" in which a handler's base header comes first as
#   "L:base";
# - layout_structures: the layout structures in table order, each with
#   size_<s> and offsets_<s>, a list of "<offset>:<member>".
# A line it cannot read stops with the line.
macro(read_mirror_table table)
  file(STRINGS ${table} _lines)
  set(mirror_structures "")
  set(layout_structures "")
  unset(_current)
  foreach(_line IN LISTS _lines)
    string(STRIP "${_line}" _line)
    if(_line STREQUAL "" OR _line MATCHES "^#")
      continue()
    endif()
    if(_line MATCHES "^(header|handler|value|layout) +([a-z_0-9]+) +([0-9]+)$")
      set(_current ${CMAKE_MATCH_2})
      set(kind_${_current} ${CMAKE_MATCH_1})
      set(size_${_current} ${CMAKE_MATCH_3})
      if(CMAKE_MATCH_1 STREQUAL "layout")
        list(APPEND layout_structures ${_current})
        set(offsets_${_current} "")
      else()
        list(APPEND mirror_structures ${_current})
        set(members_${_current} "")
        if(CMAKE_MATCH_1 STREQUAL "handler")
          list(APPEND members_${_current} "L:base")
        endif()
      endif()
    elseif(DEFINED _current AND kind_${_current} STREQUAL "layout"
           AND _line MATCHES "^([0-9]+) +([a-z_0-9]+)$")
      list(APPEND offsets_${_current} "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}")
    elseif(DEFINED _current AND NOT kind_${_current} STREQUAL "layout"
           AND _line MATCHES "^([IJC]) +([A-Za-z_0-9]+)$")
      list(APPEND members_${_current} "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}")
    else()
      message(FATAL_ERROR "${table}: cannot read line: ${_line}")
    endif()
  endforeach()
endmacro()
