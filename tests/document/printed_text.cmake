# Wrapped text on the finished pages of sample proposals: headings, notes,
# chart explanations and the cover's name.
corvane_add_test(test_document_printed_text
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/printed_text_test.cpp ${CMAKE_CURRENT_LIST_DIR}/sample_proposal.cpp
  LIBS corvane_document corvane_rating corvane_illustration corvane_core corvane_test_db)
add_dependencies(test_document_printed_text corvane_stage)
