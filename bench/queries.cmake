decl_bench(queries DEPS core)
