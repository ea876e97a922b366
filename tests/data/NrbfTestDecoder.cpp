/*
 * Turns an NRBF stream into JSON, so that tests can look at record types, member types and values
 * without the game's own reader. Decode reads the records in order up to MessageEnd and files each
 * object under its id. References are replaced by their objects only after that, as a reference
 * may come before the object it names. Library names and class layouts are also kept by id,
 * because later records refer back to them. Input outside the handled kinds raises an exception.
 * MemberList and MemberValue then pick members out of the resulting JSON.
 */
#include "NrbfTestDecoder.h"

#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

namespace nrbftest {
namespace {

using nlohmann::json;

// Names more codes than Primitive can read, so a layout with a Double can be described, while
// reading its value throws with the name in the message.
const char* PrimitiveName(int code) {
  switch (code) {
    case 1:
      return "Boolean";
    case 2:
      return "Byte";
    case 6:
      return "Double";
    case 7:
      return "Int16";
    case 8:
      return "Int32";
    case 9:
      return "Int64";
    case 10:
      return "SByte";
    case 11:
      return "Single";
    case 14:
      return "UInt16";
    case 15:
      return "UInt32";
    case 16:
      return "UInt64";
    default:
      throw std::runtime_error("unsupported primitive " + std::to_string(code));
  }
}

// The four vectors run in parallel, with one entry for each member. An entry in primitives is 0
// where the member has no primitive code, and library stays empty for system classes.
struct ClassMeta {
  std::string name, library;
  std::vector<std::string> names;
  std::vector<std::string> types;  // "Kind:extra"
  std::vector<int> binaryTypes, primitives;
};

class Decoder {
 public:
  // Keeps a reference to the bytes, not a copy, so they must outlive the decoder.
  explicit Decoder(const std::vector<uint8_t>& b) : b_(b) {}

  Decoded Run() {
    Decoded out;
    if (U8() != 0) throw std::runtime_error("no header");
    const int32_t root = I32();
    // The header's second id is read only to step past it.
    I32();
    if (I32() != 1 || I32() != 0) throw std::runtime_error("bad version");
    for (;;) {
      const int type = U8();
      if (type == 11) {
        out.recordTypes.push_back(type);
        break;
      }
      Record(type, out.recordTypes);
    }
    // The position just after the MessageEnd byte. What follows is never read, so a test can
    // examine the padding from here.
    out.messageEnd = pos_;
    // Has to wait for the end of the loop, when the objects that references name have been stored.
    out.root = Resolve(Object(root), 0);
    return out;
  }

 private:
  uint8_t U8() {
    if (pos_ >= b_.size()) throw std::runtime_error("past the end");
    return b_[pos_++];
  }
  uint64_t Le(int n) {
    uint64_t v = 0;
    // The byte is widened before the shift, as shifts of up to 56 bits would not fit an int. The
    // bytes 01 02 give 0x0201, or 513.
    for (int i = 0; i < n; ++i) v |= uint64_t{U8()} << (8 * i);
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Le(4))); }
  std::string Str() {
    uint32_t len = 0;
    for (int shift = 0;; shift += 7) {
      const uint8_t part = U8();
      // Seven bits a byte, lowest group first: C8 01 gives 72 + 128 = 200.
      len |= uint32_t(part & 0x7F) << shift;
      if (!(part & 0x80)) break;
      // Shift 28 belongs to the fifth byte. If that one still announces another, the length is
      // refused.
      if (shift >= 28) throw std::runtime_error("long length");
    }
    // Compares with what is left instead of adding len to pos_, so a huge length cannot wrap
    // around.
    if (b_.size() - pos_ < len) throw std::runtime_error("string past the end");
    std::string s(reinterpret_cast<const char*>(&b_[pos_]), len);
    pos_ += len;
    return s;
  }
  void Library() {
    const int32_t id = I32();
    libraries_[id] = Str();
  }

