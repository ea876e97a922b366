/*
 * Demangles a type's runtime name, or keeps it raw on failure, then strips qualifiers.
 */
#include "core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string PlainTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler's buffer comes from malloc, hence free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  // Drop namespaces, but not the "::" inside template arguments.
  const size_t end = name.find('<');
  // Without '<', end is npos and everything is searched; "a::B<c::D>" becomes "B<c::D>".
  const size_t colons = name.rfind("::", end);
  if (colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}
