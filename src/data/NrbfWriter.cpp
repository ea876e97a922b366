/*
 * Builds the stream by appending to one byte buffer, with numbers going out through Byte and text
 * through String. Record methods write a type byte first and then the fields in the order a reader
 * expects, so reordering calls changes the format. Ids come from one counter, which makes the
 * order of NewId calls part of the output. Reset has to come before a stream and PadToBuffer after
 * its last record.
 */
#include "data/NrbfWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>

using nrbf::BinaryType;
using nrbf::RecordType;

void NrbfWriter::Int32(int32_t v) {
  // Lowest byte first, whatever the machine's byte order: 258 goes out as 02 01 00 00. The
  // unsigned copy makes the shift well defined for negative values.
  const auto u = static_cast<uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(u >> shift));
}

void NrbfWriter::Int64(int64_t v) {
  const auto u = static_cast<uint64_t>(v);
  for (int shift = 0; shift < 64; shift += 8) Byte(static_cast<uint8_t>(u >> shift));
}

void NrbfWriter::Primitive(float v) {
  Int32(std::bit_cast<int32_t>(v));
}

void NrbfWriter::String(std::string_view text) {
  // Counts bytes, not characters. Seven bits go out at a time, low ones first, with the top bit
  // meaning more follow: 300 becomes AC 02. The loop body runs at least once, so empty text still
  // writes a 0 length.
  auto length = static_cast<uint32_t>(text.size());
  do {
    uint8_t part = length & 0x7F;
    length >>= 7;
    if (length) part |= 0x80;
    Byte(part);
  } while (length);
  out_.insert(out_.end(), text.begin(), text.end());
}

void NrbfWriter::Header(int32_t rootId) {
  Byte(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
  Int32(rootId);
  Int32(-1);  // header id
  Int32(1);   // major version
  Int32(0);   // minor version
}

void NrbfWriter::Library() {
  Byte(static_cast<uint8_t>(RecordType::BinaryLibrary));
  Int32(NewId());  // always kLibraryId: it follows the root's id
  String(nrbf::kLibraryName);
}

void NrbfWriter::ClassRecord(int32_t id, const nrbf::ClassLayout& layout) {
  auto known = std::find_if(metadataIds_.begin(), metadataIds_.end(),
                            [&](const auto& entry) { return entry.first == layout.name; });
  if (known != metadataIds_.end()) {
    Byte(static_cast<uint8_t>(RecordType::ClassWithId));
    Int32(id);
    Int32(known->second);
    return;
  }
  // For an embedded enumeration value the id is negative, and later records of that class name it
  // by the same negative id.
  metadataIds_.emplace_back(std::string_view(layout.name), id);

  const bool system = layout.library.empty();
  Byte(
      static_cast<uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes));
  Int32(id);
  String(layout.name);
  Int32(static_cast<int32_t>(layout.memberNames.size()));
  for (const auto& name : layout.memberNames) String(name);
  for (const auto& type : layout.memberTypes) Byte(static_cast<uint8_t>(type.type));
  // A second pass, because the format puts all type bytes before the extra details. Types that
  // need no details add nothing here.
  for (const auto& type : layout.memberTypes) {
    switch (type.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        Byte(static_cast<uint8_t>(type.primitive));
        break;
      case BinaryType::SystemClass:
        String(type.className);
        break;
      case BinaryType::Class:
        String(type.className);
        Int32(nrbf::kLibraryId);
        break;
      default:
        break;
    }
  }
  if (!system) Int32(nrbf::kLibraryId);
}

void NrbfWriter::MemberReference(int32_t id) {
  Byte(static_cast<uint8_t>(RecordType::MemberReference));
  Int32(id);
}

void NrbfWriter::Nulls(int32_t count) {
  if (count <= 0) return;
  if (count == 1) {
    Byte(static_cast<uint8_t>(RecordType::ObjectNull));
  } else if (count < 256) {
    // The short form holds its count in one byte, so 255 nulls still fit and 256 take the Int32
    // form.
    Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
    Byte(static_cast<uint8_t>(count));
  } else {
    Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
    Int32(count);
  }
}

void NrbfWriter::Reset() {
  out_.clear();
  nextId_ = 1;
  metadataIds_.clear();
  deferred_.clear();
}

// Entries hold raw pointers into the root's graph, so that graph must stay alive and unchanged
// until this loop ends.
void NrbfWriter::WriteDeferred() {
  // By index: writing an object may defer more, which can move the list.
  for (size_t next = 0; next < deferred_.size(); ++next) {
    const Deferred d = deferred_[next];
    d.write(*this, d.id, d.value, d.room);
  }
  deferred_.clear();
}

void NrbfWriter::PadToBuffer() {
  // 300 bytes are padded to 512, while exactly 256 stay 256.
  size_t capacity = 256;
  while (capacity < out_.size()) capacity *= 2;
  out_.resize(capacity, 0);
}
