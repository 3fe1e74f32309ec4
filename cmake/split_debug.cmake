# Build step: for each built Windows file in SOURCES and its place in
# OUTPUTS (lists separated by "|"), writes OUTPUT.debug with the file's debug
# information and OUTPUT as a copy without it, whose .gnu_debuglink section
# names OUTPUT.debug (the name, with a checksum of its contents). A copy
# older than its file is made again.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" sources "${SOURCES}")
string(REPLACE "|" ";" outputs "${OUTPUTS}")
foreach(source output IN ZIP_LISTS sources outputs)
  if(EXISTS ${output} AND NOT ${source} IS_NEWER_THAN ${output})
    continue()
  endif()
  get_filename_component(dir ${output} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${OBJCOPY} --only-keep-debug ${source} ${output}.debug
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${OBJCOPY} --strip-debug --add-gnu-debuglink=${output}.debug
                          ${source} ${output}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
