if(DECL_WITH_QT)
  decl_bench(list_windows DEPS core declaration suite platform_qt Qt6::Widgets)
endif()
