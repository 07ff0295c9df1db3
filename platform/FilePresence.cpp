#include "platform/FilePresence.h"

#include <filesystem>
#include <system_error>

namespace platform {

bool FileIsPresent(const char* fileName) {
  if (fileName == nullptr) return false;
  std::error_code error;
  const auto status = std::filesystem::status(fileName, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace platform
