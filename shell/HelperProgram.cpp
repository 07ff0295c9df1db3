/*
 * Looks for a helper in two folders worked out from korvex's own path, the installed one first.
 */
#include "shell/HelperProgram.h"

#include <unistd.h>

#include <climits>

namespace {

// "/opt/bin/korvex" gives "/opt/bin"; a path with no slash, the empty one included, gives ".".
std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

std::string HelperProgram(const std::string& korvex, std::string_view name) {
  const std::string folder = Folder(korvex);
  // KORVEX_HELPER_FOLDER: the installed helpers' folder, seen from korvex's.
  for (const std::string& candidate : {folder + "/" KORVEX_HELPER_FOLDER "/", folder + "/"}) {
    const std::string program = candidate + std::string(name);
    if (access(program.c_str(), X_OK) == 0) return program;
  }
  return {};
}

std::string OwnFile() {
  char self[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  return length > 0 ? std::string(self, static_cast<size_t>(length)) : std::string();
}
