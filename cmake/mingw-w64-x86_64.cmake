# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix thread model, which has
# std::thread and std::mutex; the plain compiler names use the win32 model).
#
# Dependencies for Windows are looked up only in the mingw sysroot and in the folders listed in
# SORTIEMILL_WINDOWS_PREFIX (header-only libraries copied there, Qt built for mingw): the build
# machine's /usr/include must never reach a mingw compile line.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SORTIEMILL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SORTIEMILL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SORTIEMILL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SORTIEMILL_MINGW_TRIPLE}-windres)

# Try-compiles read this file again; hand them the prefix list too.
if(NOT DEFINED SORTIEMILL_WINDOWS_PREFIX AND DEFINED ENV{SORTIEMILL_WINDOWS_PREFIX})
  set(SORTIEMILL_WINDOWS_PREFIX "$ENV{SORTIEMILL_WINDOWS_PREFIX}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SORTIEMILL_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${SORTIEMILL_MINGW_TRIPLE} ${SORTIEMILL_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
