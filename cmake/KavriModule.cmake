include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

# One library per source folder, linked to the folders that cmake/layers.cmake
# declares for it: every .cpp of the folder is compiled into it, so adding a
# file needs no edit here. Its name comes from the folder (kavri_layer_target).
#   kavri_module()
function(kavri_module)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  kavri_layer_target(target ${folder})
  kavri_layer_deps(deps ${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${deps})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${deps})
  endif()
endfunction()

# One GoogleTest program per test folder.
#   kavri_tests(<name> DEPS <targets...>)
function(kavri_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    KAVRI_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KAVRI_BINARY_DIR="${PROJECT_BINARY_DIR}"
    KAVRI_VERSION="${PROJECT_VERSION}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()

