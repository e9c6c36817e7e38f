# The suites read from a program's --gtest_list_tests: each suite with a case
# to run becomes one test whose filter names it, and nothing else does.
#   cmake -D LIST_SCRIPT=…/GTestSuitesList.cmake -D WORK=DIR -P GTestSuitesListTest.cmake
file(MAKE_DIRECTORY ${WORK})
set(program ${WORK}/lister)
file(WRITE ${program} [=[#!/bin/sh
cat <<'LIST'
WordList.
  AnEmptyLastWordKeepsItsLineEnd
  DISABLED_Slow
Cases/HostileFiles.  # GetParam() = 4-byte object <01-00 00-00>
  EndsInTheRule/Empty  # GetParam() = Empty
Typed/0.  # TypeParam = int
  Adds
DISABLED_Old.
  Anything
Cases/DISABLED_Gone.
  Anything
OnlyDisabled.
  DISABLED_One
  DISABLED_Two
Last.
  One
LIST
]=])
file(CHMOD ${program} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

function(list_suites output result)
  execute_process(COMMAND ${CMAKE_COMMAND} -D PROGRAM=${program} -D PREFIX=unit. -D LABEL=unit
    -D ENVIRONMENT= -D WORKING_DIRECTORY=${WORK} -D OUTPUT=${output} -P ${LIST_SCRIPT}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  set(${result} ${status} PARENT_SCOPE)
endfunction()

list_suites(${WORK}/suites.cmake status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the listing failed: ${status}")
endif()
file(STRINGS ${WORK}/suites.cmake filters REGEX "--gtest_filter=")
string(REGEX REPLACE "[^;]*--gtest_filter=([^]]*)\\]==\\]\\)" "\\1" filters "${filters}")
set(expected "WordList.*;Cases/HostileFiles.*;Typed/0.*;Last.*")
if(NOT filters STREQUAL expected)
  message(FATAL_ERROR "filters: ${filters}\nexpected: ${expected}")
endif()

# A program with no case to run fails the build rather than passing empty.
file(WRITE ${program} "#!/bin/sh\necho 'OnlyDisabled.'\necho '  DISABLED_One'\n")
list_suites(${WORK}/none.cmake status)
if(status EQUAL 0 OR EXISTS ${WORK}/none.cmake)
  message(FATAL_ERROR "a listing of no suite to run was taken")
endif()
