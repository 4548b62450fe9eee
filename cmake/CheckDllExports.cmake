# cmake -DOBJDUMP=... -DDLL=... -DTABLE=... -P CheckDllExports.cmake
# Fails unless the DLL's export table holds exactly the ordinals of the
# implemented rows of the export table and its name table is empty.

cmake_minimum_required(VERSION 3.25)

foreach(var OBJDUMP DLL TABLE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} not set")
  endif()
endforeach()

# Expected: the ordinal (first cell) of every row whose last cell is "yes".
file(STRINGS ${TABLE} rows)
set(expected "")
foreach(row IN LISTS rows)
  if(row MATCHES "^([0-9]+)\t.*\tyes$")
    list(APPEND expected ${CMAKE_MATCH_1})
  endif()
endforeach()
list(SORT expected COMPARE NATURAL)

execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${DLL} failed")
endif()
# The text is searched as a whole: objdump's lines hold brackets, which
# CMake's lists would not split.
string(FIND "${dump}" "Export Address Table -- Ordinal Base" addresses)
string(FIND "${dump}" "[Ordinal/Name Pointer] Table" nameTable)
set(actual "")
set(names "")
if(addresses GREATER -1 AND nameTable GREATER addresses)
  math(EXPR length "${nameTable} - ${addresses}")
  string(SUBSTRING "${dump}" ${addresses} ${length} block)
  string(REGEX MATCHALL "\\+base\\[ *[0-9]+\\] +[0-9a-fA-F]+" entries "${block}")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^\\+base\\[ *([0-9]+)\\] +([0-9a-fA-F]+)$" "\\1;\\2" parts "${entry}")
    list(GET parts 0 ordinal)
    list(GET parts 1 address)
    # Gaps between ordinals are zero addresses.
    if(NOT address MATCHES "^0+$")
      list(APPEND actual ${ordinal})
    endif()
  endforeach()
  # The name table runs from its heading to the next blank line.
  string(SUBSTRING "${dump}" ${nameTable} -1 rest)
  string(REGEX MATCH "^[^\n]*\n([^\n]+\n)*" nameBlock "${rest}")
  string(FIND "${nameBlock}" "\n" heading)
  math(EXPR heading "${heading} + 1")
  string(SUBSTRING "${nameBlock}" ${heading} -1 names)
  string(STRIP "${names}" names)
elseif(NOT addresses EQUAL -1 OR NOT nameTable EQUAL -1)
  message(FATAL_ERROR "cannot read the export table of ${DLL}")
endif()
list(SORT actual COMPARE NATURAL)

if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "exported ordinals differ from the table:\n  exported: ${actual}\n  table:    ${expected}")
endif()
if(NOT names STREQUAL "")
  message(FATAL_ERROR "exports carry names: ${names}")
endif()
list(LENGTH actual count)
message(STATUS "${DLL}: ${count} exports, by ordinal only")
