#pragma once
// NrbfReader: reads the MS-NRBF streams NrbfWriter writes and treats every
// other input as hostile. Reading has two steps:
//  1. Parse: the records up to MessageEnd (whatever follows is ignored) into a
//     table of objects. Every read is bounded by the input; lengths, counts,
//     nesting and the total number of values are limited; a class must be
//     described before it is used; record kinds the writer never writes are refused.
//  2. Bind: from the root, the object graph is matched against the expected
//     C++ type: class and library names, member names, member types and order
//     must be exactly the record's; references resolve only to objects that
//     were read, and each object is used once (so no cycles, no sharing).
//     An enumeration value the game does not define is read as its
//     UnknownValueOf says: refused, kept, or replaced by the member's initial
//     value (a list leaves such an element out), which counts as a repair.
// Any mismatch answers false and leaves the target untouched.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/NrbfFormat.h"
#include "data/NrbfSchema.h"

class NrbfReader {
 public:
  // Limits on hostile input; far above anything the game writes.
  static constexpr size_t kMaxInput = 64u << 20;
  static constexpr uint32_t kMaxStringLength = 4096;
  static constexpr int32_t kMaxMembers = 256;
  static constexpr int32_t kMaxArrayLength = 1 << 20;
  static constexpr size_t kMaxValues = 1u << 20;  // members and elements of all objects together
  static constexpr int kMaxNesting = 16;

  // Reads a whole stream into `out`; false (and `out` untouched) when it does
  // not hold a T. `repaired` tells whether unknown values were replaced.
  template <typename T>
  static bool Read(std::span<const uint8_t> bytes, T& out, bool* repaired = nullptr) {
    NrbfReader reader;
    if (!reader.Parse(bytes)) return false;
    T value{};
    if (!reader.BindRoot(value)) return false;
    out = std::move(value);
    if (repaired) *repaired = reader.repaired_;
    return true;
  }

  // Step 1 alone (tests use it); a reader parses one stream.
  bool Parse(std::span<const uint8_t> bytes);

 private:
  struct Value {
    enum class Kind : uint8_t { Null, Primitive, Reference, Object };
    Kind kind = Kind::Null;
    nrbf::PrimitiveType primitive = nrbf::PrimitiveType::None;
    uint64_t bits = 0;   // a primitive's little-endian bytes
    int32_t target = 0;  // Reference: an object id; Object: an index into objects_
  };
  struct Object {
    int32_t id = 0;
    bool isArray = false;
    uint32_t layout = 0;        // a class: index into layouts_
    nrbf::MemberType element;   // an array: the element type
    std::vector<Value> values;  // members in layout order, or elements
  };

  // --- step 1 (NrbfReader.cpp) ---------------------------------------------------
  bool ReadByte(uint8_t& v);
  bool ReadInt32(int32_t& v);
  bool ReadBits(int size, uint64_t& bits);
  bool ReadString(std::string& text);
  bool ReadLibrary();
  bool ReadMemberType(nrbf::BinaryType type, nrbf::MemberType& out);
  bool ReadClass(nrbf::RecordType type, int depth, uint32_t& index);
  bool ReadArray(nrbf::RecordType type, int depth, uint32_t& index);
  bool ReadObjectRecord(nrbf::RecordType type, int depth, uint32_t& index);
  bool ReadTypedValue(const nrbf::MemberType& type, int depth, Value& out);
  bool ReadValueRecord(int depth, Value& out, int32_t* nullRun);
  bool ReadElements(Object& array, int32_t length, int depth);
  bool AddObject(Object object, uint32_t& index);
  bool Reserve(size_t values);

  // --- step 2 ----------------------------------------------------------------------
  // The object a value designates (embedded or referenced), claimed for one use.
  const Object* Claim(const Value& value);
  bool IsClass(const Object& object, const nrbf::ClassLayout& expected);
  static bool PrimitiveIs(const Value& value, nrbf::PrimitiveType type) {
    return value.kind == Value::Kind::Primitive && value.primitive == type;
  }

  template <typename T>
  bool BindRoot(T& out) {
    auto root = ids_.find(rootId_);
    if (root == ids_.end()) return false;
    const Value reference{Value::Kind::Reference, nrbf::PrimitiveType::None, 0, rootId_};
    if constexpr (nrbf::Primitive<T>) {
      const Object* boxed = Claim(reference);
      if (!boxed || !IsClass(*boxed, nrbf::BoxedLayoutOf<T>())) return false;
      return Bind(boxed->values[0], out);
    } else {
      return Bind(reference, out);
    }
  }

