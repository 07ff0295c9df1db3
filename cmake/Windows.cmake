# The Windows build: the scene with GDI's regions behind the seam, the
# simulated desktop and the scene's tests on them, and korvex.exe with its
# Win32 shell. No Qt. Included by the top-level CMakeLists.txt, after the
# scene library.

# GDI regions behind the counted handles, and the disk's file test; what the
# simulated desktop and the live Win32 side both build on.
add_library(korvex_platform_common STATIC
  platform/FilePresence.cpp
  platform/win32/GdiRegions.cpp)
target_include_directories(korvex_platform_common PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(korvex_platform_common PUBLIC gdi32)

add_library(korvex_platform_sim STATIC platform/sim/SimDesktop.cpp)
target_link_libraries(korvex_platform_sim PUBLIC korvex_platform_common)

add_library(korvex_scene_sim INTERFACE)
target_link_libraries(korvex_scene_sim INTERFACE korvex_scene korvex_platform_sim)

# GoogleTest from Debian's source package, built with the cross compiler.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The scene's tests are the files directly in tests/ (its subfolders hold the
# Qt and X11 ones); under Windows they run with GDI regions behind the seam.
enable_testing()
include(GoogleTest)
file(GLOB scene_test_sources CONFIGURE_DEPENDS tests/*.cpp)
add_executable(scene_tests ${scene_test_sources})
target_link_libraries(scene_tests PRIVATE korvex_scene_sim GTest::gtest_main)
gtest_discover_tests(scene_tests DISCOVERY_MODE PRE_TEST)

# The live desktop: Win32 itself behind the seam.
add_library(korvex_platform_win32 STATIC
  platform/FileOperations.cpp
  platform/RegionOperations.cpp
  platform/win32/Win32Pointer.cpp
  platform/win32/Win32Regions.cpp
  platform/win32/Win32Screen.cpp
  platform/win32/Win32Sound.cpp)
target_link_libraries(korvex_platform_win32 PUBLIC korvex_platform_common user32 winmm)

# The toy, a GUI program (no console window of its own).
add_executable(korvex WIN32
  shell/win32/DrawFormUnit.cpp
  shell/win32/ExitGuards.cpp
  shell/win32/FatalError.cpp
  shell/win32/GdiCanvas.cpp
  shell/win32/Korvex.cpp
  shell/win32/startformunit.cpp)
target_link_libraries(korvex PRIVATE korvex_scene korvex_platform_win32)

# What the end-to-end test asks Windows about the pointer.
add_executable(pointer_probe tests/win32/PointerProbe.cpp)
