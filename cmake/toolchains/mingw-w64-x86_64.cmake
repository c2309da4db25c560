# Cross-compiles for 64-bit Windows with Debian's mingw-w64. The -posix compilers are the
# ones whose C++ library has std::thread and std::mutex (they sit on winpthreads); the
# -win32 ones leave them out.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

# Headers, libraries and packages come from the mingw sysroot and from whatever prefixes
# the configure names (our cached libraries), never from the build machine's own /usr.
# Appending keeps a -DCMAKE_FIND_ROOT_PATH given on the command line, and the prefixes in
# CMAKE_PREFIX_PATH become roots too, so naming the prefix once is enough.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${mingw_triple} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
