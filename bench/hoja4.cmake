# Page 4 of the print-out: its own share of a print run and of a preview.
decl_bench(hoja4 DEPS printout test_support)