  json Primitive(int code) {
    switch (code) {
      case 1:
        return U8() != 0;
      case 2:
        return U8();
      case 8:
        return I32();
      case 9:
        return static_cast<int64_t>(Le(8));
      case 16:
        return Le(8);
      case 11: {
        const auto bits = static_cast<uint32_t>(Le(4));
        float f;
        // Copies the bit pattern; a cast would convert the integer's value instead.
        std::memcpy(&f, &bits, 4);
        return f;
      }
      default:
        throw std::runtime_error(std::string("primitive not handled: ") + PrimitiveName(code));
    }
  }

  ClassMeta Meta(bool withTypes, bool system) {
    ClassMeta m;
    m.name = Str();
    const int32_t count = I32();
    for (int32_t i = 0; i < count; ++i) m.names.push_back(Str());
    if (withTypes) {
      for (int32_t i = 0; i < count; ++i) m.binaryTypes.push_back(U8());
      // A second loop is needed because the stream lists the binary types of all members first and
      // only then the extra data, which some types have and others lack.
      for (int32_t i = 0; i < count; ++i) {
        const int bt = m.binaryTypes[i];
        int prim = 0;
        std::string type;
        switch (bt) {
          case 0:
            prim = U8();
            type = std::string("Primitive:") + PrimitiveName(prim);
            break;
          case 1:
            type = "String";
            break;
          case 2:
            type = "Object";
            break;
          case 3:
            type = "SystemClass:" + Str();
            break;
          case 4: {
            type = "Class:" + Str();
            const int32_t lib = I32();
            if (!libraries_.count(lib)) throw std::runtime_error("unknown library");
            break;
          }
          case 5:
            type = "ObjectArray";
            break;
          case 6:
            type = "StringArray";
            break;
          case 7:
            prim = U8();
            type = std::string("PrimitiveArray:") + PrimitiveName(prim);
            break;
          default:
            throw std::runtime_error("bad binary type");
        }
        m.types.push_back(type);
        m.primitives.push_back(prim);
      }
    }
    // Only classes outside the system library end with a library id. Reading one for a system
    // class would swallow the first four bytes of its values.
    if (!system) {
      const int32_t lib = I32();
      if (!libraries_.count(lib)) throw std::runtime_error("class of an unknown library");
      m.library = libraries_[lib];
    }
    return m;
  }

  json ClassObject(int32_t id, const ClassMeta& m, std::vector<int32_t>& trace) {
    json obj = {{"class", m.name}, {"library", m.library}, {"id", id}, {"members", json::array()}};
    for (size_t i = 0; i < m.names.size(); ++i) {
      // A primitive value stands bare in the stream, while any other value is a record with its
      // own type byte.
      json value = m.binaryTypes[i] == 0 ? Primitive(m.primitives[i]) : Record(U8(), trace);
      obj["members"].push_back({{"name", m.names[i]}, {"type", m.types[i]}, {"value", value}});
    }
    // Stored after its members, so nested objects are already filed by then. References inside are
    // still unresolved.
    objects_[id] = obj;
    return obj;
  }

