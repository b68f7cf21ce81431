# The proposal document driver: cover, head title and feedback pages, header
# and footer, page assembly and PDF export, the page dialog and PrintProposal;
# every page layout kept clear of the header and footer.
corvane_add_test(test_document_driver
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/cover_pages_test.cpp ${CMAKE_CURRENT_LIST_DIR}/page_decoration_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/page_dialog_test.cpp ${CMAKE_CURRENT_LIST_DIR}/print_proposal_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/proposal_pdf_test.cpp ${CMAKE_CURRENT_LIST_DIR}/layout_margins_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/shared_folder_export_test.cpp
  LIBS corvane_document_windows corvane_document corvane_core corvane_test_db Qt6::Test)
