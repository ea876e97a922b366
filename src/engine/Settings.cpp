/*
 * Holds the settings in one JSON tree and reads or writes single values by dotted path. Each load
 * is merged into the tree, so a later one overrides just the members it names, and input that does
 * not parse to an object leaves the tree as it was. Getters share Find, which creates nothing,
 * while setters use Make, which builds the members it lacks.
 */
#include "engine/Settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"

namespace engine {

struct Settings::Impl {
  nlohmann::json root = nlohmann::json::object();

  // "links.GameUrl" steps into "links", then "GameUrl". A missing member, or a plain value where
  // an object is needed, gives null; an empty path gives the root.
  const nlohmann::json* Find(std::string_view path) const {
    const nlohmann::json* node = &root;
    while (!path.empty()) {
      const size_t dot = path.find('.');
      const std::string part(path.substr(0, dot));
      if (!node->is_object()) return nullptr;
      auto it = node->find(part);
      if (it == node->end()) return nullptr;
      node = &*it;
      path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return node;
  }
  nlohmann::json& Make(std::string_view path) {
    nlohmann::json* node = &root;
    while (!path.empty()) {
      const size_t dot = path.find('.');
      // A plain value in the middle of the path is replaced: setting "a.b" when "a" is 5 discards
      // the 5.
      if (!node->is_object()) *node = nlohmann::json::object();
      node = &(*node)[std::string(path.substr(0, dot))];
      path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return *node;
  }
};

Settings::Settings() : impl_(new Impl) {}
Settings::~Settings() {
  delete impl_;
}

void Settings::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::ostringstream s;
  s << in.rdbuf();
  // The false turns exceptions off, so bad syntax comes back as a discarded value.
  auto doc = nlohmann::json::parse(s.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Errorf("Settings file {} is not a JSON object; ignored", path);
    return;
  }
  // Objects merge recursively, arrays are replaced whole, and a null in the patch removes the
  // member.
  impl_->root.merge_patch(doc);
}

void Settings::LoadText(std::string_view jsonText) {
  auto doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("Settings text is not a JSON object; ignored");
    return;
  }
  impl_->root.merge_patch(doc);
}

std::string Settings::GetString(std::string_view path, std::string_view fallback) const {
  const auto* n = impl_->Find(path);
  return n && n->is_string() ? n->get<std::string>() : std::string(fallback);
}

std::string_view Settings::GetStringView(std::string_view path, std::string_view fallback) const {
  const auto* n = impl_->Find(path);
  // The view points into the string stored in the tree, or at the caller's own fallback, which
  // must then outlive it.
  return n && n->is_string() ? std::string_view(n->get_ref<const std::string&>()) : fallback;
}

bool Settings::GetBool(std::string_view path, bool fallback) const {
  const auto* n = impl_->Find(path);
  return n && n->is_boolean() ? n->get<bool>() : fallback;
}

double Settings::GetNumber(std::string_view path, double fallback) const {
  const auto* n = impl_->Find(path);
  return n && n->is_number() ? n->get<double>() : fallback;
}

bool Settings::Has(std::string_view path) const {
  return impl_->Find(path) != nullptr;
}

void Settings::SetString(std::string_view path, std::string_view value) {
  impl_->Make(path) = std::string(value);
}
void Settings::SetBool(std::string_view path, bool value) {
  impl_->Make(path) = value;
}
void Settings::SetNumber(std::string_view path, double value) {
  impl_->Make(path) = value;
}

}  // namespace engine
