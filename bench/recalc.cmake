decl_bench(box_typing DEPS declaration)
