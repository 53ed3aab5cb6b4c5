if(DECL_WITH_QT)
  decl_bench(qt_rendering DEPS platform_qt Qt6::Test)
endif()
