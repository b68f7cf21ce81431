# A refused field takes the agent back, on the general, combination and
# two-product forms alike: one table over the three forms' fixtures.
corvane_add_test(test_special_forms_refusal_focus
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/refusal_focus_test.cpp ${CMAKE_CURRENT_LIST_DIR}/refusal_scene_general.cpp
    ${CMAKE_CURRENT_LIST_DIR}/refusal_scene_merge.cpp ${CMAKE_CURRENT_LIST_DIR}/refusal_scene_duo.cpp
  LIBS corvane_general_form corvane_special_forms corvane_special_forms_logic corvane_core_windows corvane_ui
       corvane_core corvane_test_db Qt6::Test)
add_dependencies(test_special_forms_refusal_focus corvane_stage)
