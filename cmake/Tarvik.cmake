# One function per kind of target: output folders, suffixes and test
# environment live here once, so each folder's CMakeLists.txt stays short.

set(TARVIK_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(TARVIK_PLUGIN_DIR ${TARVIK_BIN_DIR}/plugins)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${TARVIK_BIN_DIR})
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN:$ORIGIN/..:$ORIGIN/../..:$ORIGIN/../../..")

# A plug-ins folder may lie anywhere (TARVIK_PLUGINS), where a plug-in's
# $ORIGIN-relative path finds no library. Programs and plug-ins therefore
# carry DT_RPATH instead of DT_RUNPATH: the program's own path (its folder,
# where the installation's libraries lie) then serves the libraries of every
# plug-in it loads, which a RUNPATH, applying to its own object only, would not.
function(tarvik_program_rpath target)
  target_link_options(${target} PRIVATE "LINKER:--disable-new-dtags")
endfunction()

# Adds every folder below BASE that holds a CMakeLists.txt and has no
# ancestor (below BASE) that holds one itself.
function(tarvik_add_subdirectories base)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${base}
       CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${base}/*/CMakeLists.txt)
  list(SORT lists)
  set(added "")
  foreach(l IN LISTS lists)
    get_filename_component(dir ${l} DIRECTORY)
    set(skip FALSE)
    foreach(a IN LISTS added)
      string(FIND "${dir}/" "${a}/" pos)
      if(pos EQUAL 0)
        set(skip TRUE)
      endif()
    endforeach()
    if(base STREQUAL "tests" AND dir MATCHES "^support(/|$)")
      set(skip TRUE)
    endif()
    if(NOT skip)
      list(APPEND added ${dir})
      add_subdirectory(${base}/${dir})
    endif()
  endforeach()
endfunction()


# A file that reaches an existing build tree through a glob must re-run moc,
# but the autogen step's depfile only knows the files of its last run. When
# the target's file list changes, its autogen stamp is dropped at configure
# time, which makes the next build run moc again.
function(tarvik_autogen_depends target)
  set(deps "")
  foreach(s IN LISTS ARGN)
    if(s MATCHES "\\.(h|cpp)$")
      get_filename_component(abs "${s}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      list(APPEND deps "${abs}")
    endif()
  endforeach()
  list(SORT deps)
  string(JOIN "\n" content ${deps})
  set(listfile ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.sources)
  set(old "")
  if(EXISTS ${listfile})
    file(READ ${listfile} old)
  endif()
  if(NOT old STREQUAL content)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${listfile} "${content}")
  endif()
endfunction()

# tarvik_library(name SOURCES ... [DEPENDS ...] [STATIC])
# Headers are included as <name/header.h>.
function(tarvik_library name)
  cmake_parse_arguments(A "STATIC;HEADER_ONLY" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  if(A_HEADER_ONLY)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/libs)
    target_link_libraries(${name} INTERFACE ${A_DEPENDS})
    return()
  endif()
  if(A_STATIC)
    add_library(${name} STATIC ${A_SOURCES})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  else()
    add_library(${name} SHARED ${A_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/libs ${CMAKE_CURRENT_BINARY_DIR})
  tarvik_autogen_depends(${name} ${A_SOURCES})
  target_link_libraries(${name} PUBLIC ${A_DEPENDS} PRIVATE ${A_PRIVATE_DEPENDS})
endfunction()

# tarvik_plugin(name [FOLDER sub] SOURCES ... [DEPENDS ...])
# Builds bin/plugins/[sub/]<name>.plugin.so; the settings keep the
# "<name>.plugin.dll" form and the loader maps the suffix.
function(tarvik_plugin name)
  cmake_parse_arguments(A "" "FOLDER" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} MODULE ${A_SOURCES})
  tarvik_autogen_depends(${name} ${A_SOURCES})
  set(out ${TARVIK_PLUGIN_DIR})
  if(A_FOLDER)
    set(out ${TARVIK_PLUGIN_DIR}/${A_FOLDER})
  endif()
  set_target_properties(${name} PROPERTIES
    PREFIX "" OUTPUT_NAME "${name}.plugin" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${out})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPENDS})
  tarvik_program_rpath(${name})
endfunction()

# tarvik_app(name SOURCES ... [DEPENDS ...])
function(tarvik_app name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  tarvik_autogen_depends(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPENDS})
  tarvik_program_rpath(${name})
endfunction()

set(TARVIK_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "TARVIK_BIN=${TARVIK_BIN_DIR}"
  "TARVIK_PLUGINS=${TARVIK_PLUGIN_DIR}"
  "TARVIK_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "QT_LOGGING_RULES=*.debug=false")

# Under the sanitizers a report aborts the process (a kill test sees its child
# end by a signal). AddressSanitizer's lands in sanitize-reports/<test>/,
# UndefinedBehaviorSanitizer's on the error channel; scripts/test.sh
# --sanitize shows both. The link order check would refuse the tests that
# preload libfaketime; leaks of Qt's process-long singletons are not what this
# build looks for.
function(tarvik_sanitize_env out name)
  set(env "")
  if(TARVIK_SANITIZE)
    set(dir ${CMAKE_BINARY_DIR}/sanitize-reports/${name})
    file(MAKE_DIRECTORY ${dir})
    list(APPEND env
      "ASAN_OPTIONS=abort_on_error=1:halt_on_error=1:detect_leaks=0:verify_asan_link_order=0:detect_stack_use_after_return=1:log_path=${dir}/asan"
      "UBSAN_OPTIONS=abort_on_error=1:halt_on_error=1:print_stacktrace=1")
  endif()
  set(${out} "${env}" PARENT_SCOPE)
endfunction()

# For a test whose files are named by the day: libfaketime's clock starts at a
# fixed instant and runs on, so that a run near midnight sees one day.
# Without the library the test runs on the machine's clock.
find_file(TARVIK_FAKETIME_LIB libfaketime.so.1 PATHS /usr/lib/x86_64-linux-gnu/faketime /usr/lib/faketime
  NO_DEFAULT_PATH)
set(TARVIK_FIXED_CLOCK_ENV "")
if(TARVIK_FAKETIME_LIB)
  set(TARVIK_FIXED_CLOCK_ENV "LD_PRELOAD=${TARVIK_FAKETIME_LIB}" "FAKETIME=@2026-06-15 12:00:00"
    "FAKETIME_DONT_FAKE_MONOTONIC=1")
endif()

# tarvik_test(name SOURCES ... [DEPENDS ...] [TIMEOUT s] [ENVIRONMENT ...])
function(tarvik_test name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;DEPENDS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  tarvik_autogen_depends(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/testbin)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE Qt5::Test testsupport ${A_DEPENDS})
  tarvik_program_rpath(${name})
  add_test(NAME ${name} COMMAND ${name})
  # Only a hang should meet it: a loaded machine stretches every test.
  if(NOT A_TIMEOUT OR A_TIMEOUT LESS 300)
    set(A_TIMEOUT 300)
  endif()
  tarvik_sanitize_env(sanitize_env ${name})
  # QtTest's own per-function watchdog (5 minutes by default) gets the same
  # limit, or a long test function dies first on a busy machine.
  math(EXPR function_ms "${A_TIMEOUT} * 1000")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=${function_ms};${TARVIK_TEST_ENV};${A_ENVIRONMENT};${sanitize_env}")
endfunction()

# tarvik_translations(out_var module)
# Compiles translations/<module>_ru.ts and translations/<module>_pt.ts of the
# current folder with lrelease and embeds them as ":/languages/<module>_ru.qm"
# and ":/languages/<module>_pt.qm"; add ${out_var} to the target's SOURCES.
# The catalogues register when the library or plug-in is loaded. A third
# argument names another folder whose translations/ holds the sources (two
# skins sharing one catalogue).
function(tarvik_translations out_var module)
  find_package(Qt5 5.15 REQUIRED COMPONENTS LinguistTools)
  set(source_dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 2)
    set(source_dir ${ARGV2})
  endif()
  set(ts "")
  set(entries "")
  foreach(lang ru pt)
    list(APPEND ts ${source_dir}/translations/${module}_${lang}.ts)
    string(APPEND entries "    <file alias=\"${module}_${lang}.qm\">languages/${module}_${lang}.qm</file>\n")
  endforeach()
  set_source_files_properties(${ts} PROPERTIES OUTPUT_LOCATION ${CMAKE_CURRENT_BINARY_DIR}/languages)
  qt5_add_translation(qm ${ts})
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${module}_languages.qrc)
  file(WRITE ${qrc}.in "<RCC>\n  <qresource prefix=\"/languages\">\n${entries}  </qresource>\n</RCC>\n")
  configure_file(${qrc}.in ${qrc} COPYONLY)
  qt5_add_resources(rcc ${qrc})
  set_source_files_properties(${rcc} PROPERTIES SKIP_AUTORCC ON SKIP_AUTOMOC ON)
  set(${out_var} ${qm} ${rcc} PARENT_SCOPE)
endfunction()
