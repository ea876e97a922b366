#pragma once
// Singleton<T>: a plain object with one instance, created with its default
// constructor on first use and kept for the whole run.
//
//   class ResourcesManager : public Singleton<ResourcesManager> { ... };
//   ResourcesManager::instance().GetCardPrefab();

#include <memory>

template <typename T>
class Singleton {
 public:
  // The one T, created on first use.
  static T& instance() {
    if (!m_Instance) m_Instance.reset(new T());
    return *m_Instance;
  }
  // An instance exists.
  static bool IsValid() { return m_Instance != nullptr; }
  // Drops the instance so that the next use creates a fresh one (tests only).
  static void ResetForTests() { m_Instance.reset(); }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static inline std::unique_ptr<T> m_Instance;
};
