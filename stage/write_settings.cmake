# Writes the sample settings.ini: the sample settings with the sample sign-in
# account, whose password set_password reads from standard input.
#   cmake -DSET_PASSWORD=<tool> -DSOURCE=<settings.sample.ini> -DTARGET=<settings.ini>
#         -DUSER=<user> -DPASSWORD_FILE=<file holding the password> -P write_settings.cmake
# Owner-only before the account goes in: set_password keeps the mode of a file
# that is there, and the file holds the database password.
file(COPY_FILE "${SOURCE}" "${TARGET}")
file(CHMOD "${TARGET}" PERMISSIONS OWNER_READ OWNER_WRITE)
execute_process(COMMAND "${SET_PASSWORD}" "${TARGET}" "${USER}"
  INPUT_FILE "${PASSWORD_FILE}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${TARGET}")
  message(FATAL_ERROR "set_password failed (${result})")
endif()
