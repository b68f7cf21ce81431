# Product combinations: member-row rules, the store of a combination proposal,
# its printed document and the combination form.
corvane_add_test(test_special_forms_merge
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/merge_rows_test.cpp ${CMAKE_CURRENT_LIST_DIR}/union_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/union_print_test.cpp ${CMAKE_CURRENT_LIST_DIR}/merge_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/merge_press_after_refusal_test.cpp ${CMAKE_CURRENT_LIST_DIR}/merge_teardown_test.cpp
  LIBS corvane_special_forms corvane_special_forms_logic corvane_test_db Qt6::Test)
