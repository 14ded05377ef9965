# Runs the program on one deck in a fresh directory, as a user would:
#   cmake -DKAVRI=<program> -DDECK=<deck> -DTABLE=<KAVRIT.DAT> -DWORK=<dir>
#         [-DEXPECTED=<report>] [-DEXPECTED_PUNCH=<punch file>]
#         [-DEPOCH=<seconds>] -P run_deck.cmake
# The table file is copied in as KAVRIT.DAT; the report, punch and database
# files are written there. With EXPECTED the report must equal it byte for
# byte (a diff is shown otherwise), and likewise the punch file with
# EXPECTED_PUNCH. The console must end the run with
# "NORMAL END OF KAVRI" and the exit status must be 0.
foreach(var KAVRI DECK TABLE WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_deck.cmake: ${var} is not set")
  endif()
endforeach()
if(NOT DEFINED EPOCH)
  set(EPOCH 668164023)  # 5 March 1991, 09:07:03 UTC
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY_FILE "${DECK}" "${WORK}/deck.dat")
file(COPY_FILE "${TABLE}" "${WORK}/KAVRIT.DAT")

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH}
          "${KAVRI}" INPUT=deck.dat OUTPUT=report.txt PUNCH=punch.txt RBXFILE=storms.rbx
  WORKING_DIRECTORY "${WORK}"
  INPUT_FILE /dev/null
  OUTPUT_VARIABLE console
  ERROR_VARIABLE console
  RESULT_VARIABLE status)
file(WRITE "${WORK}/console.txt" "${console}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kavri ended with status ${status}:\n${console}")
endif()
if(NOT console MATCHES "NORMAL END OF KAVRI\n$")
  message(FATAL_ERROR "the run did not end normally:\n${console}")
endif()

function(expect_same expected actual what)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${expected}" "${actual}"
                  RESULT_VARIABLE differs)
  if(differs)
    execute_process(COMMAND diff -u "${expected}" "${actual}" OUTPUT_VARIABLE diff)
    message(FATAL_ERROR "${what} differs from ${expected}:\n${diff}")
  endif()
endfunction()

if(DEFINED EXPECTED)
  expect_same("${EXPECTED}" "${WORK}/report.txt" "report")
endif()
if(DEFINED EXPECTED_PUNCH)
  expect_same("${EXPECTED_PUNCH}" "${WORK}/punch.txt" "punch file")
endif()
