# Product combinations: member-row rules, the store of a combination proposal
# and the combination form.
corvane_add_test(test_special_forms_merge
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/merge_rows_test.cpp ${CMAKE_CURRENT_LIST_DIR}/union_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/merge_window_test.cpp ${CMAKE_CURRENT_LIST_DIR}/union_print_test.cpp
    ${CMAKE_SOURCE_DIR}/src/special_forms/windows/frm_merge.cpp
    ${CMAKE_SOURCE_DIR}/src/special_forms/windows/frm_merge_generate.cpp
    ${CMAKE_SOURCE_DIR}/src/special_forms/windows/union_page_dialog.cpp
  LIBS corvane_special_forms_logic corvane_document_windows corvane_core_windows corvane_ui corvane_test_db Qt6::Test)
