#include "shell/RefusalDialog.h"

#include <unistd.h>

#include <climits>
#include <string_view>

namespace {

constexpr std::string_view kRefusalName = "korvex-refusal";

std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

std::string RefusalProgram(const std::string& korvex) {
  const std::string folder = Folder(korvex);
  // KORVEX_REFUSAL_FOLDER: the installed helper's folder, seen from korvex's.
  for (const std::string& candidate : {folder + "/" KORVEX_REFUSAL_FOLDER "/", folder + "/"}) {
    const std::string program = candidate + std::string(kRefusalName);
    if (access(program.c_str(), X_OK) == 0) return program;
  }
  return {};
}

void ShowRefusal(const std::string& text) {
  // The program's own file, wherever it was started from and by what name:
  // never the PATH, which need not lead back to it.
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return;
  const std::string program = RefusalProgram(std::string(self, static_cast<size_t>(length)));
  if (program.empty()) return;
  std::string name(kRefusalName);
  std::string words = text;
  char* argv[] = {name.data(), words.data(), nullptr};
  execv(program.c_str(), argv);
}
