# The product information browser: its rows from the catalog and its window.
corvane_add_test(test_special_forms_product_info
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/product_info_test.cpp
  LIBS corvane_special_forms corvane_special_forms_logic corvane_test_db Qt6::Test)
