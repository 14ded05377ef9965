# Installs the build into an empty prefix and checks that the programs and
# their manual pages are there and that the installed rbxmnt runs.
#   cmake -DBUILD=<dir> -DPREFIX=<dir> -DBINDIR=bin -DMANDIR=share/man -P install_check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file ${BINDIR}/kavri ${BINDIR}/rbxmnt ${BINDIR}/kavri-figures ${BINDIR}/kavri-basin
             ${MANDIR}/man1/kavri.1 ${MANDIR}/man1/rbxmnt.1 ${MANDIR}/man1/kavri-figures.1
             ${MANDIR}/man1/kavri-basin.1)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/${BINDIR}/rbxmnt --version
                RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "^rbxmnt ")
  message(FATAL_ERROR "the installed rbxmnt does not run: ${status} ${out}")
endif()
file(REMOVE_RECURSE ${PREFIX})
