# frmGeneral: parties, main-plan lists, main amounts and totals, on copies of
# the staged sample databases; the widget-free rules of the main plan; the
# product information's ages against the form.
corvane_add_test(test_general_form_main
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/main_plan_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_shell_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/party_fields_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/product_lists_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_plan_amounts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/random_typing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry_input_test.cpp
  LIBS corvane_general_form corvane_special_forms_logic corvane_core_windows corvane_ui corvane_core corvane_test_db Qt6::Test)
add_dependencies(test_general_form_main corvane_stage)
