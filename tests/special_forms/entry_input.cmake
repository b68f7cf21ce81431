# The combination and two-product forms under the user's own input events:
# lists dropped down after typing, the mouse wheel, the Tab order, refused
# characters.
corvane_add_test(test_special_forms_entry_input
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/merge_entry_input_test.cpp ${CMAKE_CURRENT_LIST_DIR}/duo_list_wheel_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/duo_typed_text_test.cpp
  LIBS corvane_special_forms corvane_special_forms_logic corvane_test_db Qt6::Test)
