# Cross-builds the 64-bit Windows program with Debian's mingw-w64. The posix flavour of the
# compiler gives the full C++ thread library; everything is linked statically, so the program
# imports only the DLLs every Windows has. Programs built here run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FOKURO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${FOKURO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FOKURO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${FOKURO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${FOKURO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
