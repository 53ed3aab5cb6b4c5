# The print-out engine: a twelve-page stream printed (drawn on a PDF
# printer and written to the spool file) and drawn into the preview's pages,
# and the pages painted on the screen.
if(DECL_WITH_QT)
  decl_bench(printout_engine DEPS printout platform_qt test_support SQLite::SQLite3 Qt6::Widgets Qt6::PrintSupport)
  decl_bench(printout_qt DEPS printout platform_qt test_support Qt6::Widgets)
endif()
# The annex pages printed, beside the bare reads and lines.
decl_bench(printout_anexos DEPS printout test_support)
