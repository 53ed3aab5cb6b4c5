# Saving and loading a full declaration on the declaration form, on disk,
# beside the floor of the same rows in bare SQLite.
decl_bench(save_declaration DEPS declaration test_support)
target_link_libraries(save_declaration PRIVATE SQLite::SQLite3)
