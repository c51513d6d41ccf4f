# rt_module(name [DEPS targets...]): one static library rt_<name> from platform/<name>/*.cpp.
# Headers are included as "name/Header.h" from the platform/ folder. A module with headers only is
# an interface library.
function(rt_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(rt_${name} STATIC ${sources})
    target_include_directories(rt_${name} PUBLIC ${CMAKE_SOURCE_DIR}/platform)
    target_link_libraries(rt_${name} PUBLIC ${M_DEPS})
    vindrel_warnings(rt_${name})
  else()
    add_library(rt_${name} INTERFACE)
    target_include_directories(rt_${name} INTERFACE ${CMAKE_SOURCE_DIR}/platform)
    target_link_libraries(rt_${name} INTERFACE ${M_DEPS})
  endif()
endfunction()
