if(DECL_WITH_QT)
  decl_bench(frm938_open DEPS declaration platform_qt test_support velmora_demo_declaration SQLite::SQLite3 Qt6::Test)
endif()
