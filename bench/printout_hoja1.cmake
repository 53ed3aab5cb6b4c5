# Page 1 of the print-out printed beside its floor, and painted on the screen.
decl_bench(printout_hoja1 DEPS printout test_support)
if(DECL_WITH_QT)
  decl_bench(printout_hoja1_qt DEPS printout platform_qt test_support Qt6::Widgets)
endif()
