# decl938 from exec to its visible main window, beside a bare Qt program
# showing one window of the same size and a bare main window showing the
# same menus, pictures and texts, to the first paint; all need a real
# X display.
if(TARGET decl938 AND TARGET velmora-host)
  add_executable(bare_window bare_window.cpp)
  target_link_libraries(bare_window PRIVATE Qt6::Widgets)
  add_executable(bare_main_window bare_main_window.cpp)
  target_link_libraries(bare_main_window PRIVATE Qt6::Widgets)
  decl_bench(startup_window DEPS suite platform_desktop X11::X11)
  add_dependencies(startup_window decl938 velmora-host bare_window bare_main_window)
  target_compile_definitions(startup_window PRIVATE
    DECL938_PROGRAM="$<TARGET_FILE:decl938>"
    VELMORA_HOST_PROGRAM="$<TARGET_FILE:velmora-host>"
    BARE_WINDOW_PROGRAM="$<TARGET_FILE:bare_window>"
    BARE_MAIN_WINDOW_PROGRAM="$<TARGET_FILE:bare_main_window>"
    DECL938_PICTURES="${PROJECT_SOURCE_DIR}/apps/decl938/images")
endif()
