decl_bench(asistentes DEPS annexes)
