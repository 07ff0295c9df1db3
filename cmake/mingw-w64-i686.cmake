# 32-bit Windows. Built only: these machines cannot run 32-bit programs, so
# there is no emulator to run the tests with.
set(KORVEX_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
