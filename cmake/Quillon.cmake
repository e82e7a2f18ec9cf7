# quillon_test(<name> SOURCES ... [LIBS ...] [LABEL folder] [WIDGETS] [SERIAL] [ENGINE] [DESK] [TIMEOUT seconds]
#              [FIXTURE setup] [ENVIRONMENT name=value ...])
# One GoogleTest executable registered with CTest, labelled by its folder.
# Every test runs with Qt's offscreen platform, the en_US locale and a private
# application-data home, so no test touches the user's own files. SERIAL runs the
# program's tests alone, for tests that look at every process of the user. TIMEOUT
# (120 s unless given) bounds each test of the program, which reads it from
# QUILLON_TEST_TIMEOUT to end its waits within it (tests/support/TestTimeout.h). ENGINE makes the web engine the
# browser control's kind, without its sandbox (tests may run as root) and without the GPU,
# and runs the program's tests alone too: the engine's processes answer a page's script
# within its five-second bound only on a machine that is not full. A test takes one of the
# machine's cores (CTest's resource "cores", which scripts/test counts from the machine); with
# DESK it takes a desk instead (resource "desks"): its own X server, servlet, ports and
# folders, where it mostly waits on the program it drives, so more desks run than cores.
# FIXTURE names the CTest set-up its tests need run first; ENVIRONMENT adds to theirs.
function(quillon_test name)
  cmake_parse_arguments(T "WIDGETS;SERIAL;ENGINE;DESK" "LABEL;TIMEOUT;FIXTURE" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  if(NOT T_LABEL)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/tests?$" "" T_LABEL "${rel}")
  endif()
  add_executable(${name} ${T_SOURCES})
  set(main quillon_testmain)
  set(extra_environment "")
  foreach(entry IN LISTS T_ENVIRONMENT)
    string(APPEND extra_environment ";${entry}")
  endforeach()
  if(T_ENGINE)
    set(main quillon_testmain_engine)
    string(APPEND extra_environment ";QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu")
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${main} GTest::gtest GTest::gmock)
  # A test program needs its symbols, not the whole system's debug information again.
  target_link_options(${name} PRIVATE LINKER:--strip-debug)
  if(T_WIDGETS)
    target_compile_definitions(${name} PRIVATE QUILLON_TEST_WIDGETS=1)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
  endif()
  set(serial FALSE)
  if(T_SERIAL OR T_ENGINE)
    set(serial TRUE)
  endif()
  set(resource cores:1)
  if(T_DESK)
    set(resource desks:1)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 30
    PROPERTIES
      LABELS "${T_LABEL}"
      TIMEOUT ${T_TIMEOUT}
      RUN_SERIAL ${serial}
      RESOURCE_GROUPS ${resource}
      FIXTURES_REQUIRED "${T_FIXTURE}"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QUILLON_TEST_BIN=${CMAKE_BINARY_DIR}/bin;QUILLON_TEST_TIMEOUT=${T_TIMEOUT}${extra_environment}")
endfunction()

# Tests registered by hand take a core each, as quillon_test's do.
function(quillon_takes_a_core)
  set_tests_properties(${ARGN} PROPERTIES RESOURCE_GROUPS cores:1)
endfunction()
