#pragma once
// How a C++ type appears in the stream: the writer and the reader both ask
// these traits, so a record's class name, member names and member types are
// stated once (in RecordSchema.h).
//
//   NrbfRecord<T>   a saved record: kName and Fields(visitor, record), the
//                   members in declaration order
//   NrbfEnum<E>     an enumeration written as .NET writes enum members: an
//                   object of class "SolitaireIsle.<kName>" with one Int32 "value__"
//   std::vector<T>  written as System.Collections.Generic.List`1 with _items, _size, _version
//   bool, int32_t, int64_t, uint64_t, float: typed primitives

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/EnumNames.h"
#include "data/NrbfFormat.h"

namespace nrbf {

template <typename T>
struct NrbfRecord;
template <typename E>
struct NrbfEnum;

template <typename T>
concept Record = requires {
  NrbfRecord<T>::kName;
};
template <typename E>
concept Enum = std::is_enum_v<E> && requires {
  NrbfEnum<E>::kName;
};

template <typename T>
struct PrimitiveOf {
  static constexpr PrimitiveType value = PrimitiveType::None;
};
template <>
struct PrimitiveOf<bool> {
  static constexpr PrimitiveType value = PrimitiveType::Boolean;
};
template <>
struct PrimitiveOf<int32_t> {
  static constexpr PrimitiveType value = PrimitiveType::Int32;
};
template <>
struct PrimitiveOf<int64_t> {
  static constexpr PrimitiveType value = PrimitiveType::Int64;
};
template <>
struct PrimitiveOf<uint64_t> {
  static constexpr PrimitiveType value = PrimitiveType::UInt64;
};
template <>
struct PrimitiveOf<float> {
  static constexpr PrimitiveType value = PrimitiveType::Single;
};

template <typename T>
concept Primitive = PrimitiveOf<T>::value != PrimitiveType::None;

template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<std::vector<T>> : std::true_type {
  using Element = T;
};
template <typename T>
concept List = IsList<T>::value;

// A list element the stream can hold: Int32, a record or an enumeration.
template <typename T>
concept Element = std::same_as<T, int32_t> || Record<T> || Enum<T>;

// The .NET name of a system primitive ("System.Int64").
std::string_view SystemTypeName(PrimitiveType type);

// "SolitaireIsle.<name>" for records and enumerations (built once: a save writes it often).
template <typename T>
const std::string& UserClassName() {
  static const std::string name = [] {
    if constexpr (Record<T>)
      return std::string(kNamespace) + "." + std::string(NrbfRecord<T>::kName);
    else
      return std::string(kNamespace) + "." + std::string(NrbfEnum<T>::kName);
  }();
  return name;
}

// The assembly-qualified name a generic argument carries.
template <Element T>
std::string QualifiedName() {
  if constexpr (std::same_as<T, int32_t>)
    return std::string(SystemTypeName(PrimitiveType::Int32)) + ", " + std::string(kSystemLibraryName);
  else
    return UserClassName<T>() + ", " + std::string(kLibraryName);
}

template <Element T>
std::string ListClassName() {
  return "System.Collections.Generic.List`1[[" + QualifiedName<T>() + "]]";
}

// The type of a member holding a T.
template <typename T>
MemberType MemberTypeOf() {
  if constexpr (Primitive<T>) {
    return {BinaryType::Primitive, PrimitiveOf<T>::value, {}, {}};
  } else if constexpr (Record<T> || Enum<T>) {
    return {BinaryType::Class, PrimitiveType::None, UserClassName<T>(), std::string(kLibraryName)};
  } else {
    static_assert(List<T>, "a member is a primitive, a record, an enumeration or a list");
    return {BinaryType::SystemClass, PrimitiveType::None, ListClassName<typename IsList<T>::Element>(), {}};
  }
}

// The type of List<T>._items, an array of T.
template <Element T>
MemberType ItemsTypeOf() {
  if constexpr (std::same_as<T, int32_t>)
    return {BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, {}};
  else
    return {BinaryType::Class, PrimitiveType::None, UserClassName<T>() + "[]", std::string(kLibraryName)};
}

// Collects member names and types from a record's Fields.
struct LayoutCollector {
  ClassLayout layout;
  template <typename T>
  void operator()(std::string_view name, const T&, int32_t /*room*/ = 0) {
    layout.memberNames.emplace_back(name);
    layout.memberTypes.push_back(MemberTypeOf<T>());
  }
};

// The class record layout of a record type (built once).
template <Record T>
const ClassLayout& LayoutOf() {
  static const ClassLayout layout = [] {
    LayoutCollector collector;
    const T sample{};
    NrbfRecord<T>::Fields(collector, sample);
    collector.layout.name = UserClassName<T>();
    collector.layout.library = std::string(kLibraryName);
    return collector.layout;
  }();
  return layout;
}

template <Enum E>
const ClassLayout& LayoutOf() {
  static const ClassLayout layout{UserClassName<E>(),
                                  std::string(kLibraryName),
                                  {"value__"},
                                  {{BinaryType::Primitive, PrimitiveType::Int32, {}, {}}}};
  return layout;
}

template <Element T>
const ClassLayout& ListLayoutOf() {
  static const ClassLayout layout{ListClassName<T>(),
                                  {},
                                  {"_items", "_size", "_version"},
                                  {ItemsTypeOf<T>(),
                                   {BinaryType::Primitive, PrimitiveType::Int32, {}, {}},
                                   {BinaryType::Primitive, PrimitiveType::Int32, {}, {}}}};
  return layout;
}

// A primitive at the root is boxed: the system class of its type with one member "m_value".
template <Primitive T>
const ClassLayout& BoxedLayoutOf() {
  static const ClassLayout layout{std::string(SystemTypeName(PrimitiveOf<T>::value)),
                                  {},
                                  {"m_value"},
                                  {{BinaryType::Primitive, PrimitiveOf<T>::value, {}, {}}}};
  return layout;
}

// An enumeration value the game defines.
template <Enum E>
bool IsDefined(E value) {
  return !EnumName(value).empty();
}

// How a stored enumeration value the game does not define is read.
enum class UnknownValue {
  Refuse,      // the record cannot be read: the value is what the record is about
  KeepAsRead,  // the value itself: the game has a rule for values it does not know
  FallBack,    // the member keeps its initial value; in a list, the element is left out
};
template <Enum E>
struct UnknownValueOf {
  static constexpr UnknownValue value = UnknownValue::FallBack;
};

// The capacity .NET's List<T> has after growing from `room` to hold `size`
// elements one by one: the length of the _items array it writes.
int32_t ListCapacity(size_t size, int32_t room);

}  // namespace nrbf
