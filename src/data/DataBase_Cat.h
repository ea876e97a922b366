#pragma once
// DataBase_Cat: the cat table, what each cat that can visit the island looks
// like. A cat's identity throughout the game is its row index.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Math.h"

// One cat of the table.
struct DataBase_CatData {
  // The parts of the figure, in the order Colors lists them.
  static constexpr size_t kColorCount = 13;  // face, body, outline, ten patterns

  int64_t id = 0;  // the designers' number; the game goes by row index
  ECatFace face = ECatFace::Face_1;
  // Colours of face, body, outline and ten patterns; a part given the body colour is off.
  std::vector<engine::Color> Colors;
  ECatFaceCostume costume_face = ECatFaceCostume::None;
  engine::Color Costume_Face_Color = engine::Color::White();
  ECatHeadCostume costume_head = ECatHeadCostume::None;
  engine::Color Costume_Head_Color = engine::Color::White();

  DataBase_CatData() { Colors.reserve(kColorCount); }
  DataBase_CatData(int64_t _id, ECatFace _face, std::span<const engine::Color> _colors, ECatFaceCostume _costumeFace,
                   engine::Color _costumeFaceColor, ECatHeadCostume _costumeHead, engine::Color _costumeHeadColor);

  int64_t ID() const { return id; }
  void SetID(int64_t v) { id = v; }
  ECatFace Face() const { return face; }
  void SetFace(ECatFace v) { face = v; }
  ECatFaceCostume Costume_Face() const { return costume_face; }
  void SetCostume_Face(ECatFaceCostume v) { costume_face = v; }
  ECatHeadCostume Costume_Head() const { return costume_head; }
  void SetCostume_Head(ECatHeadCostume v) { costume_head = v; }
};

struct DataBase_Cat {
  std::vector<DataBase_CatData> normalArray;

  // The row at `_id`; null outside the table (a cat id read from a damaged save
  // must not reach past it).
  const DataBase_CatData* GetData(int _id) const;
  int Count() const { return static_cast<int>(normalArray.size()); }

  // The table from its data file's text; none (with the reason in `error`) when malformed.
  static std::optional<DataBase_Cat> Parse(std::string_view text, std::string& error);
};
