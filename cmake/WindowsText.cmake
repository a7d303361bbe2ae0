# Writes a plain-text source as Windows text, which older Notepad needs to show it as more
# than one garbled line: UTF-8 with a byte-order mark and CRLF line ends. @PROJECT_VERSION@
# in the source becomes the project's version.
#
#   cmake -DSOURCE=... -DOUTPUT=... -DPROJECT_VERSION=... -P WindowsText.cmake
foreach(variable IN ITEMS SOURCE OUTPUT PROJECT_VERSION)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "WindowsText.cmake: ${variable} not set")
  endif()
endforeach()
file(READ ${SOURCE} text)
if(text MATCHES "\r")
  message(FATAL_ERROR "${SOURCE}: keep it with LF line ends; the CRLF copy is made here")
endif()
string(CONFIGURE "${text}" text @ONLY)
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE ${OUTPUT} "${byte_order_mark}${text}")
