# The fuzz targets' bodies as one library, built by the fuzz build (with
# clang and libFuzzer) and by the regression test (with the normal compiler).
# Each target lives in fuzz/<name>/<name>_target.cpp and is listed in
# fuzz/targets.cpp; its seed corpus is fuzz/<name>/corpus/ and the inputs
# that once found a fault are fuzz/<name>/regressions/.
set(KAVRI_FUZZ_TARGETS format dates deck zopen results journal)

set(kavri_fuzz_sources
  ${CMAKE_CURRENT_LIST_DIR}/targets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/work_directory.cpp)
foreach(name ${KAVRI_FUZZ_TARGETS})
  list(APPEND kavri_fuzz_sources ${CMAKE_CURRENT_LIST_DIR}/${name}/${name}_target.cpp)
endforeach()

add_library(kavri_fuzz_targets STATIC ${kavri_fuzz_sources})
target_include_directories(kavri_fuzz_targets PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(kavri_fuzz_targets PUBLIC kavri_driver kavri_rbx kavri_platform kavri_dates kavri_common figures_lib)
target_compile_definitions(kavri_fuzz_targets PRIVATE KAVRI_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
