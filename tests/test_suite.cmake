# Registers a GoogleTest program with CTest. Natively every test is its own CTest entry; a
# cross-built program runs under the emulator once as a whole, because starting Wine for each
# of hundreds of tests would cost minutes.
function(fokuro_test_suite target prefix label)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${prefix}all COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${prefix}all PROPERTIES LABELS ${label})
  else()
    gtest_discover_tests(${target} TEST_PREFIX ${prefix} PROPERTIES LABELS ${label})
  endif()
endfunction()