  template <typename T>
  bool Bind(const Value& value, T& out) {
    if constexpr (nrbf::Primitive<T>) {
      if (!PrimitiveIs(value, nrbf::PrimitiveOf<T>::value)) return false;
      return DecodePrimitive(value.bits, out);
    } else if constexpr (nrbf::Enum<T>) {
      const Object* object = Claim(value);
      if (!object || !IsClass(*object, nrbf::LayoutOf<T>())) return false;
      int32_t raw = 0;
      if (!Bind(object->values[0], raw)) return false;
      const T read = static_cast<T>(raw);
      if (nrbf::IsDefined(read)) {
        out = read;
        return true;
      }
      switch (nrbf::UnknownValueOf<T>::value) {
        case nrbf::UnknownValue::Refuse:
          return false;
        case nrbf::UnknownValue::KeepAsRead:
          out = read;
          return true;
        case nrbf::UnknownValue::FallBack:
          repaired_ = true;
          unknownInElement_ = true;
          return true;
      }
      return false;
    } else if constexpr (nrbf::Record<T>) {
      const Object* object = Claim(value);
      if (!object || !IsClass(*object, nrbf::LayoutOf<T>())) return false;
      size_t member = 0;
      bool ok = true;
      auto bindMember = [&](std::string_view, auto& field, int32_t = 0) {
        if (ok) ok = Bind(object->values[member++], field);
      };
      nrbf::NrbfRecord<T>::Fields(bindMember, out);
      return ok;
    } else {
      static_assert(nrbf::List<T>);
      return BindList(value, out);
    }
  }

  template <nrbf::Element T>
  bool BindList(const Value& value, std::vector<T>& out) {
    const Object* list = Claim(value);
    if (!list || !IsClass(*list, nrbf::ListLayoutOf<T>())) return false;
    int32_t size = 0;
    if (!Bind(list->values[1], size)) return false;
    const Object* items = Claim(list->values[0]);
    if (!items || !items->isArray || !ElementIs<T>(items->element)) return false;
    if (size < 0 || static_cast<size_t>(size) > items->values.size()) return false;
    out.clear();
    out.reserve(static_cast<size_t>(size));
    const bool outer = unknownInElement_;
    for (int32_t i = 0; i < size; ++i) {
      T element{};
      unknownInElement_ = false;
      if (!Bind(items->values[static_cast<size_t>(i)], element)) return false;
      // An element the game does not know (an unknown decoration, product or
      // land) is left out rather than read as the initial value.
      if (!unknownInElement_) out.push_back(element);
    }
    unknownInElement_ = outer;
    return true;
  }

  template <nrbf::Element T>
  static bool ElementIs(const nrbf::MemberType& type) {
    if constexpr (std::same_as<T, int32_t>)
      return type.type == nrbf::BinaryType::Primitive && type.primitive == nrbf::PrimitiveType::Int32;
    else
      return type == nrbf::MemberType{nrbf::BinaryType::Class, nrbf::PrimitiveType::None, nrbf::UserClassName<T>(),
                                      std::string(nrbf::kLibraryName)};
  }

  static bool DecodePrimitive(uint64_t bits, bool& out);
  static bool DecodePrimitive(uint64_t bits, int32_t& out);
  static bool DecodePrimitive(uint64_t bits, int64_t& out);
  static bool DecodePrimitive(uint64_t bits, uint64_t& out);
  static bool DecodePrimitive(uint64_t bits, float& out);

  std::span<const uint8_t> input_;
  size_t pos_ = 0;
  int32_t rootId_ = 0;
  size_t valueCount_ = 0;
  std::unordered_map<int32_t, std::string> libraries_;
  std::vector<nrbf::ClassLayout> layouts_;
  std::unordered_map<int32_t, uint32_t> layoutOfId_;  // object id → layout its record described
  std::vector<Object> objects_;
  std::unordered_map<int32_t, uint32_t> ids_;  // object id → index into objects_
  std::vector<bool> claimed_;
  std::vector<int8_t> layoutChecked_;  // per layout: 0 unknown, else the last check's answer
  std::vector<const nrbf::ClassLayout*> layoutCheckedAs_;
  bool repaired_ = false;          // an unknown value was replaced or left out
  bool unknownInElement_ = false;  // … within the list element being read
};
