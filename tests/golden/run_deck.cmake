# Runs the program on one deck in a fresh directory, as a user would:
#   cmake -DKAVRI=<program> -DDECK=<deck> -DTABLE=<KAVRIT.DAT> -DWORK=<dir>
#         [-DEXPECTED=<report>] [-DEXPECTED_PUNCH=<punch file>]
#         [-DEXPECTED_STDERR=<standard error>] [-DEPOCH=<seconds>]
#         [-DRESULTS_CHECK=<check_results.py> -DSCHEMA=<schema> -DRBXMNT=<rbxmnt>]
#         -P run_deck.cmake
# The table file is copied in as KAVRIT.DAT; the report, punch and database
# files are written there. With EXPECTED the report must equal it byte for
# byte (a diff is shown otherwise), and likewise the punch file with
# EXPECTED_PUNCH. Standard output must end with "NORMAL END OF KAVRI".
# Standard error must equal EXPECTED_STDERR (empty without it); the exit
# status is 1 when that holds a summary line (a "kavri: " line that is not a
# warning), else 0. With RESULTS_CHECK the run also writes results.json
# (J=), which that script then checks against the schema, the report, the
# punch file and the database file (read with rbxmnt).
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
set(results_file)
if(DEFINED RESULTS_CHECK)
  set(results_file J=results.json)
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH}
          "${KAVRI}" INPUT=deck.dat OUTPUT=report.txt PUNCH=punch.txt RBXFILE=storms.rbx
          ${results_file}
  WORKING_DIRECTORY "${WORK}"
  INPUT_FILE /dev/null
  OUTPUT_VARIABLE console
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
file(WRITE "${WORK}/console.txt" "${console}")
file(WRITE "${WORK}/stderr.txt" "${errors}")
set(expected_errors "")
if(DEFINED EXPECTED_STDERR)
  file(READ "${EXPECTED_STDERR}" expected_errors)
endif()
set(expected_status 0)
string(REGEX REPLACE "kavri: warning: [^\n]*\n" "" summary "${expected_errors}")
if(summary MATCHES "kavri: ")
  set(expected_status 1)
endif()
if(NOT status EQUAL expected_status)
  message(FATAL_ERROR "kavri ended with status ${status}, not ${expected_status}:\n${console}${errors}")
endif()
if(NOT errors STREQUAL expected_errors)
  message(FATAL_ERROR "standard error is not as expected:\n${errors}\nexpected:\n${expected_errors}")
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

if(DEFINED RESULTS_CHECK)
  # Debian's python3 with python3-jsonschema, not another one on PATH.
  execute_process(
    COMMAND /usr/bin/python3 "${RESULTS_CHECK}" "${SCHEMA}" results.json deck.dat report.txt
            punch.txt "${RBXMNT}" STORMS.RBX ${status}
    WORKING_DIRECTORY "${WORK}"
    OUTPUT_VARIABLE checked
    ERROR_VARIABLE checked
    RESULT_VARIABLE check_status)
  if(NOT check_status EQUAL 0)
    message(FATAL_ERROR "the results file does not agree:\n${checked}")
  endif()
  message("${checked}")
endif()
