decl_bench(ini_lectura DEPS platform_ini)
