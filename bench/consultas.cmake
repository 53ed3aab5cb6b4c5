decl_bench(consultas DEPS core)
