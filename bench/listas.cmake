decl_bench(listas DEPS core test_support)
