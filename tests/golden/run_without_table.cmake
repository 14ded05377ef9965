# Runs the program where no KAVRIT.DAT lies: the run must stop at start-up
# with a non-zero status and a console message naming the file and why.
#   cmake -DKAVRI=<program> -DDECK=<deck> -DWORK=<dir> -P run_without_table.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY_FILE "${DECK}" "${WORK}/deck.dat")
execute_process(
  COMMAND "${KAVRI}" INPUT=deck.dat OUTPUT=report.txt PUNCH=punch.txt RBXFILE=storms.rbx
  WORKING_DIRECTORY "${WORK}"
  INPUT_FILE /dev/null
  OUTPUT_VARIABLE console
  ERROR_VARIABLE console
  RESULT_VARIABLE status)
if(status EQUAL 0)
  message(FATAL_ERROR "the run went on without its table file:\n${console}")
endif()
if(NOT console MATCHES "KAVRIT\\.DAT[^\n]*No such file or directory")
  message(FATAL_ERROR "no message naming the table file and the reason:\n${console}")
endif()
if(console MATCHES "NORMAL END OF KAVRI")
  message(FATAL_ERROR "the run claims a normal end:\n${console}")
endif()
