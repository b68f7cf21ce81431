# The generation pipeline of frmGeneral on the real form with copies of the
# staged sample databases, and the proposal store on its own.
corvane_add_test(test_general_form_pipeline
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/pipeline_test.cpp
  LIBS corvane_general_form corvane_core_windows corvane_ui corvane_core corvane_test_db Qt6::Test)
add_dependencies(test_general_form_pipeline corvane_stage)
