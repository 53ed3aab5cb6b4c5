# decl_library(<target> SOURCES ... [DEPS ...])
#   One library per folder; the repository root is the include root,
#   so headers are included as "platform/vb/format.h".
function(decl_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# decl_test(<name> SOURCES ... [DEPS ...] [ENV VAR=value ...] [LABELS ...] [WRAPPER cmd ...])
#   One GoogleTest program registered with ctest as one test. WRAPPER runs it
#   under another command (for example xvfb-run).
function(decl_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENV;LABELS;WRAPPER" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    DECL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    DECL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:${name}>)
  set(env "QT_QPA_PLATFORM=offscreen")
  if(DECL_SANITIZE)
    # Qt and fontconfig keep caches for the life of the process.
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0" "UBSAN_OPTIONS=print_stacktrace=1")
  endif()
  list(APPEND env ${ARG_ENV})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
