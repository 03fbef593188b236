# Writes the simple lower-case mappings of the Basic Multilingual Plane from Unicode's character
# data, as C++ initialisers {capital, small}, so the lower-case table follows Unicode rather than
# a hand-made list. Run as: cmake -DDATA=UnicodeData.txt -DOUT=lower_case_mappings.inc -P lower_case_table.cmake
cmake_minimum_required(VERSION 3.25)

# Field 13 of a line (counting from 0) is its simple lower-case mapping; four hex digits on both sides keep to the BMP.
# (CMake's expressions have no counted repetition, so the twelve fields between are spelled out.)
set(hex4 "[0-9A-F][0-9A-F][0-9A-F][0-9A-F]")
string(REPEAT "[^;]*;" 12 between)
file(STRINGS "${DATA}" lines REGEX "^${hex4};${between}${hex4};")
cmake_path(GET DATA FILENAME data_name)
set(text "// Generated from ${data_name} by cmake/lower_case_table.cmake: each BMP character with a simple\n// lower-case mapping, {capital, small}.\n")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^(${hex4});${between}(${hex4});" matched "${line}")
  string(APPEND text "{0x${CMAKE_MATCH_1}, 0x${CMAKE_MATCH_2}},\n")
endforeach()
list(LENGTH lines count)
if(count LESS 1000)
  message(FATAL_ERROR "${DATA}: only ${count} lower-case mappings; is it Unicode's UnicodeData.txt?")
endif()
file(WRITE "${OUT}.new" "${text}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
