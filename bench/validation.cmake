# "&Validar"'s report with its blocking checks and the save's completeness
# test, on the real form through the validation tests' fixture, beside the floor of their
# file and query work.
decl_bench(validation DEPS declaration test_support)
target_sources(validation PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/declaration/validation_fixture.cpp)
target_include_directories(validation PRIVATE ${PROJECT_SOURCE_DIR}/tests/declaration)
target_link_libraries(validation PRIVATE SQLite::SQLite3 GTest::gtest)
