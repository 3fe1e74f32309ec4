# What `cmake --install` and `cpack -G ZIP` lay out for a widget developer:
# the Windows deliverables stripped, with their debug information beside
# them; the engine bridge header; the Java jars as Maven artifacts (declared
# by java/release.cmake); the Linux build of the same libraries with the
# work-alike engine folder, for development and tests; and a README that
# lists every file. Included after java/, whose artifacts it lists too.
include(${CMAKE_CURRENT_LIST_DIR}/release_files.cmake)

zv_release_file(include ${CMAKE_SOURCE_DIR}/zorvan_vemo/include/zorvan_vemo.h
  "C declarations of the engine bridge library's `cefvemo_` exports")

if(ZV_WINDOWS_CROSS)
  # The mingw-w64 runtime (libstdc++, libgcc, winpthreads) is linked into
  # each file: they import Windows system DLLs, libcef.dll and one another
  # only, so no runtime DLL ships with them.
  zv_release_windows(windows/bin ${ZV_WINDOWS_BIN}/zorvan_vemo_52013.dll
    "engine bridge library: the exported `cefvemo_` C API; imports libcef.dll")
  zv_release_windows(windows/bin ${ZV_WINDOWS_BIN}/vemo-zorvan-52013-win32.dll
    "JNI bridge library, loaded by the Java classes; imports zorvan_vemo_52013.dll")
  zv_release_windows(windows/engine
    ${CMAKE_BINARY_DIR}/windows/engine/zorvan_subp-${ZV_SUBP_VERSION}.exe
    "subprocess program that CEF starts for its child processes; imports libcef.dll")
  zv_windows_release_target(zv_windows_release windows_deliverables)
endif()

zv_release_target(linux/lib zorvan_vemo_52013
  "engine bridge library built for Linux, on the work-alike libcef.so" RPATH "$ORIGIN/../engine")
zv_release_target(linux/lib vemo-zorvan-52013-win32
  "JNI bridge library built for Linux (its name kept, so the Java classes load it unchanged)"
  RPATH "$ORIGIN" "$ORIGIN/../engine")
zv_release_target(linux/engine cef "the work-alike of libcef, for development and tests")
zv_release_target(linux/engine zorvan_subp "subprocess program built for Linux" RPATH "$ORIGIN")

# The tree's README, with the table of the files declared above and in
# java/release.cmake.
set(ZV_RELEASE_README ${ZV_RELEASE_DIR}/README.md)
zv_release_file(. ${ZV_RELEASE_README} "this file")
zv_release_table(ZV_RELEASE_TABLE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tree_README.md.in ${ZV_RELEASE_README} @ONLY)
set(ZV_RELEASE_LIST ${ZV_RELEASE_DIR}/release_files.cmake)
zv_write_release_list(${ZV_RELEASE_LIST})

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zorvan)
set(CPACK_PACKAGE_VENDOR "org.tessal.vemo")
set(CPACK_PACKAGE_VERSION ${ZV_RELEASE_VERSION})
set(CPACK_PACKAGE_FILE_NAME zorvan-${ZV_RELEASE_VERSION})
include(CPack)

# Installs into a prefix of its own and checks the tree: the Windows and
# Linux files, the jars and POMs, the README's Java example run on the Linux
# files, and the ZIP. It needs the Windows files, and a JVM that the
# sanitizers' runtime does not have to be loaded into.
if(ZV_WINDOWS_CROSS AND NOT ZV_SANITIZE)
  set(ZV_CROSS_CC x86_64-w64-mingw32-gcc-posix)
  set(ZV_CROSS_BINUTILS x86_64-w64-mingw32)
  string(REPLACE ";" "|" ZV_MIRROR_LIST "${ZV_MIRROR_JAVA_SOURCES}")
  find_program(ZV_MVN mvn REQUIRED)
  find_program(ZV_XMLLINT xmllint REQUIRED)
  add_test(NAME install_tree
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${CMAKE_BINARY_DIR}
      -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DPREFIX=${CMAKE_BINARY_DIR}/tests/install/prefix
      -DRELEASE_LIST=${ZV_RELEASE_LIST}
      -DSUBP_VERSION=${ZV_SUBP_VERSION}
      -DJNI_HEADER_DIR=${ZV_JNI_HEADER_DIR}
      -DMIRROR_ROOT=${ZV_JNI_HEADER_DIR}/java
      -DMIRRORS=${ZV_MIRROR_LIST}
      -DCROSS_CC=${ZV_CROSS_CC}
      -DOBJDUMP=${ZV_CROSS_BINUTILS}-objdump
      -DOBJCOPY=${ZV_CROSS_BINUTILS}-objcopy
      -DADDR2LINE=${ZV_CROSS_BINUTILS}-addr2line
      -DNM=${CMAKE_NM}
      -DREADELF=${CMAKE_READELF}
      -DJAVA=${Java_JAVA_EXECUTABLE}
      -DJAR_TOOL=${Java_JAR_EXECUTABLE}
      -DMVN=${ZV_MVN}
      -DXMLLINT=${ZV_XMLLINT}
      -DCPACK=${CMAKE_CPACK_COMMAND}
      -P ${CMAKE_SOURCE_DIR}/tests/install/check_install.cmake)
  set_tests_properties(install_tree PROPERTIES LABELS install TIMEOUT 600)
endif()
