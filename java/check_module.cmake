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

# The module's sources: those of the tree and the generated constants.
file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${SOURCE_ROOT}/ DESTINATION ${WORK_DIR}/src)
file(COPY ${GENERATED} DESTINATION ${WORK_DIR}/src/org/tessal/vemo/internal/browser)
execute_process(COMMAND ${JAVADOC} -quiet -Xdoclint:all -Werror --release 17 -d ${WORK_DIR}/doc
                        --module-path ${FIXED_JAR} --source-path ${WORK_DIR}/src
                        --module org.tessal.vemo.browser
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "javadoc -Xdoclint:all of the API package:\n${out}${err}")
endif()
message(STATUS "module org.tessal.vemo.browser exports its API alone; its javadoc is clean")
