// Prints what Windows reads from an exe's resources, for the end-to-end
// test: "version V icon N", the version string of its version resource and
// how many images its KORVEX icon holds (0: none).
#include <windows.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(argv[1], &ignored);
  std::vector<char> info(size);
  char* version = nullptr;
  UINT length = 0;
  if (size == 0 || !::GetFileVersionInfoA(argv[1], 0, size, info.data()) ||
      !::VerQueryValueA(info.data(), "\\StringFileInfo\\040904B0\\ProductVersion", reinterpret_cast<void**>(&version),
                        &length)) {
    return 1;
  }
  const HMODULE exe = ::LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (exe == nullptr) return 1;
  // An icon group starts with three 16-bit words: reserved, type, image count.
  int images = 0;
  if (const HRSRC group = ::FindResourceA(exe, "KORVEX", MAKEINTRESOURCEA(14))) {
    const auto* words = static_cast<const WORD*>(::LockResource(::LoadResource(exe, group)));
    if (words != nullptr) images = words[2];
  }
  std::printf("version %s icon %d\n", version, images);
  return 0;
}
