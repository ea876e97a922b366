#pragma once
// Templates by resource path ("Prefabs/PopUp/Box"): registered C++ builders of
// object trees, and data files under assets/ ("Data/CatTable" → assets/Data/CatTable.json).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class SceneObject;

using TemplateBuilder = std::function<std::unique_ptr<SceneObject>()>;

class TemplateRegistry {
 public:
  void SetAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
  const std::string& assetsDir() const { return assetsDir_; }

  void Register(std::string path, TemplateBuilder builder);
  bool Has(std::string_view path) const;
  // Builds a fresh instance, not yet attached to the scene; null when unknown.
  std::unique_ptr<SceneObject> Instantiate(std::string_view path) const;

  // The text of a data file: assets/<path>.json, else assets/<path>.txt, else
  // assets/<path> exactly. The path must stay inside assets/.
  std::optional<std::string> ReadDataFile(std::string_view path) const;

 private:
  std::string assetsDir_;
  std::unordered_map<std::string, TemplateBuilder> builders_;
};

}  // namespace engine
