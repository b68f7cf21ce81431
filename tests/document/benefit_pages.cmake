# Product texts, the benefit page and the benefit tables.
corvane_add_test(test_document_benefit_pages
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/product_text_copy_test.cpp ${CMAKE_CURRENT_LIST_DIR}/benefit_page_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/benefit_table_test.cpp ${CMAKE_CURRENT_LIST_DIR}/product_107_table_test.cpp
  LIBS corvane_document corvane_core corvane_test_db)

# The same pages from sample proposals of the staged program folder, written
# by the real rating and illustration; a few compared as exported PDF text.
corvane_add_test(test_document_benefit_samples
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/benefit_samples_test.cpp ${CMAKE_CURRENT_LIST_DIR}/sample_proposal.cpp
  LIBS corvane_document corvane_rating corvane_illustration corvane_core corvane_test_db)
add_dependencies(test_document_benefit_samples corvane_stage)
