# The tables of built binaries that the checks read: PE files (.dll, .exe)
# through OBJDUMP (mingw-w64 binutils), ELF libraries through NM and READELF.
# The caller sets the tools it needs.

# Output of a reading tool; a file it cannot read stops the check.
function(zv_read_tool out file)
  execute_process(COMMAND ${ARGN} ${file} OUTPUT_VARIABLE text ERROR_VARIABLE error
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot read ${file}: ${error}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# zv_read_binary(<file> <prefix>) sets <prefix>_EXPORTS (the exported names),
# <prefix>_IMPORTS (the libraries it loads by name) and <prefix>_HEADERS (for
# a PE file objdump's headers and tables, for an ELF file its dynamic
# section).
function(zv_read_binary file prefix)
  if(file MATCHES "\\.(dll|exe)$")
    zv_read_tool(headers ${file} ${OBJDUMP} -p)
    # The export name table: lines "\t[   0] name" after its heading, up to
    # the first blank line.
    string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)+" table "${headers}")
    string(REGEX MATCHALL "\\[ *[0-9]+\\] [A-Za-z_0-9@]+" exports "${table}")
    list(TRANSFORM exports REPLACE "^\\[ *[0-9]+\\] " "")
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
    list(TRANSFORM imports REPLACE "^DLL Name: " "")
  else()
    zv_read_tool(symbols ${file} ${NM} -D --defined-only)
    string(REGEX MATCHALL "[0-9a-f]+ [A-Za-z] [A-Za-z_0-9@]+" exports "${symbols}")
    list(TRANSFORM exports REPLACE "^[0-9a-f]+ [A-Za-z] " "")
    zv_read_tool(headers ${file} ${READELF} -d)
    string(REGEX MATCHALL "\\(NEEDED\\) +Shared library: \\[[^]\n]+\\]" imports "${headers}")
    list(TRANSFORM imports REPLACE "^\\(NEEDED\\) +Shared library: \\[(.*)\\]$" "\\1")
  endif()
  set(${prefix}_EXPORTS "${exports}" PARENT_SCOPE)
  set(${prefix}_IMPORTS "${imports}" PARENT_SCOPE)
  set(${prefix}_HEADERS "${headers}" PARENT_SCOPE)
endfunction()

# The address at which a PE file read by zv_read_binary places export `name`
# when loaded at its preferred base: the address a crash report names, less
# the difference between the actual and the preferred base.
function(zv_export_address prefix name out)
  list(FIND ${prefix}_EXPORTS ${name} index)
  string(REGEX MATCH "\n\t\\[ *${index}\\] \\+base\\[ *[0-9]+\\] ([0-9a-f]+) Export RVA"
         entry "${${prefix}_HEADERS}")
  set(rva ${CMAKE_MATCH_1})
  string(REGEX MATCH "\nImageBase[ \t]+([0-9a-f]+)" entry "${${prefix}_HEADERS}")
  set(base ${CMAKE_MATCH_1})
  if(index EQUAL -1 OR NOT rva OR NOT base)
    message(FATAL_ERROR "no address for export ${name}")
  endif()
  math(EXPR address "0x${base} + 0x${rva}" OUTPUT_FORMAT HEXADECIMAL)
  set(${out} ${address} PARENT_SCOPE)
endfunction()

# The names in a PE file's symbol table (objdump -t), section prefixes kept.
function(zv_symbol_names file out)
  zv_read_tool(table ${file} ${OBJDUMP} -t)
  string(REGEX MATCHALL "\\(nx [0-9]+\\) 0x[0-9a-f]+ [^\n]+" names "${table}")
  list(TRANSFORM names REPLACE "^\\(nx [0-9]+\\) 0x[0-9a-f]+ " "")
  set(${out} "${names}" PARENT_SCOPE)
endfunction()
