/*
 * Turns a byte stream into a flat table of objects, then answers what the header's binding
 * templates ask about that table. Parse takes the top-level records; class and array readers
 * recurse through ReadValueRecord for what they contain, and finished objects land in objects_,
 * with ids_ mapping stream ids to indexes. The byte readers share the cursor pos_ and nothing
 * rewinds it, so after a false the tables may be half filled and the reader is of no further use.
 * Claim and IsClass index vectors that Parse sizes as its last step, so binding must follow a
 * successful Parse.
 */
#include "data/NrbfReader.h"

#include <bit>
#include <cmath>

using nrbf::BinaryType;
using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// --- bytes -----------------------------------------------------------------------------

bool NrbfReader::ReadByte(uint8_t& v) {
  if (pos_ >= input_.size()) return false;
  v = input_[pos_++];
  return true;
}

// Assembles little-endian bytes: 2C 01 00 00 gives 0x2C + (0x01 << 8) = 300. A size of 0,
// PrimitiveSize's answer for types without a fixed width, is refused. pos_ never passes the end of
// the input, so the subtraction cannot wrap.
bool NrbfReader::ReadBits(int size, uint64_t& bits) {
  if (size <= 0 || input_.size() - pos_ < static_cast<size_t>(size)) return false;
  bits = 0;
  for (int i = 0; i < size; ++i) bits |= uint64_t{input_[pos_ + static_cast<size_t>(i)]} << (8 * i);
  pos_ += static_cast<size_t>(size);
  return true;
}

bool NrbfReader::ReadInt32(int32_t& v) {
  uint64_t bits = 0;
  if (!ReadBits(4, bits)) return false;
  // Narrowing through uint32_t keeps the bit pattern, so FF FF FF FF becomes -1.
  v = static_cast<int32_t>(static_cast<uint32_t>(bits));
  return true;
}

bool NrbfReader::ReadString(std::string& text) {
  // The length: 7 bits per byte, low groups first, at most five bytes.
  uint32_t length = 0;
  // The top bit of a byte says that another follows: AC 02 gives 0x2C | (2 << 7) = 300.
  for (int i = 0;; ++i) {
    uint8_t part = 0;
    if (i == 5 || !ReadByte(part)) return false;
    // The fifth byte lands at bit 28. Capping it at 7 keeps the length within 31 bits and also
    // refuses a continuation bit.
    if (i == 4 && part > 0x07) return false;
    length |= static_cast<uint32_t>(part & 0x7F) << (7 * i);
    if (!(part & 0x80)) break;
  }
  // Checked before assign, so a large declared length cannot cause an allocation the input does
  // not back.
  if (length > kMaxStringLength || input_.size() - pos_ < length) return false;
  text.assign(reinterpret_cast<const char*>(input_.data() + pos_), length);
  pos_ += length;
  return true;
}

// --- records ---------------------------------------------------------------------------

bool NrbfReader::Reserve(size_t values) {
  // Compared by subtraction because valueCount_ never exceeds kMaxValues, while a sum could
  // overflow. Callers reserve before they resize.
  if (values > kMaxValues - valueCount_) return false;
  valueCount_ += values;
  return true;
}

// Runs once an object's contents are complete, so nested objects get lower indexes than their
// container. Id 0 and repeated ids are refused; negative ids are accepted here, though a
// MemberReference cannot name them.
bool NrbfReader::AddObject(Object object, uint32_t& index) {
  if (object.id == 0 || ids_.count(object.id)) return false;
  index = static_cast<uint32_t>(objects_.size());
  ids_.emplace(object.id, index);
  objects_.push_back(std::move(object));
  return true;
}

bool NrbfReader::ReadLibrary() {
  int32_t id = 0;
  std::string name;
  if (!ReadInt32(id) || !ReadString(name)) return false;
  if (id <= 0 || libraries_.count(id)) return false;
  libraries_.emplace(id, std::move(name));
  return true;
}

