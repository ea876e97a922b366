#pragma once
// A small MS-NRBF decoder for the tests, written from the format's
// documentation and independent of the game's reader: it decodes a stream into
// JSON so tests can check what a standard decoder sees.
//
//   class   {"class": name, "library": name or "", "id": n,
//            "members": [{"name", "type", "value"}...]}
//   array   {"array": element type, "id": n, "items": [...]}
//   values  numbers / booleans; null for a null; references are resolved.
// Types read like "Primitive:Int32", "Class:SolitaireIsle.ELand",
// "SystemClass:System.Collections.Generic.List`1[[...]]", "PrimitiveArray:Int32".
// Malformed input throws std::runtime_error.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace nrbftest {

struct Decoded {
  nlohmann::json root;
  size_t messageEnd = 0;             // offset just past the MessageEnd record
  std::vector<int32_t> recordTypes;  // top-level and nested record types, in stream order
};

Decoded Decode(const std::vector<uint8_t>& bytes);

// The {"name", "type"} pairs of a decoded class, in order.
std::vector<std::pair<std::string, std::string>> MemberList(const nlohmann::json& object);
// The value of a decoded class's member.
const nlohmann::json& MemberValue(const nlohmann::json& object, const std::string& name);

}  // namespace nrbftest
