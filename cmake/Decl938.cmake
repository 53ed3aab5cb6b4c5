# Every test's time limit, in seconds. A test's own limit overrides ctest's
# --timeout, so each test takes this one. The kill harnesses stop killing at
# random once DECL_KILL_SECONDS are spent (after a few kills), so that on a
# loaded machine their fixed rounds and checks still end inside the limit.
set(DECL_TEST_TIMEOUT 900)
set(DECL_KILL_SECONDS 240)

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
#   One GoogleTest program registered with ctest as one test, linked with the
#   tests' own library (tests/support). WRAPPER runs it under another command
#   (for example xvfb-run).
function(decl_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENV;LABELS;WRAPPER" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gmock GTest::gtest_main)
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
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${DECL_TEST_TIMEOUT})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  if("xvfb-run" IN_LIST ARG_WRAPPER)
    # xvfb-run -a picks its display number racily: one virtual display at a time.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK xvfb)
  endif()
endfunction()

# decl_folder(<target> [DEPS ...])
#   The library of one folder, from every .cpp below it. A folder without
#   sources yet gives an interface library so that dependants still configure.
function(decl_folder target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    decl_library(${target} SOURCES ${sources} DEPS ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    if(ARG_DEPS)
      target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
  endif()
endfunction()

# decl_folder_test(<name> [DEPS ...] [ENV ...] [WRAPPER ...])
#   One test program from every .cpp in the current test folder (not below).
function(decl_folder_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;ENV;WRAPPER;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    decl_test(${name} SOURCES ${sources} DEPS ${ARG_DEPS} ENV ${ARG_ENV}
              WRAPPER ${ARG_WRAPPER} LABELS ${ARG_LABELS})
  endif()
endfunction()

# decl_gcc12_variant_files(<file> ...)
#   GCC 12 at -O2 reports a false -Wmaybe-uninitialized where a value is moved
#   into db::Value's std::variant; the check is switched off for these files of
#   the calling folder only, and stays on everywhere else and on other compilers.
function(decl_gcc12_variant_files)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -Wno-maybe-uninitialized)
  endif()
endfunction()