  // Reads one record whose type byte has been read; answers its JSON.
  json Record(int type, std::vector<int32_t>& trace) {
    // Noted before the contents are read, so a parent comes ahead of the records nested in it.
    trace.push_back(type);
    switch (type) {
      case 5:
      case 4: {
        const int32_t id = I32();
        ClassMeta m = Meta(true, type == 4);
        // Filed before the values are read, so a record nested in this object can already reuse
        // the layout by id.
        metas_[id] = m;
        return ClassObject(id, m, trace);
      }
      case 1: {
        const int32_t id = I32();
        const int32_t meta = I32();
        if (!metas_.count(meta)) throw std::runtime_error("ClassWithId of unknown metadata");
        return ClassObject(id, metas_[meta], trace);
      }
      case 9:
        return json{{"$ref", I32()}};
      case 10:
        return nullptr;
      case 12:
        Library();
        // A library record is no value itself, so the record after it is returned in its place.
        // This lets a library appear just before a member's value.
        return Record(U8(), trace);
      case 6: {
        const int32_t id = I32();
        objects_[id] = Str();
        return objects_[id];
      }
      case 15: {
        const int32_t id = I32();
        const int32_t len = I32();
        const int prim = U8();
        json arr = {{"array", std::string("Primitive:") + PrimitiveName(prim)}, {"id", id}, {"items", json::array()}};
        for (int32_t i = 0; i < len; ++i) arr["items"].push_back(Primitive(prim));
        objects_[id] = arr;
        return arr;
      }
      case 7: {
        const int32_t id = I32();
        const int kind = U8();
        const int32_t rank = I32();
        // Other array kinds carry further bounds and lengths, which this reader does not parse.
        if (kind != 0 || rank != 1) throw std::runtime_error("only single arrays");
        const int32_t len = I32();
        const int elem = U8();
        std::string elemType;
        int prim = 0;
        if (elem == 4) {
          elemType = "Class:" + Str();
          // The element type's library id, read only to reach the first element.
          I32();
        } else if (elem == 3) {
          elemType = "SystemClass:" + Str();
        } else if (elem == 0 || elem == 7) {
          prim = U8();
          elemType = PrimitiveName(prim);
        } else {
          elemType = std::to_string(elem);
        }
        json arr = {{"array", elemType}, {"id", id}, {"items", json::array()}};
        // The index moves inside the loop, because one record can fill several slots. With a
        // length of 5, an object followed by a run of 4 nulls takes i from 0 to 1 and then to 5.
        for (int32_t i = 0; i < len;) {
          if (elem == 0) {
            arr["items"].push_back(Primitive(prim));
            ++i;
            continue;
          }
          const int t = U8();
          if (t == 13 || t == 14) {
            trace.push_back(t);
            // Type 13 has a one-byte count, type 14 a four-byte one.
            const int32_t n = t == 13 ? U8() : I32();
            for (int32_t k = 0; k < n; ++k) arr["items"].push_back(nullptr);
            i += n;
          } else {
            arr["items"].push_back(Record(t, trace));
            ++i;
          }
        }
        objects_[id] = arr;
        return arr;
      }
      default:
        throw std::runtime_error("record type not handled: " + std::to_string(type));
    }
  }

  // Returns a copy, so Resolve can expand one object in several places and leave the stored form
  // alone.
  json Object(int32_t id) {
    auto it = objects_.find(id);
    if (it == objects_.end()) throw std::runtime_error("no object " + std::to_string(id));
    return it->second;
  }

  json Resolve(json node, int depth) {
    // Objects that refer to each other in a circle would expand forever. Each reference, member
    // and item adds one level, so a circle ends here with an exception.
    if (depth > 64) throw std::runtime_error("too deep");
    if (node.is_object() && node.contains("$ref")) return Resolve(Object(node["$ref"].get<int32_t>()), depth + 1);
    if (node.is_object() && node.contains("members"))
      for (auto& m : node["members"]) m["value"] = Resolve(m["value"], depth + 1);
    if (node.is_object() && node.contains("items"))
      for (auto& item : node["items"]) item = Resolve(item, depth + 1);
    return node;
  }

  const std::vector<uint8_t>& b_;
  size_t pos_ = 0;
  std::map<int32_t, std::string> libraries_;
  std::map<int32_t, ClassMeta> metas_;
  std::map<int32_t, json> objects_;
};

}  // namespace

Decoded Decode(const std::vector<uint8_t>& bytes) {
  return Decoder(bytes).Run();
}

std::vector<std::pair<std::string, std::string>> MemberList(const nlohmann::json& object) {
  std::vector<std::pair<std::string, std::string>> list;
  // Keeps the stream's member order, so tests can compare order as well as types. A type reads
  // like "Primitive:Int32".
  for (const auto& m : object.at("members")) list.emplace_back(m.at("name"), m.at("type"));
  return list;
}

// The result refers into the object passed in, which must therefore live as long as it is used. A
// name that is not there throws instead of giving null, as null is a legal member value.
const nlohmann::json& MemberValue(const nlohmann::json& object, const std::string& name) {
  for (const auto& m : object.at("members"))
    if (m.at("name") == name) return m.at("value");
  throw std::runtime_error("no member " + name);
}

}  // namespace nrbftest
