# Puts the sample files into the program folder. The rate database, the
# change list, the pictures and the manual are the build's and are refreshed;
# the agents, the working database and the settings belong to the user once
# they exist (agents typed in, a password set), so only missing ones are placed.
#   cmake -DSAMPLE_DIR=<made sample folder> -DPROGRAM_DIR=<program folder> -P place_sample.cmake
foreach(var SAMPLE_DIR PROGRAM_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "place_sample.cmake: ${var} is not set")
  endif()
endforeach()

file(MAKE_DIRECTORY "${PROGRAM_DIR}/Database" "${PROGRAM_DIR}/Pics")
file(GLOB pictures RELATIVE "${SAMPLE_DIR}" "${SAMPLE_DIR}/Pics/*")
foreach(refreshed Database/BulkLoad.db Database/ChangeList.txt 用户手册.PDF ${pictures})
  file(COPY_FILE "${SAMPLE_DIR}/${refreshed}" "${PROGRAM_DIR}/${refreshed}" ONLY_IF_DIFFERENT)
endforeach()

# Files an earlier version left beside the rate database (it is now opened
# without writing anything beside it).
file(REMOVE "${PROGRAM_DIR}/Database/BulkLoad.db-shm" "${PROGRAM_DIR}/Database/BulkLoad.db-wal")

foreach(kept Database/Agent.db Database/Invest.db settings.ini)
  if(NOT EXISTS "${PROGRAM_DIR}/${kept}")
    file(COPY_FILE "${SAMPLE_DIR}/${kept}" "${PROGRAM_DIR}/${kept}")
    message(STATUS "Placed the sample ${kept}")
  endif()
endforeach()
# The settings hold the database password: readable by their owner only.
file(CHMOD "${PROGRAM_DIR}/settings.ini" PERMISSIONS OWNER_READ OWNER_WRITE)
