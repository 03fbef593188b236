# The version as the code sees it: quizzle_version.h, from PROJECT_VERSION.
# The version block shows the minor number in two digits ("1.00"), the form installers of such
# modules compare.
string(LENGTH "${PROJECT_VERSION_MINOR}" minor_digits)
if(minor_digits LESS 2)
  set(QUIZZLE_FILE_VERSION "${PROJECT_VERSION_MAJOR}.0${PROJECT_VERSION_MINOR}")
else()
  set(QUIZZLE_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/quizzle_version.h.in ${CMAKE_BINARY_DIR}/generated/version/quizzle_version.h
               @ONLY)
add_library(quizzle_version INTERFACE)
target_include_directories(quizzle_version INTERFACE ${CMAKE_BINARY_DIR}/generated/version)
