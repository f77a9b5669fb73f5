# kest_automoc_follows_sources(directory): with CMake 3.25 and Ninja, a target's automoc runs again only when a
# file it scanned before changed, so a Qt class added to a globbed target of a configured tree was never moc'ed
# and the link failed on its vtable. When a target's list of sources differs from the one of the configuration
# before, its automoc stamp is removed, so that automoc scans the target anew.
function(kest_automoc_follows_sources directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(binary_dir DIRECTORY ${directory} PROPERTY BINARY_DIR)
  foreach(target ${targets})
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      get_target_property(sources ${target} SOURCES)
      list(SORT sources)
      string(SHA1 digest "${sources}")
      if(DEFINED KEST_AUTOMOC_SOURCES_${target} AND NOT KEST_AUTOMOC_SOURCES_${target} STREQUAL digest)
        file(REMOVE "${binary_dir}/${target}_autogen/timestamp")
      endif()
      set(KEST_AUTOMOC_SOURCES_${target} "${digest}" CACHE INTERNAL "")
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    kest_automoc_follows_sources(${subdirectory})
  endforeach()
endfunction()
