# Plays the missions flow through the real program from start to end: the script over a copy of the
# store beside it in a fresh player folder. Fails unless the program ends well, both missions were
# completed in the script's order, and the store then holds all ten.
#   cmake -DGAME=<brenhavlin> -DSCRIPTS=<tests/progression/scripts> -DWORK=<scratch folder> -P MissionFlowRun.cmake

foreach(required GAME SCRIPTS WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "MissionFlowRun.cmake needs -D${required}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/user")
file(COPY_FILE "${SCRIPTS}/missions-store.json" "${WORK}/user/quadrevault.json")
execute_process(
  COMMAND "${GAME}" --headless --seed 7 --frames 11200 --input "${SCRIPTS}/missions-flow.txt"
          --user-dir "${WORK}/user" --screenshot "${WORK}/plus-game.png"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE log
  ERROR_VARIABLE log)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${log}")
endif()

string(FIND "${log}" "completed research any monolith - previously completed: false" first)
string(FIND "${log}" "completed research all monoliths (plus) - previously completed: false" second)
if(first EQUAL -1 OR second EQUAL -1 OR second LESS first)
  message(FATAL_ERROR "the two missions were not completed in turn:\n${log}")
endif()

file(READ "${WORK}/user/quadrevault.json" store)
string(JSON record GET "${store}" missions)
string(JSON done GET "${record}" missions)
string(JSON count LENGTH "${done}")
if(NOT count EQUAL 10)
  message(FATAL_ERROR "the store holds ${count} completed missions, not ten: ${record}")
endif()
