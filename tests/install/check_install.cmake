# Installs the build into PREFIX (emptied first) and checks the tree against
# the files the build declares (RELEASE_LIST, written by
# cmake/release_files.cmake): nothing missing and nothing else; the Windows
# files are PE32+ x86-64, carry the exports and imports the export checks
# know, need no runtime DLL of the cross toolchain, and resolve through their
# .debug files as the README says; the jars hold their classes and sources,
# the javadoc its API packages; the POMs pass Maven's own reading; the
# README's Java example runs on the Linux files; the ZIP holds the same
# files; each jar's module descriptor names its module and exports its API.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/tests/windows/binary_tables.cmake)
include(${RELEASE_LIST})
set(version ${ZV_RELEASE_VERSION})
set(work ${PREFIX}-work)

# Runs a command; its standard output goes to `out`; a failure stops the check.
function(run out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed (${rc}):\n${stdout}${stderr}")
  endif()
  set(${out} "${stdout}" PARENT_SCOPE)
endfunction()

# Compares a list of files with the declared ones.
function(expect_files what listed)
  set(missing ${ZV_RELEASE_FILES})
  set(extra ${listed})
  if(listed)
    list(REMOVE_ITEM missing ${listed})
  endif()
  list(REMOVE_ITEM extra ${ZV_RELEASE_FILES})
  if(missing OR extra)
    message(FATAL_ERROR "${what}: missing ${missing}; not declared ${extra}")
  endif()
endfunction()

file(REMOVE_RECURSE ${PREFIX} ${work})
file(MAKE_DIRECTORY ${work})
run(out ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
expect_files("installed tree" "${present}")
list(LENGTH present count)
message(STATUS "the tree holds the ${count} declared files")

# Windows files.
set(windows_files ${ZV_RELEASE_FILES})
list(FILTER windows_files INCLUDE REGEX "^windows/.*\\.(dll|exe)$")
foreach(path IN LISTS windows_files)
  set(file ${PREFIX}/${path})
  zv_read_binary(${file} pe)
  if(NOT pe_HEADERS MATCHES "file format pei-x86-64" OR NOT pe_HEADERS MATCHES "Magic[ \t]+020b[ \t]+\\(PE32\\+\\)")
    message(FATAL_ERROR "${path} is not a PE32+ x86-64 file")
  endif()
  # A DLL that the cross compiler finds among its own files is its runtime's.
  get_filename_component(dir ${file} DIRECTORY)
  foreach(import IN LISTS pe_IMPORTS)
    run(found ${CROSS_CC} -print-file-name=${import})
    if(IS_ABSOLUTE "${found}" AND NOT EXISTS ${dir}/${import})
      message(FATAL_ERROR "${path} imports ${import} of the cross toolchain's runtime, which the tree lacks")
    endif()
  endforeach()
  run(sections ${OBJDUMP} -h ${file})
  run(debug_sections ${OBJDUMP} -h ${file}.debug)
  if(sections MATCHES " \\.debug_info " OR NOT debug_sections MATCHES " \\.debug_info "
     OR NOT debug_sections MATCHES " \\.debug_line ")
    message(FATAL_ERROR "${path}: debug information not split off into ${path}.debug")
  endif()
  run(out ${OBJCOPY} --dump-section .gnu_debuglink=${work}/debuglink ${file} ${work}/unused)
  file(STRINGS ${work}/debuglink link LIMIT_COUNT 1)
  get_filename_component(name ${file} NAME)
  if(NOT link STREQUAL "${name}.debug")
    message(FATAL_ERROR "${path} links its debug information as '${link}'")
  endif()
  # An export's address, read with the debug file as the README reads a
  # crash dump, names that export's function.
  if(pe_EXPORTS)
    list(GET pe_EXPORTS 0 export)
    zv_export_address(pe ${export} address)
    run(line ${ADDR2LINE} -f -e ${file}.debug ${address})
    if(NOT line MATCHES "^${export}\n[^\n]*/src/[^\n]+\\.cc:[0-9]+")
      message(FATAL_ERROR "${path}: ${export} at ${address} reads as\n${line}")
    endif()
  endif()
  message(STATUS "${path}: PE32+ x86-64, imports ${pe_IMPORTS}, debug information in ${name}.debug")
endforeach()

# The export checks of the build, on the installed files.
function(export_check script)
  run(out ${CMAKE_COMMAND} ${ARGN} -P ${SOURCE_DIR}/tests/windows/${script})
  message("${out}")
endfunction()
set(header ${PREFIX}/include/zorvan_vemo.h)
export_check(check_exports.cmake -DOBJDUMP=${OBJDUMP} -DWINDOWS_BIN=${PREFIX}/windows/bin
  -DENGINE_DIR=${PREFIX}/windows/engine -DSUBP_VERSION=${SUBP_VERSION} -DHEADER=${header})
export_check(check_jni_exports.cmake -DOBJDUMP=${OBJDUMP} -DWINDOWS_BIN=${PREFIX}/windows/bin
  -DHEADER_DIR=${JNI_HEADER_DIR})
set(linux_jni ${ZV_RELEASE_FILES})
list(FILTER linux_jni INCLUDE REGEX "^linux/.*vemo-zorvan-52013-win32")
export_check(check_jni_exports.cmake -DNM=${NM} -DREADELF=${READELF} -DLIBRARY=${PREFIX}/${linux_jni}
  -DHEADER_DIR=${JNI_HEADER_DIR})

# Jars and POMs.
function(jar_entries out jar)
  run(list ${JAR_TOOL} --list --file ${jar})
  string(REGEX MATCHALL "[^\n]+" entries "${list}")
  set(${out} "${entries}" PARENT_SCOPE)
endfunction()

function(pom_value out pom xpath)
  run(value ${XMLLINT} --xpath "string(${xpath})" ${pom})
  string(STRIP "${value}" value)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

foreach(id IN LISTS ZV_RELEASE_JAVA_ARTIFACTS)
  set(base ${PREFIX}/java/${id}-${version})
  jar_entries(classes ${base}.jar)
  jar_entries(sources ${base}-sources.jar)
  jar_entries(docs ${base}-javadoc.jar)
  # Each source has its class, each top-level class its source.
  set(top_level ${classes})
  list(FILTER top_level INCLUDE REGEX "^[^$]+\\.class$")
  list(TRANSFORM top_level REPLACE "\\.class$" ".java")
  set(java_sources ${sources})
  list(FILTER java_sources INCLUDE REGEX "\\.java$")
  foreach(list top_level java_sources)
    list(FILTER ${list} EXCLUDE REGEX "(^|/)package-info\\.java$")
    list(SORT ${list})
  endforeach()
  if(NOT top_level OR NOT "${top_level}" STREQUAL "${java_sources}")
    set(no_class ${java_sources})
    set(no_source ${top_level})
    list(REMOVE_ITEM no_class ${top_level})
    list(REMOVE_ITEM no_source ${java_sources})
    message(FATAL_ERROR "${id}: sources without classes: ${no_class}; classes without sources: ${no_source}")
  endif()
  # The javadoc documents the API packages and no others.
  set(documented ${docs})
  list(FILTER documented INCLUDE REGEX "/package-summary\\.html$")
  # Documentation of a module puts its packages under the module's name.
  list(TRANSFORM documented REPLACE "/package-summary\\.html$" "")
  list(TRANSFORM documented REPLACE "^[^/]+\\.[^/]+/" "")
  set(api ${ZV_RELEASE_JAVA_${id}_API})
  list(TRANSFORM api REPLACE "\\." "/")
  list(SORT api)
  list(SORT documented)
  if(NOT "${documented}" STREQUAL "${api}")
    message(FATAL_ERROR "${id}: javadoc documents ${documented}, not ${api}")
  endif()

  set(pom ${base}.pom)
  run(out ${MVN} -o -B -q -f ${pom} -Dmaven.repo.local=${work}/m2 -Dstyle.color=never validate)
  set(project "/*[local-name()='project']")
  pom_value(group ${pom} "${project}/*[local-name()='groupId']")
  pom_value(artifact ${pom} "${project}/*[local-name()='artifactId']")
  pom_value(pom_version ${pom} "${project}/*[local-name()='version']")
  if(NOT "${group}:${artifact}:${pom_version}" STREQUAL "org.tessal.vemo:${id}:${version}")
    message(FATAL_ERROR "${pom} names ${group}:${artifact}:${pom_version}")
  endif()
  # Its dependencies are artifacts of the tree; the jars they bring are the
  # class path of a user of this one.
  set(path ${base}.jar)
  set(dependency "${project}/*[local-name()='dependencies']/*[local-name()='dependency']")
  run(count ${XMLLINT} --xpath "count(${dependency})" ${pom})
  string(STRIP "${count}" count)
  set(i 0)
  while(i LESS count)
    math(EXPR i "${i} + 1")
    pom_value(group ${pom} "${dependency}[${i}]/*[local-name()='groupId']")
    pom_value(artifact ${pom} "${dependency}[${i}]/*[local-name()='artifactId']")
    pom_value(dependency_version ${pom} "${dependency}[${i}]/*[local-name()='version']")
    set(dependency_jar ${PREFIX}/java/${artifact}-${dependency_version}.jar)
    if(NOT group STREQUAL "org.tessal.vemo" OR NOT EXISTS ${dependency_jar})
      message(FATAL_ERROR "${pom}: dependency ${group}:${artifact}:${dependency_version} is not in the tree")
    endif()
    list(APPEND path ${dependency_jar})
  endwhile()
  set(${id}_CLASSES "${classes}")
  set(${id}_PATH "${path}")
  message(STATUS "${id}: jar, sources, javadoc of ${ZV_RELEASE_JAVA_${id}_API}, POM")
endforeach()

# The fixed classes: those with natives (the JNI headers javac wrote) and
# every generated mirror (MIRRORS, separated by "|", under MIRROR_ROOT).
file(GLOB headers RELATIVE ${JNI_HEADER_DIR} ${JNI_HEADER_DIR}/org_*.h)
string(REPLACE "|" ";" mirrors "${MIRRORS}")
set(fixed "")
foreach(mirror IN LISTS mirrors)
  file(RELATIVE_PATH class ${MIRROR_ROOT} ${mirror})
  string(REGEX REPLACE "\\.java$" ".class" class ${class})
  list(APPEND fixed ${class})
endforeach()
foreach(header IN LISTS headers)
  # JNI names write "/" as "_" and "_" as "_1".
  string(REGEX REPLACE "\\.h$" "" name ${header})
  string(REPLACE "_1" "\t" name ${name})
  string(REPLACE "_" "/" name ${name})
  string(REPLACE "\t" "_" name ${name})
  list(APPEND fixed ${name}.class)
endforeach()
foreach(class IN LISTS fixed)
  if(NOT class IN_LIST vemo-natives_CLASSES)
    message(FATAL_ERROR "vemo-natives lacks ${class}")
  endif()
endforeach()
list(LENGTH fixed count)
message(STATUS "vemo-natives holds the ${count} classes with natives and mirrors")

# The README's example, as the tree's README gives it and the repository's
# README repeats it, run on the Linux files with vemo-browser's class path.
file(READ ${PREFIX}/README.md readme)
string(REGEX MATCH "```java\n(try \\(Engine engine[^`]+)```" block "${readme}")
set(example "${CMAKE_MATCH_1}")
file(READ ${SOURCE_DIR}/README.md repository_readme)
string(FIND "${repository_readme}" "${example}" at)
if(NOT example OR at EQUAL -1)
  message(FATAL_ERROR "the Java example is missing from the tree's README or differs in README.md")
endif()
file(WRITE ${work}/Example.java
  "import java.nio.file.Path;\nimport org.tessal.vemo.browser.*;\n\n"
  "public class Example {\n  public static void main(String[] args) throws Exception {\n"
  "    Path engineDir = Path.of(args[0]);\n    String version = args[1];\n"
  "${example}  }\n}\n")
string(REPLACE ";" ":" classpath "${vemo-browser_PATH}")
run(out ${JAVA} -Djava.library.path=${PREFIX}/linux/lib -cp ${classpath}
    ${work}/Example.java ${PREFIX}/linux/engine ${SUBP_VERSION})
if(NOT out MATCHES "(^|\n)Hello\n")
  message(FATAL_ERROR "the example printed:\n${out}")
endif()
message(STATUS "the README's example ran on the installed Linux files")

# The ZIP holds the same files under one folder.
run(out ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -G ZIP -B ${work}/package)
file(GLOB zip ${work}/package/*.zip)
run(listing ${CMAKE_COMMAND} -E tar tf ${zip})
string(REGEX MATCHALL "[^\n]*[^/\n]\n" zipped "${listing}")
list(TRANSFORM zipped REPLACE "^[^/]+/([^\n]+)\n$" "\\1")
expect_files("${zip}" "${zipped}")
message(STATUS "${zip} holds the declared files")

# Each jar holds its module's descriptor, which exports its API packages
# alone.
set(failures "")
foreach(id IN LISTS ZV_RELEASE_JAVA_ARTIFACTS)
  run(description ${JAR_TOOL} --describe-module --file ${PREFIX}/java/${id}-${version}.jar)
  set(module ${ZV_RELEASE_JAVA_${id}_MODULE})
  set(exports ${ZV_RELEASE_JAVA_${id}_API})
  list(TRANSFORM exports PREPEND "exports ")
  string(REGEX MATCHALL "exports [^\n]+" exported "${description}")
  list(SORT exports)
  list(SORT exported)
  if(NOT description MATCHES "^${module}(@[^ ]+)? jar:[^\n]+!/module-info\\.class\n"
     OR NOT "${exported}" STREQUAL "${exports}")
    string(APPEND failures "${id}: no module descriptor of ${module} exporting "
                           "${ZV_RELEASE_JAVA_${id}_API} alone:\n${description}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "the jars hold the descriptors of their modules")
file(REMOVE_RECURSE ${work})
