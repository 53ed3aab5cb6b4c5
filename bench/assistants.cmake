decl_bench(assistants DEPS annexes test_support)
