// Creating the folders of the data tree that the stages write into.
#include <filesystem>
#include <stdexcept>

#include "Stages.h"

namespace assetgen {

std::string EnsureFolder(const std::string& dataDir, const std::string& sub) {
  const std::filesystem::path path = std::filesystem::path(dataDir) / sub;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) throw std::runtime_error("cannot create " + path.string() + ": " + ec.message());
  return path.string();
}

}  // namespace assetgen
