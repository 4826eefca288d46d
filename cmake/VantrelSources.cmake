# Sources of a folder: every .cpp below it except window code (*_window.cpp),
# which goes into the GUI library, and modules (*_module.cpp), built apart.
function(vantrel_model_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "_(window|module)\\.cpp$")
  if(NOT srcs)
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name}: nothing here yet\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

function(vantrel_window_sources out)
  set(all)
  foreach(dir interp board media mathlib netsim deploy)
    file(GLOB_RECURSE w CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*_window.cpp)
    list(APPEND all ${w})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# A part only some programs use, built as a module of its own (lib<name>.so
# in the build folder, lib/vantrel when installed) that its one wrapper loads
# on first use (interp/run/modules.h). Only the module links the library.
function(vantrel_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${name} MODULE ${M_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${M_LIBRARIES})
  set_target_properties(${name} PROPERTIES PREFIX "lib" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
                        CXX_VISIBILITY_PRESET hidden)
  install(TARGETS ${name} LIBRARY DESTINATION lib/vantrel)
endfunction()
