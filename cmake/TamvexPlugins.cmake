# Builds one plug-in library: a module named exactly after its component
# (TQTableWizard.so, no "lib" in front), with every symbol hidden except the
# factory that the plug-in framework's TQ_PLUGIN_FACTORY defines.
#   tamvex_add_plugin(<Component> SOURCES <files...> [OUTPUT_DIRECTORY <dir>]
#                     [DEFINITIONS <defs...>])
# Without OUTPUT_DIRECTORY the library lands in build/bin/plugins, where the
# main program looks for its plug-ins.
function(tamvex_add_plugin component)
  cmake_parse_arguments(PLUGIN "" "OUTPUT_DIRECTORY" "SOURCES;DEFINITIONS" ${ARGN})
  add_library(${component} MODULE ${PLUGIN_SOURCES})
  set_target_properties(${component} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(PLUGIN_OUTPUT_DIRECTORY)
    set_target_properties(${component} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PLUGIN_OUTPUT_DIRECTORY})
  endif()
  target_compile_definitions(${component} PRIVATE TQ_PLUGIN_COMPONENT="${component}" ${PLUGIN_DEFINITIONS})
  target_link_libraries(${component} PRIVATE tqplugin)
  # A plug-in must not leave symbols for the host to resolve at load time.
  target_link_options(${component} PRIVATE -Wl,--no-undefined)
endfunction()
