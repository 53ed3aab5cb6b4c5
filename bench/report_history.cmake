# What a receipt and a print cost as the reports kept grow.
if(TARGET acuse938)
  decl_bench(report_history DEPS printout core suite platform_db platform_files test_support SQLite::SQLite3)
  add_dependencies(report_history acuse938 acuse938_floor_program)
  target_compile_definitions(report_history PRIVATE DECL_BINARY_DIR="${PROJECT_BINARY_DIR}")
endif()
