# The rider frame and the personal-accident package of frmGeneral: their
# widget-free figures, and the frame and package on the real form with copies
# of the staged sample databases.
corvane_add_test(test_general_form_riders
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/rider_figures_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rider_frame_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rider_premiums_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pa_package_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rider_random_typing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rider_rate_tables_test.cpp
  LIBS corvane_general_form corvane_core_windows corvane_ui corvane_core corvane_test_db Qt6::Test)
add_dependencies(test_general_form_riders corvane_stage)
