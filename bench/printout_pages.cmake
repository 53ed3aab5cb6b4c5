# Pages 1 to 3 of the print-out printed beside their floor, and page 1
# painted on the screen.
decl_bench(printout_hoja1 DEPS printout test_support)
decl_bench(printout_hojas2y3 DEPS printout test_support)
if(DECL_WITH_QT)
  decl_bench(printout_hoja1_qt DEPS printout platform_qt test_support Qt6::Widgets)
endif()
