# The whole run of the filing-receipt program beside the floor of its work,
# in this process and as a program of its own.
if(TARGET acuse938)
  add_executable(acuse938_floor_program acuse938_floor_program.cpp)
  target_include_directories(acuse938_floor_program PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(acuse938_floor_program PRIVATE SQLite::SQLite3)
  target_link_options(acuse938_floor_program PRIVATE -static-libstdc++ -static-libgcc)
  decl_bench(acuse938_run DEPS core suite platform_db platform_files SQLite::SQLite3)
  add_dependencies(acuse938_run acuse938 acuse938_floor_program)
  target_compile_definitions(acuse938_run PRIVATE DECL_BINARY_DIR="${PROJECT_BINARY_DIR}")
endif()
