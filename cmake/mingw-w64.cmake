# Cross build for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64-posix).
#   cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DFLTK_DIR=<directory of the cross-built FLTK's FLTKConfig.cmake>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingwTriplet x86_64-w64-mingw32)
# The posix thread model, which std::thread and std::mutex of the C++ library need.
find_program(CMAKE_C_COMPILER NAMES ${mingwTriplet}-gcc-posix ${mingwTriplet}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${mingwTriplet}-g++-posix ${mingwTriplet}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${mingwTriplet}-windres REQUIRED)

# Libraries and packages for the target only; build tools from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${mingwTriplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained executable: no libstdc++, libgcc or winpthread DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# A release carries no debug sections (the static libraries bring theirs).
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT "-s")
