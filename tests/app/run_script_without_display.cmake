# ./run.sh without a desktop session: it prints the program folder and the
# sample account, explains that a desktop is needed and how to run the tests
# instead, and exits with status 3 before building anything.
#   cmake -DRUN_SCRIPT=<run.sh> -DBUILD_DIR=<build directory> -DSET_PASSWORD=<set_password tool>
#         -DWORK_DIR=<scratch folder> -P run_script_without_display.cmake
execute_process(
  COMMAND env -u DISPLAY -u WAYLAND_DISPLAY "CORVANE_BUILD_DIR=${BUILD_DIR}" bash "${RUN_SCRIPT}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT result EQUAL 3)
  message(FATAL_ERROR "run.sh ended with ${result}, not 3\n${out}\n${err}")
endif()
foreach(expected "Sample sign-in: " "${BUILD_DIR}/program")
  string(FIND "${out}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "run.sh did not print \"${expected}\":\n${out}")
  endif()
endforeach()
foreach(expected "desktop session" "./test.sh")
  string(FIND "${err}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "run.sh did not say \"${expected}\":\n${err}")
  endif()
endforeach()

# The account printed is the one this run configures, not an earlier build's
# or the default, and only where the staged settings.ini holds it: a first
# ./run.sh (nothing staged yet) names the password it will stage; on a folder
# staged before, whose settings.ini is kept, only the password that file
# holds is named. Run on a build folder of the test's own.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/tools/set_password")
function(run_with user password)
  execute_process(
    COMMAND env -u DISPLAY -u WAYLAND_DISPLAY "CORVANE_BUILD_DIR=${WORK_DIR}"
            "CORVANE_CMAKE_ARGS=-DCORVANE_WERROR=ON -DCORVANE_SAMPLE_USER=${user} -DCORVANE_SAMPLE_PASSWORD=${password}"
            bash "${RUN_SCRIPT}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT result EQUAL 3)
    message(FATAL_ERROR "run.sh for ${user}/${password} ended with ${result}, not 3\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()
function(expect_named user password named)
  run_with("${user}" "${password}")
  string(FIND "${out}" "user \"${user}\", password \"${password}\"" at)
  string(FIND "${out}" "the kept settings.ini keeps its own" kept)
  if(named AND (at LESS 0 OR kept GREATER_EQUAL 0))
    message(FATAL_ERROR "run.sh did not print the account ${user}/${password}:\n${out}")
  elseif(NOT named AND (at GREATER_EQUAL 0 OR kept LESS 0))
    message(FATAL_ERROR "run.sh printed ${user}/${password}, which the kept settings.ini refuses:\n${out}")
  endif()
endfunction()

expect_named(agent from-the-arguments TRUE)  # nothing staged yet

file(CREATE_LINK "${SET_PASSWORD}" "${WORK_DIR}/tools/set_password/set_password" SYMBOLIC)
file(MAKE_DIRECTORY "${WORK_DIR}/program")
file(WRITE "${WORK_DIR}/password.txt" "kept-one\n")
execute_process(COMMAND "${SET_PASSWORD}" "${WORK_DIR}/program/settings.ini" agent
  INPUT_FILE "${WORK_DIR}/password.txt" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "set_password could not stage the kept settings.ini (${result})")
endif()
expect_named(agent kept-one TRUE)
expect_named(agent another FALSE)
expect_named(someone kept-one FALSE)

# Where the tool that reads the file is not built yet, nothing is promised.
file(REMOVE "${WORK_DIR}/tools/set_password/set_password")
expect_named(agent kept-one FALSE)
