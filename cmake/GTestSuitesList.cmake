# Writes OUTPUT: a CTest test for each suite that PROGRAM lists (see
# GTestSuites.cmake). Run as cmake -D PROGRAM=… -D PREFIX=… -D LABEL=…
# -D ENVIRONMENT=… -D WORKING_DIRECTORY=… -D OUTPUT=… -P GTestSuitesList.cmake
execute_process(COMMAND ${PROGRAM} --gtest_list_tests WORKING_DIRECTORY ${WORKING_DIRECTORY}
  OUTPUT_VARIABLE listed RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listed}")
endif()

# A suite's line begins in the first column ("Suite." or "Cases/Suite.  #
# GetParam() = …"), its cases' lines with two blanks. A suite counts once one
# of its cases is not disabled: a filter of disabled cases alone runs nothing.
set(suites "")
set(suite "")
string(REPLACE "\n" ";" lines "${listed}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    set(suite ${CMAKE_MATCH_1})
    if(suite MATCHES "^DISABLED_|/DISABLED_")
      set(suite "")
    endif()
  elseif(suite AND line MATCHES "^  ([^ ]+)" AND NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
    list(APPEND suites ${suite})
    set(suite "")
  endif()
endforeach()
if(suites STREQUAL "")
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests listed no suite with a case to run:\n${listed}")
endif()

set(script "")
foreach(suite IN LISTS suites)
  set(name "${PREFIX}${suite}")
  string(APPEND script "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${LABEL}]==]"
    " WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]")
  if(ENVIRONMENT)
    string(APPEND script " ENVIRONMENT [==[${ENVIRONMENT}]==]")
  endif()
  string(APPEND script ")\n")
endforeach()
file(WRITE ${OUTPUT} "${script}")
