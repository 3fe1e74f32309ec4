# Checks that the JNI bridge library's own code uses no emulated thread-local
# storage (whose every access is a call into __emutls_get_address): no
# __emutls_v. control variable of this project's namespaces. The C++
# runtime's own exception globals keep theirs; they are touched only when an
# exception is thrown.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/binary_tables.cmake)

set(dll ${WINDOWS_BIN}/vemo-zorvan-52013-win32.dll)
zv_symbol_names(${dll} symbols)
if(NOT symbols)
  message(FATAL_ERROR "no symbol table in ${dll}")
endif()
set(emulated ${symbols})
list(FILTER emulated INCLUDE REGEX "__emutls_v\\._ZN?[0-9]*(callback|jni|vemo|utils)")
if(emulated)
  message(FATAL_ERROR "emulated thread-local storage in ${dll}: ${emulated}")
endif()
message(STATUS "no emulated thread-local storage in the library's own code")
