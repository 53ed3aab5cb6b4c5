decl_bench(box_typing DEPS declaration test_support)
