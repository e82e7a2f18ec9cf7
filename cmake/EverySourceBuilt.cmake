# A source file that no target builds stops the configuration, naming the file and the line
# that is missing (its name in a target's SOURCES, the add_subdirectory of a folder whose
# CMakeLists.txt nothing reads, or the CMakeLists.txt of a folder that has none), before the
# link can fail on its members with no word of where they are missing. The globs run again at
# every build, so a new file is seen without running cmake by hand.

include(${CMAKE_CURRENT_LIST_DIR}/TargetsBelow.cmake)

# The sources of every target of the build, as absolute paths.
function(quillon_built_sources out)
  quillon_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(built "")
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(NOT IS_ABSOLUTE ${source})
        set(source ${source_dir}/${source})
      endif()
      list(APPEND built ${source})
    endforeach()
  endforeach()
  set(${out} ${built} PARENT_SCOPE)
endfunction()

# Stops with one line for each .cpp below the top folders of the given ones (relative to the
# source tree) that no target builds.
function(quillon_check_every_source_built)
  quillon_built_sources(built)
  quillon_folders_below(${CMAKE_SOURCE_DIR} read)
  set(tops "")
  foreach(folder IN LISTS ARGN)
    string(REGEX REPLACE "/.*" "" top ${folder})
    list(APPEND tops ${top})
  endforeach()
  list(REMOVE_DUPLICATES tops)
  set(unbuilt "")
  foreach(folder IN LISTS tops)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
      if(source IN_LIST built)
        continue()
      endif()
      get_filename_component(list_folder ${source} DIRECTORY)
      while(NOT EXISTS ${list_folder}/CMakeLists.txt AND NOT list_folder STREQUAL CMAKE_SOURCE_DIR)
        get_filename_component(list_folder ${list_folder} DIRECTORY)
      endwhile()
      file(RELATIVE_PATH file ${CMAKE_SOURCE_DIR} ${source})
      file(RELATIVE_PATH list_file ${CMAKE_SOURCE_DIR} ${list_folder}/CMakeLists.txt)
      if(list_folder STREQUAL CMAKE_SOURCE_DIR)
        string(APPEND unbuilt "\n  ${file}: no CMakeLists.txt of its folders builds it; give its folder one "
                              "(a program's folder in tools/ is read by itself once it has one)")
        continue()
      endif()
      if(list_folder IN_LIST read)
        string(APPEND unbuilt "\n  ${file}: no target builds it; name it in the SOURCES of a target of ${list_file}")
        continue()
      endif()
      # Its folder's list is there but no add_subdirectory reaches it: the line is missing above.
      get_filename_component(reader ${list_folder} DIRECTORY)
      while(NOT reader IN_LIST read AND NOT reader STREQUAL CMAKE_SOURCE_DIR)
        get_filename_component(reader ${reader} DIRECTORY)
      endwhile()
      file(RELATIVE_PATH unread ${reader} ${list_folder})
      file(RELATIVE_PATH reader_file ${CMAKE_SOURCE_DIR} ${reader}/CMakeLists.txt)
      string(APPEND unbuilt "\n  ${file}: ${list_file}, which would build it, is never read; "
                            "add add_subdirectory(${unread}) to ${reader_file}")
    endforeach()
  endforeach()
  if(unbuilt)
    message(FATAL_ERROR "Sources that no target builds:${unbuilt}")
  endif()
endfunction()
