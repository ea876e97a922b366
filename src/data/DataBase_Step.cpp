/*
 * Turns the JSON text of a land's step table into rows and answers lookups by row index. Parse
 * checks the outer shape, then has ParseRow fill each row in place; the first failure drops the
 * whole table, so a caller gets a complete table or none.
 */
#include "data/DataBase_Step.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

bool Fail(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

bool ParseRow(const json& row, DataBase_StepData& step, std::string& error) {
  if (!row.is_object()) return Fail(error, "not an object");
  // A missing key yields a null json, which fails the integer test below, so both numbers are
  // required.
  const json& price = row.value("price", json());
  const json& cats = row.value("maxCatCount", json());
  if (!price.is_number_integer() || price.get<int64_t>() < 0) return Fail(error, "bad price");
  // The upper bound guards the narrowing to int32_t: 2147483648 is refused, not wrapped.
  if (!cats.is_number_integer() || cats.get<int64_t>() < 0 || cats.get<int64_t>() > INT32_MAX)
    return Fail(error, "bad maxCatCount");
  step.price = price.get<int64_t>();
  step.maxCatCount = cats.get<int32_t>();
  const json& subtitles = row.value("subtitles", json::array());
  if (!subtitles.is_array()) return Fail(error, "subtitles is not a list");
  for (const json& s : subtitles) {
    // The type test comes first because get<std::string> throws on anything but a string.
    std::optional<EPriestImg> img = s.is_string() ? EnumFromName<EPriestImg>(s.get<std::string>()) : std::nullopt;
    if (!img) return Fail(error, "bad priest picture");
    step.subtitles.push_back(*img);
  }
  return true;
}

}  // namespace

const DataBase_StepData* DataBase_Step::GetStep(int _id) const {
  if (_id < 0 || _id >= Count()) return nullptr;
  return &array[static_cast<size_t>(_id)];
}

std::string DataBase_Step::SubtitleKey(int step, int line) {
  return fmt::format("Subtitle_{0}_{1}", step, line);
}

std::string DataBase_Step::AssetName(ELand land) {
  return fmt::format("DataBase_Step_{}", EnumName(land));
}

std::optional<DataBase_Step> DataBase_Step::Parse(std::string_view text, std::string& error) {
  // With exceptions turned off, malformed text comes back as a discarded value.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  DataBase_Step table;
  const json& rows = doc.value("array", json::array());  // a missing list is an empty one
  if (!rows.is_array()) {
    error = "array is not a list";
    return std::nullopt;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!ParseRow(rows[i], table.array.emplace_back(), error)) {
      // The row index, from 0, goes in front of ParseRow's reason, as in "row 2: bad price".
      error = fmt::format("row {}: {}", i, error);
      return std::nullopt;
    }
  }
  return table;
}
