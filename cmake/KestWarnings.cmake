# kest_project_warnings(target): the warnings of the project's own code, errors under KEST_WERROR.
function(kest_project_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual)
  # A local that hides another local or a parameter, lambdas included; a constructor parameter named after
  # its field stays allowed. Each compiler spells that set its own way.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wshadow -Wshadow-uncaptured-local)
  endif()
  if(KEST_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
