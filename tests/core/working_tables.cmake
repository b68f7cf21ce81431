corvane_add_test(test_core_working_tables
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/connections_test.cpp ${CMAKE_CURRENT_LIST_DIR}/working_tables_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/term_texts_test.cpp
  LIBS corvane_core corvane_test_db)
