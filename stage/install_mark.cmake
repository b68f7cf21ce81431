# Marks the installed program folder as installed: the file names the folder,
# so the program keeps every user's data (root's too) in their own data folder
# there, while a copy of the folder made elsewhere works in itself. Runs at
# install time, when the prefix is known.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
file(WRITE "${MARK_WORK_DIR}/.corvane-installed" "${prefix}/corvane\n")
file(INSTALL DESTINATION "${prefix}/corvane" TYPE FILE FILES "${MARK_WORK_DIR}/.corvane-installed")
