# Runs the program on a deck whose database file the library refuses:
#   cmake -DKAVRI=<program> -DDECK=<deck> -DTABLE=<KAVRIT.DAT> -DWORK=<dir>
#         -DRBXFILE=<name> -DSHOWN=<name as the library gives it>
#         [-DEXISTING=<file put there as the database file first>]
#         -DEXPECTED=<report> -P run_refused_database.cmake
# The run must end with a non-zero exit status and standard error must say why;
# the file must be left as it was (or not be created); the report must equal
# EXPECTED byte for byte.
foreach(var KAVRI DECK TABLE WORK RBXFILE SHOWN EXPECTED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_refused_database.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY_FILE "${DECK}" "${WORK}/deck.dat")
file(COPY_FILE "${TABLE}" "${WORK}/KAVRIT.DAT")
if(DEFINED EXISTING)
  file(COPY_FILE "${EXISTING}" "${WORK}/${SHOWN}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=668164023
          "${KAVRI}" INPUT=deck.dat OUTPUT=report.txt PUNCH=punch.txt RBXFILE=${RBXFILE}
  WORKING_DIRECTORY "${WORK}"
  INPUT_FILE /dev/null
  OUTPUT_VARIABLE console
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
file(WRITE "${WORK}/console.txt" "${console}${errors}")
if(status EQUAL 0)
  message(FATAL_ERROR "kavri ended with status 0 although it stored nothing:\n${console}")
endif()
if(NOT errors MATCHES "KAVRI STOPPED: DATABASE FILE ${SHOWN} CANNOT BE USED")
  message(FATAL_ERROR "standard error does not say why the run stopped:\n${console}${errors}")
endif()

if(DEFINED EXISTING)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${EXISTING}" "${WORK}/${SHOWN}"
                  RESULT_VARIABLE changed)
  if(changed)
    message(FATAL_ERROR "the refused file ${SHOWN} was changed")
  endif()
elseif(EXISTS "${WORK}/${SHOWN}")
  message(FATAL_ERROR "a database file ${SHOWN} was created")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${EXPECTED}" "${WORK}/report.txt"
                RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u "${EXPECTED}" "${WORK}/report.txt" OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "report differs from ${EXPECTED}:\n${diff}")
endif()
