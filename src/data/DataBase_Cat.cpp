/*
 * Reads the cat table from JSON text, refusing the whole table at the first bad row. Parse checks
 * the document, then has ParseRow fill one new entry per element of normalArray with the help of
 * ParseColor and ParseEnum. The reason for a failure travels up in the caller's error string,
 * where Parse adds the row. GetData then finds rows by position.
 */
#include "data/DataBase_Cat.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/EnumNames.h"

namespace {

using nlohmann::json;

bool Fail(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseColor(const json& value, engine::Color& out) {
  if (!value.is_string()) return false;
  const std::string text = value.get<std::string>();
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  uint32_t channels[4] = {0, 0, 0, 255};
  // i runs 0, 2, 4 (and 6 with alpha), reading the two digits after it: "#FF8000" fills 255, 128,
  // 0 and leaves alpha at its preset 255.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    uint32_t v = 0;
    for (char c : text.substr(i + 1, 2)) {
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        v |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        v |= static_cast<uint32_t>(c - 'A' + 10);
      else
        return false;
    }
    channels[i / 2] = v;
  }
  out = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
  return true;
}

template <typename E>
bool ParseEnum(const json& value, E& out) {
  // get<std::string>() throws on any other JSON type, so a non-string, such as the null standing
  // in for an absent face, is refused first.
  if (!value.is_string()) return false;
  std::optional<E> e = EnumFromName<E>(value.get<std::string>());
  if (!e) return false;
  out = *e;
  return true;
}

// Writes straight into `cat`, so a failure leaves it half filled and the caller must drop it, as
// Parse does with the whole table.
bool ParseRow(const json& row, DataBase_CatData& cat, std::string& error) {
  if (!row.is_object() || !row.contains("id") || !row["id"].is_number_integer()) return Fail(error, "no id");
  cat.id = row["id"].get<int64_t>();
  if (!ParseEnum(row.value("face", json()), cat.face)) return Fail(error, "bad face");
  const json& colors = row.value("Colors", json());
  if (!colors.is_array() || colors.size() != DataBase_CatData::kColorCount)
    return error = fmt::format("needs {} colours", DataBase_CatData::kColorCount), false;
  for (const json& c : colors) {
    engine::Color color;
    if (!ParseColor(c, color)) return Fail(error, "bad colour");
    cat.Colors.push_back(color);
  }
  // An absent costume is read as "None", but a present, unknown name fails the row.
  if (!ParseEnum(row.value("costume_face", json("None")), cat.costume_face)) return Fail(error, "bad face costume");
  if (!ParseColor(row.value("Costume_Face_Color", json("#FFFFFF")), cat.Costume_Face_Color))
    return Fail(error, "bad face costume colour");
  if (!ParseEnum(row.value("costume_head", json("None")), cat.costume_head)) return Fail(error, "bad head costume");
  if (!ParseColor(row.value("Costume_Head_Color", json("#FFFFFF")), cat.Costume_Head_Color))
    return Fail(error, "bad head costume colour");
  return true;
}

}  // namespace

DataBase_CatData::DataBase_CatData(int64_t _id, ECatFace _face, std::span<const engine::Color> _colors,
                                   ECatFaceCostume _costumeFace, engine::Color _costumeFaceColor,
                                   ECatHeadCostume _costumeHead, engine::Color _costumeHeadColor)
    : DataBase_CatData() {
  id = _id;
  face = _face;
  Colors.insert(Colors.end(), _colors.begin(), _colors.end());
  costume_face = _costumeFace;
  Costume_Face_Color = _costumeFaceColor;
  costume_head = _costumeHead;
  Costume_Head_Color = _costumeHeadColor;
}

// `_id` is a position in normalArray, not the row's own id field; outside 0 to Count() - 1 the
// result is null.
const DataBase_CatData* DataBase_Cat::GetData(int _id) const {
  if (_id < 0 || _id >= Count()) return nullptr;
  return &normalArray[static_cast<size_t>(_id)];
}

std::optional<DataBase_Cat> DataBase_Cat::Parse(std::string_view text, std::string& error) {
  // The false turns exceptions off: malformed text gives a discarded value, tested next.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  DataBase_Cat table;
  const json& rows = doc.value("normalArray", json::array());  // a missing list is an empty one
  if (!rows.is_array()) {
    error = "normalArray is not a list";
    return std::nullopt;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    DataBase_CatData& cat = table.normalArray.emplace_back();
    if (!ParseRow(rows[i], cat, error)) {
      // Rows count from 0: a second row without an id reports "row 1: no id".
      error = fmt::format("row {}: {}", i, error);
      return std::nullopt;
    }
  }
  return table;
}
