# Page 5 in print mode over a long register, beside bare SQLite and a file.
decl_bench(hoja5 DEPS printout test_support)
target_link_libraries(hoja5 PRIVATE SQLite::SQLite3)
