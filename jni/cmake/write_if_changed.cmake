# write_if_changed(<path> <content>): writes <content> to <path> unless the
# file holds it already, so that what depends on a generated file is rebuilt
# only when the file really changes. Pass the content quoted.
function(write_if_changed path content)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()
