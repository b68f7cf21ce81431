# The benefit chart page and the rider benefit page: built from the sample
# data, inspected in the page model and in the exported PDF.
corvane_add_test(test_document_chart_pages
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_pages_test.cpp
  LIBS corvane_document corvane_chart_test_support corvane_chart corvane_rating corvane_illustration corvane_core)
add_dependencies(test_document_chart_pages corvane_stage)
