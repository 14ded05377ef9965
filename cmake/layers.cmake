# The folders of src/ and tools/ and the folders each one includes. The
# libraries link exactly these (kavri_module), and the test run checks every
# include against them (cmake/check_layers.cmake): a folder lists each folder
# it includes, none through another. Read from the bottom: common is the
# lowest, the tools the highest.
set(KAVRI_LAYERS
  common platform dates dbstore timeseries/compression timeseries records
  cmdline export storm/pmp storm/geometry storm/plot storm/depth
  storm/temporal storm/search storm/subbasin cards driver rbxmnt results grid figures basin)

set(KAVRI_DEPS_common "")
set(KAVRI_DEPS_platform common)
set(KAVRI_DEPS_dates common)
set(KAVRI_DEPS_dbstore common platform dates)
set(KAVRI_DEPS_timeseries/compression common dbstore)
set(KAVRI_DEPS_timeseries common platform dates dbstore timeseries/compression)
set(KAVRI_DEPS_records common platform dates)
set(KAVRI_DEPS_cmdline common platform)
set(KAVRI_DEPS_export common platform dates dbstore timeseries records)
set(KAVRI_DEPS_storm/pmp common platform records)
set(KAVRI_DEPS_storm/plot common platform records storm/geometry)
set(KAVRI_DEPS_storm/geometry common platform records)
set(KAVRI_DEPS_storm/depth common platform records)
set(KAVRI_DEPS_storm/temporal common platform records storm/pmp storm/depth)
set(KAVRI_DEPS_storm/search common platform records storm/pmp storm/plot storm/geometry storm/depth)
set(KAVRI_DEPS_storm/subbasin
  common platform records storm/geometry storm/depth storm/temporal)
set(KAVRI_DEPS_cards common platform records)
set(KAVRI_DEPS_driver
  common platform dbstore records cmdline export storm/pmp storm/plot
  storm/geometry storm/temporal storm/search storm/subbasin cards)
# tools/
set(KAVRI_DEPS_rbxmnt common platform dates dbstore timeseries/compression timeseries)
set(KAVRI_DEPS_results platform storm/geometry)
set(KAVRI_DEPS_figures platform results grid)
set(KAVRI_DEPS_grid records storm/temporal results)
set(KAVRI_DEPS_basin platform records results grid)

# The library of a folder of src/: kavri_ and the folder, "/" as "_".
function(kavri_layer_target out folder)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} kavri_${name} PARENT_SCOPE)
endfunction()

# The libraries of the folders that a folder declares.
function(kavri_layer_deps out folder)
  set(targets "")
  foreach(dep ${KAVRI_DEPS_${folder}})
    kavri_layer_target(target ${dep})
    list(APPEND targets ${target})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
