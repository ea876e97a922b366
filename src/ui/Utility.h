#pragma once
// Oskavo::Utility: small helpers of the maker's shared code.

namespace Oskavo {

class Utility {
 public:
  // The magnitude of a number (the table's hit tests use it).
  static float Abs(float _float) { return _float >= 0 ? _float : -_float; }
};

}  // namespace Oskavo
