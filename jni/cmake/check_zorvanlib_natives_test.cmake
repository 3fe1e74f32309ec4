# Runs check_zorvanlib_natives.cmake on ZorvanLib's JNI header HEADER as
# built, which must pass, and on copies changed as a faulty ZorvanLib.java
# would change it, each of which must fail naming what is wrong. TABLE: the
# mirror table; WORK_DIR: a directory for the copies.
cmake_policy(VERSION 3.25)
file(READ ${HEADER} header)
set(package "Lorg/tessal/vemo/internal/zorvan/lib/")
set(failures "")

# Runs the check on the header with `from` (if not empty) replaced by `to`.
# Without further arguments the check must pass; otherwise it must fail with
# a message that holds each of them.
function(check_case name from to)
  set(expected ${ARGN})
  set(changed "${header}")
  if(from)
    string(FIND "${header}" "${from}" at)
    if(at EQUAL -1)
      set(failures "${failures}\n${name}: the header has no \"${from}\"" PARENT_SCOPE)
      return()
    endif()
    string(REPLACE "${from}" "${to}" changed "${header}")
  endif()
  string(MAKE_C_IDENTIFIER "${name}" file_name)
  file(WRITE ${WORK_DIR}/${file_name}.h "${changed}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE=${TABLE} -DHEADER=${WORK_DIR}/${file_name}.h
                          -DSTAMP=${WORK_DIR}/${file_name}.stamp
                          -P ${CMAKE_CURRENT_LIST_DIR}/check_zorvanlib_natives.cmake
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  if(NOT expected)
    if(NOT result EQUAL 0)
      set(failures "${failures}\n${name}: should pass, failed: ${output}" PARENT_SCOPE)
    endif()
    return()
  endif()
  if(result EQUAL 0)
    set(failures "${failures}\n${name}: should fail, passed" PARENT_SCOPE)
    return()
  endif()
  foreach(line IN LISTS expected)
    string(REGEX REPLACE "[ \n]+" " " line "${line}")
    string(FIND "${output}" "${line}" found)
    if(found EQUAL -1)
      set(failures "${failures}\n${name}: no \"${line}\" in: ${output}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

check_case("as built" "" "")
check_case("a size native missing" "Method:    cef_app_t_sizeof\n" "Method:    cef_app_t_size\n"
           "missing: public static native int cef_app_t_sizeof()")
check_case("a handler table copied the wrong way"
           "(J${package}cef_client_t;I)V" "(${package}cef_client_t;JI)V"
           "missing: public static native void memmove(long, cef_client_t, int)"
           "not in the table: public static native void memmove(cef_client_t, long, int)")
check_case("a value copied the wrong way"
           "(${package}cef_key_event_t;JI)V" "(J${package}cef_key_event_t;I)V"
           "missing: public static native void memmove(cef_key_event_t, long, int)"
           "not in the table: public static native void memmove(long, cef_key_event_t, int)")
check_case("a size native of the base header"
           "Method:    cef_string_visitor_t_sizeof\n" "Method:    cef_base_ref_counted_t_sizeof\n"
           "not in the table: public static native int cef_base_ref_counted_t_sizeof()")
check_case("a size native of another type"
           "Method:    cef_key_event_t_sizeof\n * Signature: ()I"
           "Method:    cef_key_event_t_sizeof\n * Signature: ()J"
           "missing: public static native int cef_key_event_t_sizeof()"
           "not in the table: public static native long cef_key_event_t_sizeof()")
check_case("a structure not in the table"
           "(${package}cef_popup_features_t;JI)V" "(${package}cef_mouse_event_t;JI)V"
           "missing: public static native void memmove(cef_popup_features_t, long, int)"
           "not in the table: public static native void memmove(cef_mouse_event_t, long, int)")

if(failures)
  message(FATAL_ERROR "the check of ZorvanLib's natives misjudged:${failures}")
endif()
message(STATUS "the check of ZorvanLib's natives judged every case right")
