# kest_project_warnings(target): the warnings of the project's own code, errors under KEST_WERROR.
function(kest_project_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                                           -Woverloaded-virtual)
  if(KEST_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