// Reads the extra information that follows a type byte, which differs by type: a primitive code, a
// class name, a class name with a library id, or nothing.
bool NrbfReader::ReadMemberType(BinaryType type, MemberType& out) {
  out = MemberType{type, PrimitiveType::None, {}, {}};
  switch (type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: {
      uint8_t primitive = 0;
      if (!ReadByte(primitive)) return false;
      out.primitive = static_cast<PrimitiveType>(primitive);
      // Refusing widthless primitives here means that ReadTypedValue and ReadElements later get a
      // size from 1 to 8.
      return nrbf::PrimitiveSize(out.primitive) > 0;
    }
    case BinaryType::SystemClass:
      return ReadString(out.className);
    case BinaryType::Class: {
      int32_t libraryId = 0;
      if (!ReadString(out.className) || !ReadInt32(libraryId)) return false;
      auto library = libraries_.find(libraryId);
      if (library == libraries_.end()) return false;  // a library must be named before it is used
      out.library = library->second;
      return true;
    }
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
      return true;
  }
  return false;
}

// Obtains a layout, either by reusing an earlier one or by reading a description, then reads one
// value per member in that layout's order.
bool NrbfReader::ReadClass(RecordType type, int depth, uint32_t& index) {
  Object object;
  uint32_t layout = 0;
  if (!ReadInt32(object.id)) return false;
  if (type == RecordType::ClassWithId) {
    int32_t metadataId = 0;
    if (!ReadInt32(metadataId)) return false;
    // Only records that carry a description are entered in layoutOfId_, so naming an object that
    // itself reused a layout fails.
    auto known = layoutOfId_.find(metadataId);
    if (known == layoutOfId_.end()) return false;
    layout = known->second;
  } else {
    nrbf::ClassLayout described;
    int32_t count = 0;
    if (!ReadString(described.name) || !ReadInt32(count)) return false;
    if (count < 0 || count > kMaxMembers) return false;
    described.memberNames.resize(static_cast<size_t>(count));
    described.memberTypes.resize(static_cast<size_t>(count));
    for (auto& name : described.memberNames)
      if (!ReadString(name)) return false;
    // The stream stores members by column: all names, then all type bytes, then the extra
    // information of each type. The type bytes must therefore be held until the last pass.
    std::vector<uint8_t> binaryTypes(static_cast<size_t>(count));
    for (auto& t : binaryTypes)
      if (!ReadByte(t) || t > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return false;
    for (size_t i = 0; i < binaryTypes.size(); ++i)
      if (!ReadMemberType(static_cast<BinaryType>(binaryTypes[i]), described.memberTypes[i])) return false;
    // A system class has no library id, so its library stays empty, as the list and boxed layouts
    // expect.
    if (type == RecordType::ClassWithMembersAndTypes) {
      int32_t libraryId = 0;
      if (!ReadInt32(libraryId)) return false;
      auto library = libraries_.find(libraryId);
      if (library == libraries_.end()) return false;
      described.library = library->second;
    }
    layout = static_cast<uint32_t>(layouts_.size());
    layouts_.push_back(std::move(described));
    // Registered before the members are read, so an object nested inside this one can already
    // reuse the layout.
    if (!layoutOfId_.emplace(object.id, layout).second) return false;
  }
  object.layout = layout;

  const size_t count = layouts_[layout].memberTypes.size();
  if (!Reserve(count)) return false;
  object.values.resize(count);
  for (size_t i = 0; i < count; ++i) {
    // Copied: reading a member may describe further layouts.
    const MemberType memberType = layouts_[layout].memberTypes[i];
    if (!ReadTypedValue(memberType, depth, object.values[i])) return false;
  }
  return AddObject(std::move(object), index);
}

// Primitive elements lie back to back as raw bytes; other elements are each a record, where one
// record may cover several nulls. ReadArray has already limited length to 0 through
// kMaxArrayLength.
bool NrbfReader::ReadElements(Object& array, int32_t length, int depth) {
  const int size = nrbf::PrimitiveSize(array.element.primitive);
  const bool primitive = array.element.type == BinaryType::Primitive;
  // Checks the whole block before allocating: 1,000 Int32 elements need 4,000 bytes left in the
  // input.
  if (primitive && input_.size() - pos_ < static_cast<size_t>(length) * static_cast<size_t>(size)) return false;
  if (!Reserve(static_cast<size_t>(length))) return false;
  array.values.resize(static_cast<size_t>(length));
  for (int32_t i = 0; i < length;) {
    Value& value = array.values[static_cast<size_t>(i)];
    if (primitive) {
      value.kind = Value::Kind::Primitive;
      value.primitive = array.element.primitive;
      if (!ReadBits(size, value.bits)) return false;
      ++i;
      continue;
    }
    int32_t nulls = 0;
    if (!ReadValueRecord(depth, value, &nulls)) return false;
    if (nulls > length - i) return false;  // a run of nulls past the end
    // In an array of 5, a run of 3 nulls at index 2 just fits and moves i to 5. The skipped slots
    // keep their default kind, Null.
    i += nulls > 0 ? nulls : 1;
  }
  return true;
}

bool NrbfReader::ReadArray(RecordType type, int depth, uint32_t& index) {
  Object array;
  array.isArray = true;
  int32_t length = 0;
  if (!ReadInt32(array.id)) return false;
  if (type == RecordType::ArraySinglePrimitive) {
    uint8_t primitive = 0;
    if (!ReadInt32(length) || !ReadByte(primitive)) return false;
    array.element = {BinaryType::Primitive, static_cast<PrimitiveType>(primitive), {}, {}};
    // A size of 0 would make the byte check in ReadElements pass for whatever length is declared.
    if (nrbf::PrimitiveSize(array.element.primitive) == 0) return false;
  } else if (type == RecordType::ArraySingleObject) {
    if (!ReadInt32(length)) return false;
    array.element = {BinaryType::Object, PrimitiveType::None, {}, {}};
  } else {
    uint8_t arrayType = 0, elementType = 0;
    int32_t rank = 0;
    if (!ReadByte(arrayType) || !ReadInt32(rank) || !ReadInt32(length) || !ReadByte(elementType)) return false;
    // Only what a List<T> holds: one dimension, from 0.
    if (arrayType != static_cast<uint8_t>(nrbf::BinaryArrayType::Single) || rank != 1) return false;
    if (elementType > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return false;
    if (!ReadMemberType(static_cast<BinaryType>(elementType), array.element)) return false;
  }
  if (length < 0 || length > kMaxArrayLength) return false;
  if (!ReadElements(array, length, depth)) return false;
  return AddObject(std::move(array), index);
}

bool NrbfReader::ReadObjectRecord(RecordType type, int depth, uint32_t& index) {
  // Each enclosing class or array adds one to depth, and a top-level object starts at 0. This
  // bounds the recursion, and with it the stack use.
  if (depth > kMaxNesting) return false;
  switch (type) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
      return ReadClass(type, depth + 1, index);
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
      return ReadArray(type, depth + 1, index);
    default:
      // Untyped class records, strings, string arrays, remoting calls: never written.
      return false;
  }
}

bool NrbfReader::ReadTypedValue(const MemberType& type, int depth, Value& out) {
  if (type.type == BinaryType::Primitive) {
    out.kind = Value::Kind::Primitive;
    out.primitive = type.primitive;
    return ReadBits(nrbf::PrimitiveSize(type.primitive), out.bits);
  }
  // The null pointer tells ReadValueRecord that a member has one slot, so a run of nulls is
  // refused.
  return ReadValueRecord(depth, out, nullptr);
}

// A value written as a record: a reference, a null (or, inside an array, a run
// of nulls), or an embedded object; libraries may be named on the way.
bool NrbfReader::ReadValueRecord(int depth, Value& out, int32_t* nullRun) {
  // Only a library record repeats the loop, since it yields no value; the other cases return.
  for (;;) {
    uint8_t byte = 0;
    if (!ReadByte(byte)) return false;
    const auto type = static_cast<RecordType>(byte);
    switch (type) {
      case RecordType::BinaryLibrary:
        if (!ReadLibrary()) return false;
        continue;
      case RecordType::MemberReference:
        out.kind = Value::Kind::Reference;
        return ReadInt32(out.target) && out.target > 0;  // only objects with a record of their own
      case RecordType::ObjectNull:
        out.kind = Value::Kind::Null;
        return true;
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple: {
        if (!nullRun) return false;
        int32_t count = 0;
        if (type == RecordType::ObjectNullMultiple256) {
          uint8_t small = 0;
          if (!ReadByte(small)) return false;
          count = small;
        } else if (!ReadInt32(count)) {
          return false;
        }
        // Refusing 0 lets ReadElements take a count of 0 to mean that no run was read.
        if (count <= 0) return false;
        out.kind = Value::Kind::Null;
        *nullRun = count;
        return true;
      }
      default: {
        uint32_t index = 0;
        if (!ReadObjectRecord(type, depth, index)) return false;
        out.kind = Value::Kind::Object;
        out.target = static_cast<int32_t>(index);
        return true;
      }
    }
  }
}

bool NrbfReader::Parse(std::span<const uint8_t> bytes) {
  if (bytes.size() > kMaxInput) return false;
  input_ = bytes;
  pos_ = 0;

  uint8_t type = 0;
  int32_t headerId = 0, major = 0, minor = 0;
  if (!ReadByte(type) || type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) return false;
  if (!ReadInt32(rootId_) || !ReadInt32(headerId) || !ReadInt32(major) || !ReadInt32(minor)) return false;
  if (major != 1 || minor != 0 || rootId_ == 0) return false;

  for (;;) {
    if (!ReadByte(type)) return false;  // the stream ended before MessageEnd
    const auto record = static_cast<RecordType>(type);
    if (record == RecordType::MessageEnd) break;
    if (record == RecordType::BinaryLibrary) {
      if (!ReadLibrary()) return false;
      continue;
    }
    uint32_t index = 0;
    // The index is dropped because top-level objects are found later by id, through ids_.
    if (!ReadObjectRecord(record, 0, index)) return false;
  }
  // Sized only now that both tables are final. Objects no longer move either, so the pointers
  // Claim hands out stay valid.
  claimed_.assign(objects_.size(), false);
  layoutChecked_.assign(layouts_.size(), 0);
  layoutCheckedAs_.assign(layouts_.size(), nullptr);
  return true;
}

// --- binding ------------------------------------------------------------------------------

const NrbfReader::Object* NrbfReader::Claim(const Value& value) {
  // Embedded and referenced objects share the claimed_ flags, so an object embedded in one member
  // and referenced from another fails at the second use. Null and primitive values yield nullptr,
  // so a null where a record, enumeration or list is expected fails the binding.
  uint32_t index = 0;
  if (value.kind == Value::Kind::Object) {
    index = static_cast<uint32_t>(value.target);
  } else if (value.kind == Value::Kind::Reference) {
    auto found = ids_.find(value.target);
    if (found == ids_.end()) return nullptr;  // nothing of that id was read
    index = found->second;
  } else {
    return nullptr;
  }
  if (index >= objects_.size() || claimed_[index]) return nullptr;
  claimed_[index] = true;
  return &objects_[index];
}

// Remembers the last comparison per layout, keyed by the address of the expected layout, which
// works because the schema's layouts are function-local statics. A list of 500 records sharing one
// layout compares the names once. Arrays must be turned away first, as their layout index means
// nothing.
bool NrbfReader::IsClass(const Object& object, const nrbf::ClassLayout& expected) {
  if (object.isArray) return false;
  if (layoutCheckedAs_[object.layout] != &expected) {
    layoutCheckedAs_[object.layout] = &expected;
    layoutChecked_[object.layout] = layouts_[object.layout] == expected ? 1 : -1;
  }
  return layoutChecked_[object.layout] > 0;
}

bool NrbfReader::DecodePrimitive(uint64_t bits, bool& out) {
  // A stored byte other than 0 or 1 is refused, not read as true.
  if (bits > 1) return false;
  out = bits == 1;
  return true;
}

bool NrbfReader::DecodePrimitive(uint64_t bits, int32_t& out) {
  out = static_cast<int32_t>(static_cast<uint32_t>(bits));
  return true;
}

bool NrbfReader::DecodePrimitive(uint64_t bits, int64_t& out) {
  out = static_cast<int64_t>(bits);
  return true;
}

bool NrbfReader::DecodePrimitive(uint64_t bits, uint64_t& out) {
  out = bits;
  return true;
}

bool NrbfReader::DecodePrimitive(uint64_t bits, float& out) {
  // Reinterprets the bits: 0x3F800000 becomes 1.0f. The target is written even when NaN or
  // infinity is then refused; Read binds into a temporary, so its caller never sees that.
  out = std::bit_cast<float>(static_cast<uint32_t>(bits));
  return std::isfinite(out);  // a play time is a finite number of seconds
}
