# Checks the Java host library's module: its descriptor exports the API
# package org.tessal.vemo.browser and nothing else, and javadoc with every
# doclint group finds nothing to say about the API package.
execute_process(COMMAND ${JAR} --describe-module --file ${LIBRARY_JAR}
                OUTPUT_VARIABLE module RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${LIBRARY_JAR} has no module descriptor")
endif()
string(REGEX MATCHALL "(^|\n)exports [^\n]*" exports "${module}")
string(REGEX REPLACE "(^|\n)exports " "" exports "${exports}")
if(NOT module MATCHES "^org\\.tessal\\.vemo\\.browser" OR NOT exports STREQUAL "org.tessal.vemo.browser")
  message(FATAL_ERROR "the module should be org.tessal.vemo.browser exporting that package alone:\n${module}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${JAVADOC} -quiet -Xdoclint:all -Werror --release 17 -d ${WORK_DIR}
                        --module-path ${FIXED_JAR} --source-path ${SOURCE_ROOT}
                        --module org.tessal.vemo.browser
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "javadoc -Xdoclint:all of the API package:\n${out}${err}")
endif()
message(STATUS "module org.tessal.vemo.browser exports its API alone; its javadoc is clean")
