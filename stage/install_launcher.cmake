# Installs the freedesktop launcher of the installed program into
# share/applications of the prefix, so the desktop's application menu lists
# it. Runs at install time, when the prefix (cmake --install --prefix) is
# known; expects LAUNCHER_TEMPLATE and LAUNCHER_WORK_DIR to be set.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(program "${prefix}/corvane/corvane")

# Exec: the program quoted, with the characters the format reserves inside
# quotes escaped, then escaped once more as a string value; TryExec is a
# plain string value.
set(quoted "${program}")
foreach(reserved "\\" "\"" "`" "$")
  string(REPLACE "${reserved}" "\\${reserved}" quoted "${quoted}")
endforeach()
set(launcher_exec "\"${quoted}\"")
string(REPLACE "\\" "\\\\" launcher_exec "${launcher_exec}")
string(REPLACE "%" "%%" launcher_exec "${launcher_exec}")
string(REPLACE "\\" "\\\\" launcher_try_exec "${program}")

configure_file("${LAUNCHER_TEMPLATE}" "${LAUNCHER_WORK_DIR}/corvane.desktop" @ONLY)
file(INSTALL DESTINATION "${prefix}/share/applications" TYPE FILE FILES "${LAUNCHER_WORK_DIR}/corvane.desktop")
