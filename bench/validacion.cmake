# "&Validar"'s report with its blocking checks and the save's completeness
# test, on the real form through the validation tests' fixture, beside the floor of their
# file and query work.
decl_bench(validacion DEPS declaration test_support)
target_sources(validacion PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/declaration/validation_fixture.cpp)
target_include_directories(validacion PRIVATE ${PROJECT_SOURCE_DIR}/tests/declaration)
target_link_libraries(validacion PRIVATE SQLite::SQLite3 GTest::gtest)
