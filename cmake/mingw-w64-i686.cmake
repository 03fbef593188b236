# 32-bit Windows, for the classic hosts, which are 32-bit programs.
set(QUIZZLE_MINGW_TRIPLET i686-w64-mingw32)
set(QUIZZLE_MINGW_ARCH x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
