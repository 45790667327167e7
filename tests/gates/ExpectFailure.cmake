# SPDX-License-Identifier: MIT
# A gate seen to fail: runs the command given after the script and succeeds only when that command
# fails and its output matches EXPECTED, so that a planted fault fails the gate for the fault's
# own reason and not another; and, when UNEXPECTED is given, does not match that.
#   cmake -DEXPECTED=REGEX [-DUNEXPECTED=REGEX] -P ExpectFailure.cmake COMMAND [ARGUMENT...]
set(command "")
set(after_script FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_script)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} MATCHES "ExpectFailure\\.cmake$")
    set(after_script TRUE)
  endif()
endforeach()
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "the planted fault passed: ${command}\n${output}")
endif()
if(NOT output MATCHES "${EXPECTED}")
  message(FATAL_ERROR "the planted fault failed, but not with \"${EXPECTED}\":\n${output}")
endif()
if(DEFINED UNEXPECTED AND output MATCHES "${UNEXPECTED}")
  message(FATAL_ERROR "the planted fault failed, but said \"${UNEXPECTED}\" too:\n${output}")
endif()
message(STATUS "failed as it must, with \"${EXPECTED}\"")
