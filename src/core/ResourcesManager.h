#pragma once
// ResourcesManager: turns a resource folder and a name ("Prefabs/Fx" + "Click")
// into a template. Templates are builders registered with the engine (each in
// the file of the class it builds) or data files under assets/.
//
//   auto fx = ResourcesManager::instance().GetFxPrefab<Effect>(EFx::Click);
//   if (fx) Effect* e = fx.Instantiate(parent);
//   auto table = ResourcesManager::instance().LoadObject<TextAsset>("Data", "CatTable");
//   if (table) Parse(table->text);
//
// A missing template logs "Load Error (<folder>/<name>)" and yields none.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/GameDefine.h"
#include "core/Singleton.h"
#include "core/TypeName.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

// The text of a data file.
struct TextAsset {
  std::string text;
};

namespace resources_detail {
void LogLoadError(std::string_view path);
}

// A found template: its path, and a way to build instances of it. Empty when
// nothing was found. Holds no engine pointer, so it may be kept across frames.
template <typename T>
class Template {
 public:
  Template() = default;
  explicit Template(std::string path) : path_(std::move(path)) {}

  explicit operator bool() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

  // Builds a fresh instance and attaches it under `parent` (the scene root when
  // null). Null, with an error logged, when the built object is not a T.
  T* Instantiate(engine::SceneObject* parent = nullptr) const {
    if (path_.empty()) return nullptr;
    engine::Engine& engine = engine::Engine::Get();
    std::unique_ptr<engine::SceneObject> built = engine.templates().Instantiate(path_);
    if (!built) {
      resources_detail::LogLoadError(path_);
      return nullptr;
    }
    T* typed = dynamic_cast<T*>(built.get());
    if (!typed) {
      GameDefine::Log(EDebugType::Error, "Template " + path_ + " is not a " + PlainTypeName(typeid(T)));
      return nullptr;
    }
    (parent ? parent : &engine.root())->Attach(std::move(built));
    return typed;
  }

 private:
  std::string path_;
};

// What LoadObject<T> yields: the text for a TextAsset, a Template<T> for scene objects.
template <typename T>
using Loaded = std::conditional_t<std::is_same_v<T, TextAsset>, std::optional<TextAsset>, Template<T>>;

class ResourcesManager : public Singleton<ResourcesManager> {
 public:
  template <typename T = engine::SceneObject>
  Template<T> GetCardPrefab() const {
    return LoadObject<T>("Prefabs/Card", "Card");
  }
  template <typename T = engine::SceneObject>
  Template<T> GetCatPrefab() const {
    return LoadObject<T>("Prefabs/Cat", "cat");
  }
  template <typename T = engine::SceneObject>
  Template<T> GetFxPrefab(EFx fx) const {
    return LoadObject<T>("Prefabs/Fx", EnumName(fx));
  }
  template <typename T = engine::SceneObject>
  Template<T> GetPopUpPrefab(EPopUp popUp) const {
    return LoadObject<T>("Prefabs/PopUp", EnumName(popUp));
  }
  template <typename T = engine::SceneObject>
  Template<T> GetCardTabloPrefab(ECardTablo tablo) const {
    return LoadObject<T>("Prefabs/Tablo", EnumName(tablo));
  }
  template <typename T = engine::SceneObject>
  Template<T> GetSpritePack(std::string_view pack) const {
    return LoadObject<T>("Prefabs/SpritePack", pack);
  }

  // The template "<folder>/<name>" of type T, or none (logged).
  template <typename T>
  Loaded<T> LoadObject(std::string_view folder, std::string_view name) const {
    std::string path = JoinPath(folder, name);
    const engine::TemplateRegistry& templates = engine::Engine::Get().templates();
    if constexpr (std::is_same_v<T, TextAsset>) {
      if (std::optional<std::string> text = templates.ReadDataFile(path)) return TextAsset{std::move(*text)};
    } else {
      static_assert(std::is_base_of_v<engine::SceneObject, T>, "templates build scene objects");
      if (templates.Has(path)) return Template<T>(std::move(path));
    }
    resources_detail::LogLoadError(path);
    return {};
  }

 private:
  friend class Singleton<ResourcesManager>;
  ResourcesManager() = default;

  static std::string JoinPath(std::string_view folder, std::string_view name);
};
