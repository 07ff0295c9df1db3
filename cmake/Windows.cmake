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
  platform/win32/Win32EscapeKey.cpp
  platform/win32/Win32Pointer.cpp
  platform/win32/Win32Regions.cpp
  platform/win32/Win32Screen.cpp
  platform/win32/Win32Sound.cpp)
target_link_libraries(korvex_platform_win32 PUBLIC korvex_platform_common user32 winmm)

# The icon and the version, compiled in by windres.
enable_language(RC)
set(KORVEX_ICON ${CMAKE_CURRENT_SOURCE_DIR}/data/korvex.ico)
configure_file(shell/win32/korvex.rc.in ${CMAKE_BINARY_DIR}/generated/korvex.rc @ONLY)

# The toy, a GUI program (no console window of its own).
add_executable(korvex WIN32
  ${CMAKE_BINARY_DIR}/generated/korvex.rc
  shell/EscapeHold.cpp
  shell/win32/DrawFormUnit.cpp
  shell/win32/ExitGuards.cpp
  shell/win32/FatalError.cpp
  shell/win32/GdiCanvas.cpp
  shell/win32/Korvex.cpp
  shell/win32/startformunit.cpp)
target_link_libraries(korvex PRIVATE korvex_scene korvex_platform_win32)
set_property(SOURCE ${CMAKE_BINARY_DIR}/generated/korvex.rc APPEND PROPERTY OBJECT_DEPENDS ${KORVEX_ICON})

# What a Windows user downloads: korvex-<version>-win64.zip (win32 for the
# 32-bit build), with the exe, a short README and the licence in a folder.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(KORVEX_ZIP_NAME korvex-${PROJECT_VERSION}-win64)
else()
  set(KORVEX_ZIP_NAME korvex-${PROJECT_VERSION}-win32)
endif()
set(zip_dir ${CMAKE_BINARY_DIR}/zip/${KORVEX_ZIP_NAME})
configure_file(data/README-windows.txt ${zip_dir}/README.txt @ONLY)
configure_file(LICENSE ${zip_dir}/LICENSE.txt COPYONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${KORVEX_ZIP_NAME}.zip
                   COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:korvex> ${zip_dir}/korvex.exe
                   COMMAND ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${KORVEX_ZIP_NAME}.zip --format=zip
                           ${KORVEX_ZIP_NAME}
                   WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/zip
                   DEPENDS korvex $<TARGET_FILE:korvex> ${zip_dir}/README.txt ${zip_dir}/LICENSE.txt)
add_custom_target(korvex_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/${KORVEX_ZIP_NAME}.zip)

# What the end-to-end test asks Windows about the pointer.
add_executable(pointer_probe tests/win32/PointerProbe.cpp)
# What it asks Windows about korvex.exe's resources.
add_executable(resource_probe tests/win32/ResourceProbe.cpp)
target_link_libraries(resource_probe PRIVATE version)
