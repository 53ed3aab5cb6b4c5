decl_bench(vb_format DEPS platform_vb)
