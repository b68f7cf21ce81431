# The figures of sample proposals at the largest amounts each road accepts.
corvane_add_test(test_document_benefit_figures
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/benefit_figures_test.cpp ${CMAKE_CURRENT_LIST_DIR}/sample_proposal.cpp
  LIBS corvane_document corvane_rating corvane_illustration corvane_core corvane_test_db)
add_dependencies(test_document_benefit_figures corvane_stage)
