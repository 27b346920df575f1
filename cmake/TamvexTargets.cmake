# Collects the C++ sources and headers below the given top-level folders.
# Folders are globbed so that a new file pair needs no list edit; CONFIGURE_DEPENDS
# re-runs the glob when files appear or vanish.
function(tamvex_glob_sources out)
  set(result "")
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.qrc)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# A program in build/bin finds libtqcore.so beside itself wherever the folder is
# moved, so its run path is $ORIGIN rather than the build tree.
function(tamvex_program_rpath target)
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "\$ORIGIN")
endfunction()
