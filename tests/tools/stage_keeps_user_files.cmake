# Placing the sample files into a program folder that is in use: the
# build's files are refreshed, the user's agents, working database and
# settings are kept, and missing ones come back.
#   cmake -DPLACE_SCRIPT=<stage/place_sample.cmake> -DWORK_DIR=<scratch folder> -P stage_keeps_user_files.cmake
set(sample "${WORK_DIR}/sample")
set(program "${WORK_DIR}/program")
file(REMOVE_RECURSE "${WORK_DIR}")
foreach(f Database/BulkLoad.db Database/Agent.db Database/Invest.db Database/ChangeList.txt settings.ini
          用户手册.PDF Pics/NORDALogo.jpg)
  file(WRITE "${sample}/${f}" "sample ${f}")
endforeach()
file(WRITE "${program}/Database/BulkLoad.db" "old rates")
file(WRITE "${program}/Database/BulkLoad.db-shm" "stale")
file(WRITE "${program}/Database/Agent.db" "agents typed in")
file(WRITE "${program}/settings.ini" "password set")

function(place)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSAMPLE_DIR=${sample}" "-DPROGRAM_DIR=${program}"
    -P "${PLACE_SCRIPT}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "place_sample.cmake failed: ${result}")
  endif()
endfunction()

function(expect file text)
  file(READ "${program}/${file}" actual)
  if(NOT actual STREQUAL text)
    message(FATAL_ERROR "${file}: expected \"${text}\", found \"${actual}\"")
  endif()
endfunction()

place()
expect(Database/Agent.db "agents typed in")
expect(settings.ini "password set")
expect(Database/BulkLoad.db "sample Database/BulkLoad.db")
expect(Database/Invest.db "sample Database/Invest.db")
expect(Database/ChangeList.txt "sample Database/ChangeList.txt")
expect(用户手册.PDF "sample 用户手册.PDF")
expect(Pics/NORDALogo.jpg "sample Pics/NORDALogo.jpg")
if(EXISTS "${program}/Database/BulkLoad.db-shm")
  message(FATAL_ERROR "a stale BulkLoad.db-shm was left")
endif()

# A second build keeps what the user changed since; a deleted file comes back.
file(WRITE "${program}/Database/Invest.db" "last proposal")
file(REMOVE "${program}/settings.ini")
place()
expect(Database/Invest.db "last proposal")
expect(settings.ini "sample settings.ini")
file(REMOVE_RECURSE "${WORK_DIR}")
