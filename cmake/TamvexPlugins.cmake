# Builds one plug-in library: a module named exactly after its component
# (TQTableWizard.so, no "lib" in front), with every symbol hidden except the
# factory that the plug-in framework's TQ_PLUGIN_FACTORY defines. It carries
# a copy of its own of the plug-in framework and links the shared core,
# found one folder up from the plug-ins folder.
#   tamvex_add_plugin(<Component> SOURCES <files...> [OUTPUT_DIRECTORY <dir>]
#                     [DEFINITIONS <defs...>])
# Without OUTPUT_DIRECTORY the library lands in build/bin/plugins, where the
# main program looks for its plug-ins. The sources are also the static
# library <Component>Code, which a test folder names to test the plug-in's
# code without loading it: set(test_libraries_<folder> <Component>Code).
function(tamvex_add_plugin component)
  cmake_parse_arguments(PLUGIN "" "OUTPUT_DIRECTORY" "SOURCES;DEFINITIONS" ${ARGN})
  set(code ${component}Code)
  add_library(${code} STATIC ${PLUGIN_SOURCES})
  set_target_properties(${code} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_definitions(${code} PRIVATE TQ_PLUGIN_COMPONENT="${component}" ${PLUGIN_DEFINITIONS})
  target_link_libraries(${code} PUBLIC tqpluginframework)

  add_library(${component} MODULE ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  set_target_properties(${component} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "\$ORIGIN/..")
  if(PLUGIN_OUTPUT_DIRECTORY)
    set_target_properties(${component} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PLUGIN_OUTPUT_DIRECTORY})
  else()
    # The plug-ins the program loads, for the tests that start it with all of them.
    set_property(GLOBAL APPEND PROPERTY TAMVEX_PROGRAM_PLUGINS ${component})
  endif()
  # Every object of the code goes in, the factory's among them, though
  # nothing in the module refers to it.
  target_link_libraries(${component} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${code}>")
  # A plug-in must not leave symbols for the host to resolve at load time.
  target_link_options(${component} PRIVATE -Wl,--no-undefined)
endfunction()
