decl_bench(box_recalc DEPS declaration test_support)
