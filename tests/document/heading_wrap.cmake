# Headings of every layout wrap between words and fit their boxes.
corvane_add_test(test_document_headings
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/heading_wrap_test.cpp ${CMAKE_CURRENT_LIST_DIR}/heading_rules_test.cpp
  LIBS corvane_document corvane_core)
