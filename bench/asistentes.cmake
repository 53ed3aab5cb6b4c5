decl_bench(asistentes DEPS annexes test_support)
