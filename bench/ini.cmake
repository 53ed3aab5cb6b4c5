decl_bench(ini_read DEPS platform_ini)
