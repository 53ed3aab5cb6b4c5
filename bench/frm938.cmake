if(DECL_WITH_QT)
  decl_bench(frm938_open DEPS declaration platform_qt test_support Qt6::Test)
endif()
