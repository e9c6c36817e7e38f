# Writes OUTPUT: a CTest test for each suite that PROGRAM lists (see
# GTestSuites.cmake). Run as cmake -D PROGRAM=… -D PREFIX=… -D LABEL=…
# -D ENVIRONMENT=… -D WORKING_DIRECTORY=… -D OUTPUT=… -P GTestSuitesList.cmake
execute_process(COMMAND ${PROGRAM} --gtest_list_tests WORKING_DIRECTORY ${WORKING_DIRECTORY}
  OUTPUT_VARIABLE listed RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listed}")
endif()
set(script "")
string(REPLACE "\n" ";" lines "${listed}")
foreach(line IN LISTS lines)
  # A suite's line begins in the first column: "Suite." or "Cases/Suite.  # TypeParam = …".
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)" AND NOT CMAKE_MATCH_1 MATCHES "^DISABLED_|/DISABLED_")
    set(suite ${CMAKE_MATCH_1})
    set(name "${PREFIX}${suite}")
    string(APPEND script "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${LABEL}]==]"
      " WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]")
    if(ENVIRONMENT)
      string(APPEND script " ENVIRONMENT [==[${ENVIRONMENT}]==]")
    endif()
    string(APPEND script ")\n")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${script}")
