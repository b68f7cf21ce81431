# A name no packaged face draws is refused in every name box of every form.
corvane_add_test(test_special_forms_name_refusal
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/name_refusal_test.cpp
  LIBS corvane_general_form corvane_special_forms corvane_special_forms_logic corvane_core_windows corvane_ui
       corvane_core corvane_test_db Qt6::Test)
add_dependencies(test_special_forms_name_refusal corvane_stage)
