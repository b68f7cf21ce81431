# The two-product proposal: benefit rows, grid texts and the store.
corvane_add_test(test_special_forms_duo
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/duo_benefit_rows_test.cpp ${CMAKE_CURRENT_LIST_DIR}/duo_grid_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/duo_store_test.cpp
  LIBS corvane_special_forms_logic corvane_test_db)

# The two-product form through its widgets.
corvane_add_test(test_special_forms_duo_window
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/duo_window_test.cpp ${CMAKE_CURRENT_LIST_DIR}/duo_print_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/duo_minors_cap_test.cpp
  LIBS corvane_special_forms corvane_special_forms_logic corvane_test_db Qt6::Test)

# The rows on a copy of the staged sample rate database.
corvane_add_test(test_special_forms_duo_sample
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/duo_sample_sweep_test.cpp
  LIBS corvane_special_forms_logic)
