# Cross-compiling the Windows component with mingw-w64. Included by the per-architecture
# toolchain files, which set QUIZZLE_MINGW_TRIPLET and
# QUIZZLE_MINGW_ARCH first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${QUIZZLE_MINGW_ARCH})

# The posix thread model: its libstdc++ has std::mutex and std::thread, which the win32 model of
# this compiler generation lacks. Everything is linked statically (below), so the module still
# imports only system libraries.
set(CMAKE_C_COMPILER ${QUIZZLE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUIZZLE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUIZZLE_MINGW_TRIPLET}-windres)
set(QUIZZLE_WIDL ${QUIZZLE_MINGW_TRIPLET}-widl)

set(CMAKE_FIND_ROOT_PATH /usr/${QUIZZLE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The oldest Windows: Vista (6.0), which the imports need (RegDeleteTreeW, RegGetValueW,
# GetTickCount64, GetLocaleInfoEx, ...). The headers then offer nothing newer, and the images
# tell the loader so.
set(CMAKE_C_FLAGS_INIT "-D_WIN32_WINNT=0x0600 -DWINVER=0x0600")
set(CMAKE_CXX_FLAGS_INIT "-D_WIN32_WINNT=0x0600 -DWINVER=0x0600")
set(quizzle_image_version "-Wl,--major-os-version,6,--minor-os-version,0,--major-subsystem-version,6,--minor-subsystem-version,0")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static ${quizzle_image_version}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static ${quizzle_image_version}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static ${quizzle_image_version}")
