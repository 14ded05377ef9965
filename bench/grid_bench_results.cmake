# The results file of the grid benchmark: DIR/deck.dat (basin 1 of the
# benchmark deck, about 1,440 square miles at BS 1.0) with the scale 0.59,
# whose square takes the basin to about 500 square miles, run by KAVRI.
file(READ ${DIR}/deck.dat deck)
string(REGEX REPLACE "\nBS[^\n]*" "\nBS   0.59" deck "${deck}")
file(WRITE ${DIR}/deck.dat "${deck}")
set(ENV{KAVRI_TABLES} ${TABLE})
execute_process(
  COMMAND ${KAVRI} INPUT=deck.dat OUTPUT=report.txt PUNCH=punch.txt RBXFILE=storms.rbx
          J=results.json
  WORKING_DIRECTORY ${DIR}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kavri ended with status ${status} on ${DIR}/deck.dat")
endif()
