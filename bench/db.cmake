decl_bench(db_write DEPS core)
