# What ./run.sh and ./test.sh build, with stand-ins for cmake, ctest and the
# package query on PATH that record how they were called: ./run.sh builds the
# program, its staged folder and the tools only (and prints the sample agents
# with the account); ./test.sh (CI's command) builds everything, then tests.
#   cmake -DSOURCE_DIR=<repository> -DWORK_DIR=<scratch folder> -P scripts_build_targets.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/bin" "${WORK_DIR}/build")
set(calls "${WORK_DIR}/calls.txt")
foreach(tool cmake ctest)
  file(WRITE "${WORK_DIR}/bin/${tool}" "#!/bin/sh\necho \"${tool} $*\" >> '${calls}'\n")
endforeach()
file(WRITE "${WORK_DIR}/bin/dpkg-query" "#!/bin/sh\necho 'install ok installed'\n")
file(CHMOD "${WORK_DIR}/bin/cmake" "${WORK_DIR}/bin/ctest" "${WORK_DIR}/bin/dpkg-query"
  PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

function(run_script script display)
  file(REMOVE "${calls}")
  execute_process(
    COMMAND env -u WAYLAND_DISPLAY "PATH=${WORK_DIR}/bin:$ENV{PATH}" "DISPLAY=${display}"
            "CORVANE_BUILD_DIR=${WORK_DIR}/build" bash "${SOURCE_DIR}/${script}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  file(READ "${calls}" recorded)
  set(out "${out}" PARENT_SCOPE)
  set(recorded "${recorded}" PARENT_SCOPE)
endfunction()

# run.sh: the program cannot start here (nothing is built), which is fine.
run_script(run.sh ":99")
string(REGEX MATCH "cmake --build [^\n]*" build_line "${recorded}")
if(NOT build_line MATCHES "--target corvane corvane_stage corvane_icon set_password make_databases illustrate propose$")
  message(FATAL_ERROR "run.sh built other than the program, its folder and the tools:\n${recorded}")
endif()
if(recorded MATCHES "ctest")
  message(FATAL_ERROR "run.sh ran the tests:\n${recorded}")
endif()
foreach(agent 100001 100002 100003 100004 100005 "agency 800001")
  string(FIND "${out}" "${agent}" at)
  if(at LESS 0)
    message(FATAL_ERROR "run.sh did not print the sample agent ${agent}:\n${out}")
  endif()
endforeach()

run_script(test.sh "")
string(REGEX MATCH "cmake --build [^\n]*" build_line "${recorded}")
if(build_line MATCHES "--target" OR NOT recorded MATCHES "\nctest ")
  message(FATAL_ERROR "test.sh did not build everything and run the tests:\n${recorded}")
endif()
