corvane_add_test(test_core_catalog
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/catalog_lists_test.cpp ${CMAKE_CURRENT_LIST_DIR}/catalog_model_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/catalog_entries_test.cpp ${CMAKE_CURRENT_LIST_DIR}/catalog_table_test.cpp
  LIBS corvane_core corvane_test_db)
