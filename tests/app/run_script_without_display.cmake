# ./run.sh without a desktop session: it prints the program folder and the
# sample account, explains that a desktop is needed and how to run the tests
# instead, and exits with status 3 before building anything.
#   cmake -DRUN_SCRIPT=<run.sh> -DBUILD_DIR=<build directory> -P run_script_without_display.cmake
execute_process(
  COMMAND env -u DISPLAY -u WAYLAND_DISPLAY "CORVANE_BUILD_DIR=${BUILD_DIR}" bash "${RUN_SCRIPT}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT result EQUAL 3)
  message(FATAL_ERROR "run.sh ended with ${result}, not 3\n${out}\n${err}")
endif()
foreach(expected "Sample sign-in: user" "${BUILD_DIR}/program")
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
# or the default: a first ./run.sh with CORVANE_CMAKE_ARGS names its password.
execute_process(
  COMMAND env -u DISPLAY -u WAYLAND_DISPLAY "CORVANE_BUILD_DIR=${BUILD_DIR}"
          "CORVANE_CMAKE_ARGS=-DCORVANE_WERROR=ON -DCORVANE_SAMPLE_PASSWORD=from-the-arguments"
          bash "${RUN_SCRIPT}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
string(FIND "${out}" "password \"from-the-arguments\"" at)
if(NOT result EQUAL 3 OR at LESS 0)
  message(FATAL_ERROR "run.sh with CORVANE_CMAKE_ARGS (${result}) did not print its password:\n${out}")
endif()
