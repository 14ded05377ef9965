# Runs the program where no KAVRIT.DAT lies: the run must stop at start-up
# with a non-zero status and a message on standard error naming the file,
# why, where it was looked for and what to do; nothing is created.
#   cmake -DKAVRI=<program> -DDECK=<deck> -DWORK=<dir> -P run_without_table.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY_FILE "${DECK}" "${WORK}/deck.dat")
execute_process(
  COMMAND "${KAVRI}" INPUT=deck.dat OUTPUT=report.txt PUNCH=punch.txt RBXFILE=storms.rbx
  WORKING_DIRECTORY "${WORK}"
  INPUT_FILE /dev/null
  OUTPUT_VARIABLE console
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(status EQUAL 0)
  message(FATAL_ERROR "the run went on without its table file:\n${console}")
endif()
if(NOT errors MATCHES "KAVRIT\\.DAT[^\n]*No such file or directory\n LOOKED FOR [^\n]*/KAVRIT\\.DAT\n[^\n]*KAVRI_TABLES")
  message(FATAL_ERROR "no message naming the table file, the reason and the remedy:\n${errors}")
endif()
# Nothing is created before the table file is read.
file(GLOB left RELATIVE "${WORK}" "${WORK}/*")
if(NOT left STREQUAL "deck.dat")
  message(FATAL_ERROR "files were created without a table file: ${left}")
endif()
if(console MATCHES "NORMAL END OF KAVRI")
  message(FATAL_ERROR "the run claims a normal end:\n${console}")
endif()
