#pragma once
// MonoSingleton<T>: a scene object with one registered instance per type.
//
//   class GameManager : public MonoSingleton<GameManager> {
//     void Init() override;  // runs when the registered instance is created
//   };
//   GameManager::instance().Foo();
//
// instance() registers an existing T found in the running scene, or creates an
// object named "Singleton of <TypeName()>" under the scene root. TypeName() is
// the demangled plain class name; a derived class may hide it with its own
// static TypeName(). Awake is taken by the registration: derived classes put
// their set-up in Init(). A derived OnQuit must call MonoSingleton<T>::OnQuit().

#include <memory>
#include <string>

#include "core/GameDefine.h"
#include "core/TypeName.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

template <typename T>
class MonoSingleton : public engine::SceneObject {
 public:
  // The one T; found in the scene or created when none is registered.
  static T& instance() {
    if (!m_Instance) {
      if (T* found = engine::Engine::Get().template FindObjectOfType<T>()) {
        m_Instance = found;
      } else {
        auto created = std::make_unique<T>();
        created->SetName("Singleton of " + T::TypeName());
        T* raw = created.get();
        engine::Engine::Get().root().Attach(std::move(created));  // Awake registers it
        m_Instance = raw;
      }
    }
    return static_cast<T&>(*m_Instance);
  }
  // An instance is registered.
  static bool IsValid() { return m_Instance != nullptr; }

  static std::string TypeName() { return PlainTypeName(typeid(T)); }

  // Set-up of the registered instance; does nothing unless the derived type supplies it.
  virtual void Init() {}

 protected:
  MonoSingleton() : engine::SceneObject(T::TypeName()) {}
  ~MonoSingleton() override {
    // Destroyed with its scene (or its engine): the next instance() starts afresh.
    if (m_Instance == this) m_Instance = nullptr;
  }

  void Awake() final {
    if (!m_Instance) m_Instance = this;
    if (m_Instance != this) {
      // Init has run on the registered instance already; running it again would
      // reset a live manager, so a duplicate only reports itself.
      GameDefine::Log(EDebugType::Warning, "Duplicate " + T::TypeName() + " ignored: " + name());
      return;
    }
    m_Instance->Init();
  }

  void OnQuit() override { m_Instance = nullptr; }

 private:
  // Held as the base so the destructor can compare it without touching T.
  static inline MonoSingleton* m_Instance = nullptr;
};
