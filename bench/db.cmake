decl_bench(db_escritura DEPS core)
