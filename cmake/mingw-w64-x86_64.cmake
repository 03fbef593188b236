# 64-bit Windows, the form most hosts of today load.
set(QUIZZLE_MINGW_TRIPLET x86_64-w64-mingw32)
set(QUIZZLE_MINGW_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
