#pragma once
// NrbfWriter: writes one object graph as an MS-NRBF stream the way .NET's
// binary formatter writes the equivalent classes: header, the library record,
// the root object, then every referenced object in the order it was first
// referenced (records and lists are references; enumeration values are
// embedded objects with negative ids), message end. A class's metadata is
// written with its first object; later objects of the class name it by id.
// The stream is zero-padded to the end of its growable buffer (256 bytes,
// doubled as needed), as a memory stream's whole buffer would be.
//
// A writer kept from one save to the next reuses its buffers: once they have
// grown to the largest record, writing allocates nothing.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "data/NrbfFormat.h"
#include "data/NrbfSchema.h"

class NrbfWriter {
 public:
  // The padded stream of `root`: a record, a list of records or a primitive.
  template <typename T>
  static std::vector<uint8_t> Write(const T& root) {
    NrbfWriter w;
    w.Stream(root);
    return std::move(w.out_);
  }

  // The same stream in this writer's buffer, valid until its next use.
  template <typename T>
  std::span<const uint8_t> Stream(const T& root) {
    Reset();
    const int32_t rootId = NewId();
    Header(rootId);
    if constexpr (!nrbf::Primitive<T>) Library();
    Root(rootId, root);
    WriteDeferred();
    Byte(static_cast<uint8_t>(nrbf::RecordType::MessageEnd));
    PadToBuffer();
    return out_;
  }

 private:
  // Writes a deferred object: the value behind `value` with the id its reference named.
  using DeferredWrite = void (*)(NrbfWriter& w, int32_t id, const void* value, int32_t room);
  struct Deferred {
    int32_t id;
    int32_t room;
    const void* value;
    DeferredWrite write;
  };

  void Reset();

  // --- bytes and records (NrbfWriter.cpp) ---------------------------------------
  void Byte(uint8_t v) { out_.push_back(v); }
  void Int32(int32_t v);
  void Int64(int64_t v);
  void String(std::string_view text);  // LengthPrefixedString: 7-bit encoded length, UTF-8
  void Primitive(bool v) { Byte(v ? 1 : 0); }
  void Primitive(int32_t v) { Int32(v); }
  void Primitive(int64_t v) { Int64(v); }
  void Primitive(uint64_t v) { Int64(static_cast<int64_t>(v)); }
  void Primitive(float v);
  void Header(int32_t rootId);
  void Library();
  // The class record of an object: full metadata the first time, ClassWithId after.
  void ClassRecord(int32_t id, const nrbf::ClassLayout& layout);
  void MemberReference(int32_t id);
  void Nulls(int32_t count);
  void PadToBuffer();
  int32_t NewId() { return nextId_++; }
  void WriteDeferred();

  // --- the object graph --------------------------------------------------------------
  template <typename T>
  void Root(int32_t id, const T& root) {
    if constexpr (nrbf::Record<T>) {
      Object(id, root);
    } else if constexpr (nrbf::List<T>) {
      ListObject(id, root, 0);
    } else {
      static_assert(nrbf::Primitive<T>, "a root is a record, a list or a primitive");
      ClassRecord(id, nrbf::BoxedLayoutOf<T>());
      Primitive(root);
    }
  }

  template <nrbf::Record R>
  void Object(int32_t id, const R& record) {
    ClassRecord(id, nrbf::LayoutOf<R>());
    auto member = [&](std::string_view, const auto& value, int32_t room = 0) { MemberValue(value, room); };
    nrbf::NrbfRecord<R>::Fields(member, record);
  }

  template <typename T>
  void MemberValue(const T& value, int32_t room) {
    if constexpr (nrbf::Primitive<T>) {
      Primitive(value);
    } else if constexpr (nrbf::Enum<T>) {
      EnumObject(value);
    } else if constexpr (nrbf::Record<T>) {
      Defer(&value, room, [](NrbfWriter& w, int32_t id, const void* v, int32_t) { w.Object(id, *static_cast<const T*>(v)); });
    } else {
      Defer(&value, room,
            [](NrbfWriter& w, int32_t id, const void* v, int32_t r) { w.ListObject(id, *static_cast<const T*>(v), r); });
    }
  }

  // A referenced object: a reference now, the object once the current ones are written.
  void Defer(const void* value, int32_t room, DeferredWrite write) {
    const int32_t id = NewId();
    MemberReference(id);
    deferred_.push_back({id, room, value, write});
  }

  template <nrbf::Enum E>
  void EnumObject(E value) {
    ClassRecord(-NewId(), nrbf::LayoutOf<E>());  // embedded value: a negative id, never referenced
    Int32(static_cast<int32_t>(value));
  }

  template <nrbf::Element T>
  void ListObject(int32_t id, const std::vector<T>& list, int32_t room) {
    ClassRecord(id, nrbf::ListLayoutOf<T>());
    Defer(&list, room, [](NrbfWriter& w, int32_t itemsId, const void* l, int32_t r) {
      w.Items(itemsId, *static_cast<const std::vector<T>*>(l), r);
    });
    Int32(static_cast<int32_t>(list.size()));  // _size
    Int32(static_cast<int32_t>(list.size()));  // _version: as if filled by one Add per element
  }

  // List<T>._items: the elements, then the unused capacity (nulls, or zeros of a value type).
  template <nrbf::Element T>
  void Items(int32_t id, const std::vector<T>& list, int32_t room) {
    const int32_t capacity = nrbf::ListCapacity(list.size(), room);
    const int32_t unused = capacity - static_cast<int32_t>(list.size());
    if constexpr (std::same_as<T, int32_t>) {
      Byte(static_cast<uint8_t>(nrbf::RecordType::ArraySinglePrimitive));
      Int32(id);
      Int32(capacity);
      Byte(static_cast<uint8_t>(nrbf::PrimitiveType::Int32));
      for (int32_t v : list) Int32(v);
      for (int32_t i = 0; i < unused; ++i) Int32(0);
    } else {
      Byte(static_cast<uint8_t>(nrbf::RecordType::BinaryArray));
      Int32(id);
      Byte(static_cast<uint8_t>(nrbf::BinaryArrayType::Single));
      Int32(1);  // rank
      Int32(capacity);
      Byte(static_cast<uint8_t>(nrbf::BinaryType::Class));
      String(nrbf::UserClassName<T>());
      Int32(nrbf::kLibraryId);
      for (const T& element : list) MemberValue(element, 0);
      if constexpr (nrbf::Enum<T>) {
        for (int32_t i = 0; i < unused; ++i) EnumObject(T{});
      } else {
        Nulls(unused);
      }
    }
  }

  std::vector<uint8_t> out_;
  int32_t nextId_ = 1;
  // Class name (the layout's own, which lives as long as the program) → id of
  // the object whose record carried the class's metadata.
  std::vector<std::pair<std::string_view, int32_t>> metadataIds_;
  // Written first in, first out: objects referenced while writing one go after the rest.
  std::vector<Deferred> deferred_;
};
