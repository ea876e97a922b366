#pragma once
// PopUpParam: one value of the ordered parameter list a pop-up is opened with:
// an enumeration value, a boolean, a 64-bit integer, a text or a colour. Each
// pop-up reads its parameters by position; a value of another kind than asked
// for reads as the fallback.
//
//   manager.OpenPopUp(EPopUp::Shop, {EShopTab::Heart});
//   EShopTab tab = params.size() > 0 ? params[0].As(EShopTab::Heart) : ...;

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Math.h"

class PopUpParam {
 public:
  template <typename E>
  requires std::is_enum_v<E> PopUpParam(E value)
      : value_(Enum{TypeTag<E>(), static_cast<int64_t>(value)}) {}  // NOLINT: a list of values
  PopUpParam(bool value) : value_(value) {}                         // NOLINT
  PopUpParam(int64_t value) : value_(value) {}                      // NOLINT
  PopUpParam(int value) : value_(static_cast<int64_t>(value)) {}    // NOLINT
  PopUpParam(std::string value) : value_(std::move(value)) {}       // NOLINT
  PopUpParam(const char* value) : value_(std::string(value)) {}     // NOLINT
  PopUpParam(engine::Color value) : value_(value) {}                // NOLINT

  template <typename E>
  requires std::is_enum_v<E>
  bool Is() const {
    const Enum* e = std::get_if<Enum>(&value_);
    return e && e->type == TypeTag<E>();
  }
  template <typename E>
  requires std::is_enum_v<E> E As(E fallback)
  const { return Is<E>() ? static_cast<E>(std::get<Enum>(value_).value) : fallback; }
  bool AsBool(bool fallback = false) const { return Get<bool>(fallback); }
  int64_t AsInt(int64_t fallback = 0) const { return Get<int64_t>(fallback); }
  std::string AsText(const std::string& fallback = {}) const { return Get<std::string>(fallback); }
  engine::Color AsColor(engine::Color fallback = engine::Color::White()) const { return Get<engine::Color>(fallback); }

 private:
  using Tag = const void*;
  template <typename E>
  static Tag TypeTag() {
    static const char tag = 0;
    return &tag;
  }
  struct Enum {
    Tag type;
    int64_t value;
  };
  template <typename T>
  T Get(const T& fallback) const {
    const T* v = std::get_if<T>(&value_);
    return v ? *v : fallback;
  }
  std::variant<Enum, bool, int64_t, std::string, engine::Color> value_;
};

using PopUpParams = std::vector<PopUpParam>;
