#pragma once
// The vocabulary of the MS-NRBF binary object stream (the .NET binary
// formatter's format) as far as the saved records use it, and the two
// descriptions the writer and the reader share: a member's type and a class's
// member layout.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

enum class BinaryArrayType : uint8_t { Single = 0, Jagged = 1, Rectangular = 2 };

// Bytes of a fixed-size primitive; 0 for the ones the stream spells with a
// variable length (Char, Decimal) or that are no value.
int PrimitiveSize(PrimitiveType type);

// Where the records' classes live: one library, one namespace.
inline constexpr std::string_view kNamespace = "SolitaireIsle";
inline constexpr std::string_view kLibraryName = "SolitaireIsle, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kSystemLibraryName =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// The id the writer gives the library record (the root object is 1).
inline constexpr int32_t kLibraryId = 2;

// A member's type as a class record's MemberTypeInfo states it. `className`
// is set for SystemClass and Class, `library` (the library's name) for Class.
struct MemberType {
  BinaryType type = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::None;
  std::string className;
  std::string library;
  bool operator==(const MemberType&) const = default;
};

// A class's name, library (empty for the system library) and members in order.
struct ClassLayout {
  std::string name;
  std::string library;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
  bool operator==(const ClassLayout&) const = default;
};

}  // namespace nrbf
