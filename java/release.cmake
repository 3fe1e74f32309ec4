# The Java host classes as Maven artifacts of group org.tessal.vemo, for the
# installed tree's java/ folder: each jar under its Maven name, with a
# -sources.jar, a -javadoc.jar of its API packages and a POM, so that
# `mvn install:install-file` or a Gradle file dependency takes them as they
# are. Included at the end of java/CMakeLists.txt.
find_package(Java 17 REQUIRED COMPONENTS Development)
include(${CMAKE_SOURCE_DIR}/cmake/release_files.cmake)

set(ZV_MAVEN_GROUP org.tessal.vemo)

# zv_release_jar(<jar target> SOURCE_ROOTS <dir>... API_PACKAGES <package>...
#                ARTIFACT_ID <id> DESCRIPTION <text> MODULE <name>
#                [DEPENDS <artifact id>...])
# The sources jar holds the .java files of the source roots in the packages
# the jar holds. MODULE names the module whose descriptor the jar holds, for
# the install test. DEPENDS names artifacts made
# before by this function: the POM's dependencies, and the javadoc run's
# class path (its module path where a source root holds module-info.java).
function(zv_release_jar target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ARTIFACT_ID;DESCRIPTION;MODULE"
                        "SOURCE_ROOTS;API_PACKAGES;DEPENDS")
  set(id ${arg_ARTIFACT_ID})
  set(base ${ZV_RELEASE_DIR}/java/${id}-${ZV_RELEASE_VERSION})
  get_target_property(jar ${target} JAR_FILE)
  set_property(GLOBAL PROPERTY ZV_RELEASE_JAR_${id} ${jar})

  string(REPLACE ";" "|" roots "${arg_SOURCE_ROOTS}")
  add_custom_command(OUTPUT ${base}-sources.jar
    COMMAND ${CMAKE_COMMAND} -DJAR_TOOL=${Java_JAR_EXECUTABLE} -DJAR=${jar} -DROOTS=${roots}
            -DOUTPUT=${base}-sources.jar -P ${CMAKE_SOURCE_DIR}/cmake/jar_sources.cmake
    DEPENDS ${jar} ${CMAKE_SOURCE_DIR}/cmake/jar_sources.cmake
    COMMENT "Writing ${id}-${ZV_RELEASE_VERSION}-sources.jar"
    VERBATIM)

  set(dependency_jars "")
  set(dependencies "")
  foreach(dependency IN LISTS arg_DEPENDS)
    get_property(dependency_jar GLOBAL PROPERTY ZV_RELEASE_JAR_${dependency})
    list(APPEND dependency_jars ${dependency_jar})
    string(APPEND dependencies "    <dependency>\n"
                               "      <groupId>${ZV_MAVEN_GROUP}</groupId>\n"
                               "      <artifactId>${dependency}</artifactId>\n"
                               "      <version>${ZV_RELEASE_VERSION}</version>\n"
                               "    </dependency>\n")
  endforeach()
  set(paths "")
  if(dependency_jars)
    string(REPLACE ";" ":" path "${dependency_jars}")
    set(paths -classpath ${path})
    foreach(root IN LISTS arg_SOURCE_ROOTS)
      if(EXISTS ${root}/module-info.java)
        list(APPEND paths --module-path ${path})
      endif()
    endforeach()
  endif()
  # The javadoc run reads the sources jar's files: those of this jar's
  # packages alone, also where a source root holds other packages.
  set(docs ${CMAKE_CURRENT_BINARY_DIR}/javadoc/${id})
  add_custom_command(OUTPUT ${base}-javadoc.jar
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${docs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${docs}/src
    COMMAND ${CMAKE_COMMAND} -E chdir ${docs}/src ${CMAKE_COMMAND} -E tar xf ${base}-sources.jar
    COMMAND ${Java_JAVADOC_EXECUTABLE} -quiet --release 17 -Xdoclint:all,-missing -Werror
            -d ${docs}/html -sourcepath ${docs}/src ${paths} ${arg_API_PACKAGES}
    COMMAND ${Java_JAR_EXECUTABLE} --create --no-manifest --file ${base}-javadoc.jar
            -C ${docs}/html .
    DEPENDS ${base}-sources.jar ${dependency_jars}
    COMMENT "Writing ${id}-${ZV_RELEASE_VERSION}-javadoc.jar"
    VERBATIM)
  add_custom_target(zv_release_${id} ALL DEPENDS ${base}-sources.jar ${base}-javadoc.jar)
  add_dependencies(zv_release_${id} ${target})

  file(CONFIGURE OUTPUT ${base}.pom CONTENT [[
<?xml version="1.0" encoding="UTF-8"?>
<project xmlns="http://maven.apache.org/POM/4.0.0"
         xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
         xsi:schemaLocation="http://maven.apache.org/POM/4.0.0 https://maven.apache.org/xsd/maven-4.0.0.xsd">
  <modelVersion>4.0.0</modelVersion>
  <groupId>${ZV_MAVEN_GROUP}</groupId>
  <artifactId>${id}</artifactId>
  <version>${ZV_RELEASE_VERSION}</version>
  <packaging>jar</packaging>
  <name>${id}</name>
  <description>${arg_DESCRIPTION}</description>
  <dependencies>
${dependencies}  </dependencies>
</project>
]])

  set(name ${id}-${ZV_RELEASE_VERSION})
  zv_release_file(java ${jar} "${arg_DESCRIPTION}" RENAME ${name}.jar)
  zv_release_file(java ${base}-sources.jar "sources of ${name}.jar")
  string(REPLACE ";" ", " api "${arg_API_PACKAGES}")
  zv_release_file(java ${base}-javadoc.jar "API documentation of ${name}.jar (${api})")
  zv_release_file(java ${base}.pom "Maven POM: ${ZV_MAVEN_GROUP}:${id}:${ZV_RELEASE_VERSION}")
  zv_release_java_artifact(${id} API ${arg_API_PACKAGES} MODULE ${arg_MODULE})
endfunction()

# Both jars hold generated classes too (mirrors; layouts and value kinds).
zv_release_jar(zv_java_host
  SOURCE_ROOTS ${CMAKE_CURRENT_SOURCE_DIR}/src ${ZV_JNI_HEADER_DIR}/java
  API_PACKAGES org.tessal.vemo.internal org.tessal.vemo.internal.zorvan.lib
  ARTIFACT_ID vemo-natives
  DESCRIPTION "The classes whose natives the JNI bridge library implements: ZorvanLib, CallbackExt, the CEF structure mirrors and records"
  MODULE org.tessal.vemo.internal)
if(TARGET zv_java_browser)
  zv_release_jar(zv_java_browser
    SOURCE_ROOTS ${CMAKE_CURRENT_SOURCE_DIR}/browser ${ZV_JNI_HEADER_DIR}/java
    API_PACKAGES org.tessal.vemo.browser
    ARTIFACT_ID vemo-browser
    DESCRIPTION "The Java host library: engine, browsers, typed eval, host functions, listeners, cookies"
    MODULE org.tessal.vemo.browser
    DEPENDS vemo-natives)
endif()
