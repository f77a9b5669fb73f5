# Sanitizers apply to everything built here, so that the sandbox and the library are checked alike.
if(KEST_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# kest_leak_suppressions(target): builds the project's leak suppressions into a program of a sanitized build.
function(kest_leak_suppressions target)
  if(KEST_SANITIZE)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/lsan/LeakSuppressions.cpp)
  endif()
endfunction()
