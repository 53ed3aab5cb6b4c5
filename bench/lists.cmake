decl_bench(lists DEPS core test_support)
