# Writes the bytes of INPUT into the C++ header OUTPUT as the array NAME.
include(${CMAKE_CURRENT_LIST_DIR}/write_if_changed.cmake)
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
write_if_changed(${OUTPUT} "// Generated from ${INPUT}; do not edit.\n#pragma once\n\n\
inline constexpr unsigned char ${NAME}[] = {${bytes}};\n")
