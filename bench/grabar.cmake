# Saving and loading a full declaration on the declaration form, on disk,
# beside the floor of the same rows in bare SQLite.
decl_bench(grabar_declaracion DEPS declaration test_support)
target_link_libraries(grabar_declaracion PRIVATE SQLite::SQLite3)
