# The generation pipeline of frmGeneral on the real form with copies of the
# staged sample databases, and the proposal store on its own, including a
# child process killed in the middle of its stores.
add_executable(general_form_store_child ${CMAKE_CURRENT_LIST_DIR}/store_child_main.cpp)
target_include_directories(general_form_store_child PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(general_form_store_child PRIVATE corvane_general_form_logic corvane_core Qt6::Core)

corvane_add_test(test_general_form_pipeline
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/pipeline_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pipeline_figures_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/proposal_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/full_disk_save_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/proposal_viewer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/name_length_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/generate_after_refusal_test.cpp
  LIBS corvane_general_form corvane_core_windows corvane_ui corvane_core corvane_test_db Qt6::Test)
target_compile_definitions(test_general_form_pipeline PRIVATE
  STORE_CHILD="$<TARGET_FILE:general_form_store_child>")
add_dependencies(test_general_form_pipeline corvane_stage general_form_store_child)

# The regression deck: proposal files entered into the real form by the
# propose tool; messages, page count and PDF text compared with the expected
# files (deck/run_deck.sh --update rewrites them).
add_test(NAME general_form_deck
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/deck/run_deck.sh $<TARGET_FILE:propose> ${CORVANE_PROGRAM_DIR})
set_tests_properties(general_form_deck PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)

# Two propose tools printing from one program folder at the same moment.
corvane_add_test(test_general_form_two_writers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/two_writers_test.cpp
  LIBS corvane_core Qt6::Core)
target_compile_definitions(test_general_form_two_writers PRIVATE PROPOSE_TOOL="$<TARGET_FILE:propose>")
add_dependencies(test_general_form_two_writers corvane_stage propose)
