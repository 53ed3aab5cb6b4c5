if(DECL_WITH_QT)
  decl_bench(list_windows DEPS core platform_qt Qt6::Widgets)
endif()
