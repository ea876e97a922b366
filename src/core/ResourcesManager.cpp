/*
 * Builds the "folder/name" paths that templates are looked up by and logs a failed load with its
 * path.
 */
#include "core/ResourcesManager.h"

#include <fmt/format.h>

namespace resources_detail {

void LogLoadError(std::string_view path) {
  GameDefine::Log(EDebugType::Error, fmt::format("Load Error ({0})", path));
}

}  // namespace resources_detail

std::string ResourcesManager::JoinPath(std::string_view folder, std::string_view name) {
  return fmt::format("{0}/{1}", folder, name);
}
