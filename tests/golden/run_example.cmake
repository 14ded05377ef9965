# Runs the example deck twice with the same SOURCE_DATE_EPOCH, checks that
# the two reports are identical, and tells where the files went.
#   cmake -DKAVRI=<program> -DDECK=<deck> -DTABLE=<KAVRIT.DAT> -DWORK=<dir> -P run_example.cmake
set(RUNNER "${CMAKE_CURRENT_LIST_DIR}/run_deck.cmake")
foreach(run first second)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DKAVRI=${KAVRI} -DDECK=${DECK} -DTABLE=${TABLE}
            -DWORK=${WORK}/${run} -P "${RUNNER}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the example run failed")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/first/report.txt"
                        "${WORK}/second/report.txt" RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "two runs with the same SOURCE_DATE_EPOCH gave different reports")
endif()
file(READ "${WORK}/first/console.txt" console)
message("${console}")
message("example deck: ${DECK}")
message("report:       ${WORK}/first/report.txt")
message("punch:        ${WORK}/first/punch.txt")
if(EXISTS "${WORK}/first/storms.rbx")
  message("database:     ${WORK}/first/storms.rbx")
else()
  message("database:     none written (the database write is not built yet)")
endif()
message("(a second run in ${WORK}/second gave the same report)")
