# Benefit chart and summary: the chart row, the drawing primitives, the
# figures and the summary texts.
add_library(corvane_chart_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/sample_proposal.cpp)
target_include_directories(corvane_chart_test_support PUBLIC "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(corvane_chart_test_support PUBLIC
  corvane_chart corvane_rating corvane_illustration corvane_core GTest::gtest)
target_compile_definitions(corvane_chart_test_support PRIVATE
  CORVANE_PROGRAM_DIR="${CORVANE_PROGRAM_DIR}" CORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

corvane_add_test(test_chart
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/chart_row_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_primitives_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_memo_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_figures_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_dot_rendering_test.cpp
  LIBS corvane_chart_test_support corvane_chart corvane_rating corvane_illustration corvane_core corvane_test_db)
# The sample data comes from the staged program folder.
add_dependencies(test_chart corvane_stage)
