# The installed tree, declared file by file. Each declaration makes the
# file's install rule, its line in the tree's README and its entry in the
# list that the install test checks the tree against, so the list of files
# is written once.

# Set in every directory that includes this file; the functions once.
set(ZV_RELEASE_DIR ${CMAKE_BINARY_DIR}/release)
set(ZV_RELEASE_VERSION ${CMAKE_PROJECT_VERSION})
include_guard(GLOBAL)

function(_zv_release_entry path what)
  set_property(GLOBAL APPEND PROPERTY ZV_RELEASE_FILES ${path})
  set_property(GLOBAL PROPERTY ZV_RELEASE_WHAT_${path} "${what}")
endfunction()

# zv_release_file(<dir> <source> <what it is> [RENAME <name>])
# Installs a file of the build or the sources into <dir> of the tree.
function(zv_release_file dir source what)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "RENAME" "")
  if(arg_RENAME)
    set(name ${arg_RENAME})
  else()
    get_filename_component(name ${source} NAME)
  endif()
  if(name MATCHES "\\.(dll|exe)$")
    install(PROGRAMS ${source} DESTINATION ${dir} RENAME ${name})
  else()
    install(FILES ${source} DESTINATION ${dir} RENAME ${name})
  endif()
  if(dir STREQUAL ".")
    _zv_release_entry(${name} "${what}")
  else()
    _zv_release_entry(${dir}/${name} "${what}")
  endif()
endfunction()

# zv_release_target(<dir> <target> <what it is> [RPATH <path>...])
# Installs a library or program of the Linux build into <dir>, with the run
# path by which it finds the libraries it loads inside the tree.
function(zv_release_target dir target what)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "RPATH")
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "${arg_RPATH}")
  install(TARGETS ${target} LIBRARY DESTINATION ${dir} RUNTIME DESTINATION ${dir})
  get_target_property(type ${target} TYPE)
  set(kind EXECUTABLE)
  if(type STREQUAL "SHARED_LIBRARY")
    set(kind SHARED_LIBRARY)
  endif()
  get_target_property(base ${target} OUTPUT_NAME)
  if(NOT base)
    set(base ${target})
  endif()
  # An empty PREFIX or SUFFIX property stands; an unset one takes the default.
  foreach(part PREFIX SUFFIX)
    get_target_property(${part} ${target} ${part})
    if(${part} STREQUAL "${part}-NOTFOUND")
      set(${part} "${CMAKE_${kind}_${part}}")
    endif()
  endforeach()
  _zv_release_entry(${dir}/${PREFIX}${base}${SUFFIX} "${what}")
endfunction()

# zv_release_windows(<dir> <built file> <what it is>)
# Installs a cross-built Windows file into <dir> as a stripped copy, with its
# debug information beside it in <name>.debug, which the copy names in its
# .gnu_debuglink section. zv_windows_release_target makes both at build time.
function(zv_release_windows dir built what)
  get_filename_component(name ${built} NAME)
  set(stripped ${ZV_RELEASE_DIR}/${dir}/${name})
  set_property(GLOBAL APPEND PROPERTY ZV_RELEASE_SPLIT_SOURCES ${built})
  set_property(GLOBAL APPEND PROPERTY ZV_RELEASE_SPLIT_OUTPUTS ${stripped})
  zv_release_file(${dir} ${stripped} "${what}")
  zv_release_file(${dir} ${stripped}.debug "debug information of ${name}")
endfunction()

# The target that splits the Windows files declared so far, after `after`.
function(zv_windows_release_target name after)
  find_program(ZV_OBJCOPY x86_64-w64-mingw32-objcopy REQUIRED)
  get_property(sources GLOBAL PROPERTY ZV_RELEASE_SPLIT_SOURCES)
  get_property(outputs GLOBAL PROPERTY ZV_RELEASE_SPLIT_OUTPUTS)
  set(byproducts ${outputs})
  list(TRANSFORM byproducts APPEND .debug)
  string(REPLACE ";" "|" source_arg "${sources}")
  string(REPLACE ";" "|" output_arg "${outputs}")
  add_custom_target(${name} ALL
    COMMAND ${CMAKE_COMMAND} -DOBJCOPY=${ZV_OBJCOPY} -DSOURCES=${source_arg} -DOUTPUTS=${output_arg}
            -P ${CMAKE_SOURCE_DIR}/cmake/split_debug.cmake
    BYPRODUCTS ${outputs} ${byproducts}
    COMMENT "Splitting the debug information off the Windows files"
    VERBATIM)
  add_dependencies(${name} ${after})
endfunction()

# zv_release_java_artifact(<artifact id> API <package>... MODULE <name>)
# Records what the install test expects of a Java artifact's jars: the
# packages its javadoc documents, and the module whose descriptor the jar
# holds, which exports those packages alone.
function(zv_release_java_artifact id)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "MODULE" "API")
  set_property(GLOBAL APPEND PROPERTY ZV_RELEASE_JAVA_ARTIFACTS ${id})
  foreach(key API MODULE)
    set_property(GLOBAL PROPERTY ZV_RELEASE_JAVA_${id}_${key} ${arg_${key}})
  endforeach()
endfunction()

# The Markdown table of the declared files and what each is: the Windows
# files first, then the header, the jars, the Linux files and the rest.
function(zv_release_table out)
  get_property(files GLOBAL PROPERTY ZV_RELEASE_FILES)
  set(table "| file | what it is |\n|---|---|\n")
  foreach(group "^windows/" "^include/" "^java/" "^linux/" "")
    set(rows ${files})
    list(FILTER rows INCLUDE REGEX "${group}")
    list(REMOVE_ITEM files ${rows})
    foreach(path IN LISTS rows)
      get_property(what GLOBAL PROPERTY ZV_RELEASE_WHAT_${path})
      string(APPEND table "| `${path}` | ${what} |\n")
    endforeach()
  endforeach()
  set(${out} "${table}" PARENT_SCOPE)
endfunction()

# Writes the declared files and Java artifacts as a CMake script for the
# install test.
function(zv_write_release_list output)
  get_property(files GLOBAL PROPERTY ZV_RELEASE_FILES)
  get_property(artifacts GLOBAL PROPERTY ZV_RELEASE_JAVA_ARTIFACTS)
  set(text "# Written by the build (cmake/release_files.cmake).\n")
  string(APPEND text "set(ZV_RELEASE_VERSION ${ZV_RELEASE_VERSION})\n")
  string(APPEND text "set(ZV_RELEASE_FILES\n")
  foreach(path IN LISTS files)
    string(APPEND text "  ${path}\n")
  endforeach()
  string(APPEND text ")\nset(ZV_RELEASE_JAVA_ARTIFACTS ${artifacts})\n")
  foreach(id IN LISTS artifacts)
    foreach(key API MODULE)
      get_property(value GLOBAL PROPERTY ZV_RELEASE_JAVA_${id}_${key})
      string(APPEND text "set(ZV_RELEASE_JAVA_${id}_${key} ${value})\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
endfunction()
