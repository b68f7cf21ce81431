# Agent records and the change-list text (no windows).
corvane_add_test(test_core_agent_records
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/agent_records_test.cpp
  LIBS corvane_core corvane_test_db)

# Start-up, sign-in, main menu, agent editor, shortcuts, change list and document opening.
corvane_add_test(test_core_startup_windows
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/login_window_test.cpp ${CMAKE_CURRENT_LIST_DIR}/main_menu_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/agent_window_test.cpp ${CMAKE_CURRENT_LIST_DIR}/change_list_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell_link_window_test.cpp ${CMAKE_CURRENT_LIST_DIR}/document_opening_test.cpp
  LIBS corvane_core_windows corvane_illustration corvane_core corvane_ui corvane_test_db Qt6::Test)
