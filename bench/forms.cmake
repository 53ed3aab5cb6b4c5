decl_bench(forms_typing DEPS platform_forms test_support)
