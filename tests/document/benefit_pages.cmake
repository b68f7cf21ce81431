# Product texts, the benefit page and the benefit tables.
corvane_add_test(test_document_benefit_pages
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/product_text_copy_test.cpp ${CMAKE_CURRENT_LIST_DIR}/benefit_page_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/benefit_table_test.cpp ${CMAKE_CURRENT_LIST_DIR}/product_107_table_test.cpp
  LIBS corvane_document corvane_core corvane_test_db)
