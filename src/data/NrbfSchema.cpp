/*
 * Gives primitive types their .NET names and stream widths, and works out the array length a
 * growing .NET list ends with.
 */
#include "data/NrbfSchema.h"

namespace nrbf {

std::string_view SystemTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return "System.Boolean";
    case PrimitiveType::Int32:
      return "System.Int32";
    case PrimitiveType::Int64:
      return "System.Int64";
    case PrimitiveType::UInt64:
      return "System.UInt64";
    case PrimitiveType::Single:
      return "System.Single";
    default:
      return {};
  }
}

int PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      // The reader takes 0 as a reason to refuse the type.
      return 0;
  }
}

// From room 0, five elements give 0, 4, 8; from room 3, seven give 3, 6, 12. Counting in 64 bits
// keeps the doubling from overflowing int32_t.
int32_t ListCapacity(size_t size, int32_t room) {
  int64_t capacity = room;
  while (capacity < static_cast<int64_t>(size)) capacity = capacity == 0 ? 4 : capacity * 2;
  return static_cast<int32_t>(capacity);
}

}  // namespace nrbf
