# wn_module(NAME SOURCES ... LINKS ...): one static library per module folder, target wn_NAME.
# Headers are included as "NAME/file.h" from src/.
function(wn_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LINKS" ${ARGN})
  add_library(wn_${name} STATIC ${M_SOURCES})
  target_include_directories(wn_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(wn_${name} PUBLIC ${M_LINKS})
endfunction()

# wn_test(MODULE NAME SOURCES ... LINKS ...): a Qt Test program registered with CTest,
# labelled with its module so `ctest -L MODULE` runs that module's tests.
function(wn_test module name)
  cmake_parse_arguments(T "" "" "SOURCES;LINKS" ${ARGN})
  set(target test_${module}_${name})
  add_executable(${target} ${T_SOURCES})
  target_link_libraries(${target} PRIVATE wn_${module} ${T_LINKS} Qt6::Test)
  target_compile_definitions(${target} PRIVATE WN_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  add_test(NAME ${module}.${name} COMMAND ${target})
  set_tests_properties(${module}.${name} PROPERTIES LABELS ${module}
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
