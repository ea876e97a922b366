#pragma once
// Names of enumeration values as text. Templates, sprites and sounds are named
// after enumeration values, so every shared enumeration carries a table of
// {value, name} pairs in an EnumTraits specialisation next to its definition.
//
//   EnumName(EFx::Click)              -> "Click"
//   EnumFromName<ECurrency>("Heart")  -> ECurrency::Heart
//   for (auto& e : EnumEntries<ECardBack>()) ...

#include <optional>
#include <span>
#include <string_view>

template <typename E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// Specialised for each enumeration with `static constexpr EnumEntry<E> entries[]`, in value order.
template <typename E>
struct EnumTraits;

template <typename E>
concept NamedEnum = requires {
  EnumTraits<E>::entries;
};

// Every named value of E, in value order.
template <NamedEnum E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
  return EnumTraits<E>::entries;
}

// The name of a value; empty for a value that has no name.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  for (const auto& e : EnumTraits<E>::entries)
    if (e.value == value) return e.name;
  return {};
}

// The value with exactly this name, or none.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& e : EnumTraits<E>::entries)
    if (e.name == name) return e.value;
  return std::nullopt;
}
