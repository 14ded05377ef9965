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
# The library names the database file in upper case.
if(EXISTS "${WORK}/first/STORMS.RBX")
  message("database:     ${WORK}/first/STORMS.RBX")
else()
  message(FATAL_ERROR "the example run wrote no database file")
endif()
message("(a second run in ${WORK}/second gave the same report)")
