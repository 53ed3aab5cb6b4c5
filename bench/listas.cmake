decl_bench(listas DEPS core)
