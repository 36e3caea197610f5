# Runs the game headless twice with one seed and one input script, each time in a fresh player
# folder, and fails unless the two state dumps are the same bytes.
#   cmake -DGAME=<brenhavlin> -DINPUT=<script> -DWORK=<scratch folder> -P DeterministicRun.cmake

foreach(required GAME INPUT WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "DeterministicRun.cmake needs -D${required}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
foreach(run first second)
  file(MAKE_DIRECTORY "${WORK}/${run}-user")
  execute_process(
    COMMAND "${GAME}" --headless --seed 7 --frames 3000 --input "${INPUT}"
            --dump-state "${WORK}/${run}.json" --user-dir "${WORK}/${run}-user"
    RESULT_VARIABLE result
    OUTPUT_QUIET
    ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${run} run failed (${result}):\n${errors}")
  endif()
endforeach()

file(READ "${WORK}/first.json" head LIMIT 100)
if(NOT head MATCHES "^\\[{\"t\":\"com\\.kelpardine\\.games\\.quadrevault\\.grid\\.Station\",\"data\":{")
  message(FATAL_ERROR "the dump does not start with the station's entry: ${head}")
endif()
file(READ "${WORK}/first.json" dump)
if(NOT dump MATCHES "quadrevault\\.actors\\.Minion")
  message(FATAL_ERROR "the dump holds no minion: the scripted game did not run")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/first.json" "${WORK}/second.json"
                RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "two runs with the same seed and input left different stations: "
                      "${WORK}/first.json and ${WORK}/second.json")
endif()
