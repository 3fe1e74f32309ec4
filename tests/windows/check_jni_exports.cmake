# Reads the export table of the JNI bridge library (the cross-compiled DLL
# with OBJDUMP, or the Linux library with NM) and checks that every native
# that javac declares for ZorvanLib, CallbackExt and PumpSignal (the JNI
# headers in HEADER_DIR) is exported under its standard JNI name, undecorated. Also
# checks that there is no JNI_OnLoad and that the library imports the engine
# bridge library by name.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/binary_tables.cmake)

set(expected "")
foreach(header org_tessal_vemo_internal_zorvan_lib_ZorvanLib.h org_tessal_vemo_internal_CallbackExt.h
               org_tessal_vemo_internal_PumpSignal.h)
  file(READ ${HEADER_DIR}/${header} text)
  string(REGEX MATCHALL "JNICALL Java_[A-Za-z_0-9]+" natives "${text}")
  list(TRANSFORM natives REPLACE "^JNICALL " "")
  list(APPEND expected ${natives})
endforeach()
list(LENGTH expected count)
if(count EQUAL 0)
  message(FATAL_ERROR "no natives declared in ${HEADER_DIR}")
endif()

if(OBJDUMP)
  set(library ${WINDOWS_BIN}/vemo-zorvan-52013-win32.dll)
  set(engine_library zorvan_vemo_52013.dll)
else()
  set(library ${LIBRARY})
  set(engine_library libzorvan_vemo_52013.so)
endif()
zv_read_binary(${library} jni)
foreach(name ${expected})
  if(NOT name IN_LIST jni_EXPORTS)
    message(FATAL_ERROR "native ${name} missing from the export table of ${library}")
  endif()
endforeach()
message(STATUS "all ${count} natives exported under their JNI names")
if("JNI_OnLoad" IN_LIST jni_EXPORTS)
  message(FATAL_ERROR "${library} exports JNI_OnLoad")
endif()
if(NOT engine_library IN_LIST jni_IMPORTS)
  message(FATAL_ERROR "${library} does not import the engine bridge library by name")
endif()
message(STATUS "${library} imports the engine bridge library")
