# A taxpayer chosen in CmbRuc and "No Domiciliado" answered on the
# declaration form, beside the floor of the same writes and queries.
decl_bench(regime DEPS declaration test_support)
target_link_libraries(regime PRIVATE SQLite::SQLite3)
