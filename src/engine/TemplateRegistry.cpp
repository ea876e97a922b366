/*
 * Maps resource paths to builder functions for object trees and reads text files below the assets
 * directory. Instantiate runs the builder on each call and hands the resulting tree to the caller.
 */
#include "engine/TemplateRegistry.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/SceneObject.h"

namespace engine {

void TemplateRegistry::Register(std::string path, TemplateBuilder builder) {
  // Registering a path again replaces its earlier builder.
  builders_[std::move(path)] = std::move(builder);
}

bool TemplateRegistry::Has(std::string_view path) const {
  return builders_.count(std::string(path)) > 0;
}

std::unique_ptr<SceneObject> TemplateRegistry::Instantiate(std::string_view path) const {
  auto it = builders_.find(std::string(path));
  // Calling an empty std::function would throw, so it counts as unknown.
  if (it == builders_.end() || !it->second) return nullptr;
  return it->second();
}

namespace {
std::optional<std::string> ReadWholeFile(const std::filesystem::path& p) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

std::optional<std::string> TemplateRegistry::ReadDataFile(std::string_view path) const {
  namespace fs = std::filesystem;
  if (assetsDir_.empty() || path.empty()) return std::nullopt;
  const fs::path base = fs::weakly_canonical(fs::path(assetsDir_));
  const fs::path wanted = fs::weakly_canonical(base / fs::path(path));
  // Resource names come from data; they never reach outside assets/.
  const auto rel = wanted.lexically_relative(base);
  // A path of "../x" stays "../x" relative to the base, so its first component gives it away.
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  for (const char* ext : {".json", ".txt", ""}) {
    fs::path candidate = wanted;
    // Appends rather than replacing an extension: "a.b" tries "a.b.json" first.
    candidate += ext;
    if (auto text = ReadWholeFile(candidate)) return text;
  }
  return std::nullopt;
}

}  // namespace engine
