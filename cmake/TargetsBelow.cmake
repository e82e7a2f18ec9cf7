include_guard(GLOBAL)

# A folder the build reads and every folder below it that the build reads, a folder before
# those below.
function(quillon_folders_below folder out)
  set(found ${folder})
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subfolders)
    quillon_folders_below(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Every target of a folder and of the folders below it, a folder's own before those below.
function(quillon_targets_below folder out)
  quillon_folders_below(${folder} folders)
  set(found "")
  foreach(each IN LISTS folders)
    get_property(targets DIRECTORY ${each} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND found ${targets})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
