# The annex grid of non-domiciled expenses bound with its totals, and a
# partner type that refills the countries, beside the same queries on bare
# SQLite.
decl_bench(general_data DEPS declaration suite test_support)
target_link_libraries(general_data PRIVATE SQLite::SQLite3)
