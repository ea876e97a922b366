#pragma once
// The plain (unqualified, demangled) name of a class, e.g. "GameManager".

#include <string>
#include <typeinfo>

std::string PlainTypeName(const std::type_info& type);
