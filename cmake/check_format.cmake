# Checks that every C and C++ source of the tree is formatted as
# .clang-format says. SOURCE_DIR: the tree; CLANG_FORMAT: the program.
set(globs "")
foreach(dir bench cefwork demo fuzz java jni tests zorvan_subp zorvan_vemo)
  list(APPEND globs ${SOURCE_DIR}/${dir}/*.cc ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.c)
endforeach()
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${globs})
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "sources not formatted (run clang-format -i on them):\n${errors}")
endif()
list(LENGTH sources count)
message(STATUS "${count} sources formatted")
