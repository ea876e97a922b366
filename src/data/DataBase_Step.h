#pragma once
// DataBase_Step: the step table of one land, what each development step costs,
// how many cats it allows and which pictures the priest shows for its lines.
// Row n describes the land at step n; row 0 is the undeveloped land.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"
#include "core/GameEnums.h"

// The priest's picture for one line of the subtitle box (UISubtitle.EPriestImg).
enum class EPriestImg : int32_t { normal = 0, happy = 1, sad = 2, fright = 3, think = 4 };
template <>
struct EnumTraits<EPriestImg> {
  static constexpr EnumEntry<EPriestImg> entries[] = {{EPriestImg::normal, "normal"},
                                                      {EPriestImg::happy, "happy"},
                                                      {EPriestImg::sad, "sad"},
                                                      {EPriestImg::fright, "fright"},
                                                      {EPriestImg::think, "think"}};
};

struct DataBase_StepData {
  int64_t price = 0;        // fish to develop from step n - 1 to step n
  int32_t maxCatCount = 0;  // most cats while the land stands at this step
  // One picture per line; line i (from 1) of step n is the text "Subtitle_{n}_{i}".
  std::vector<EPriestImg> subtitles;

  int64_t Price() const { return price; }
  void SetPrice(int64_t v) { price = v; }
  int32_t MaxCatCount() const { return maxCatCount; }
  void SetMaxCatCount(int32_t v) { maxCatCount = v; }
  const std::vector<EPriestImg>& Subtitles() const { return subtitles; }
};

struct DataBase_Step {
  std::vector<DataBase_StepData> array;

  // The row at `_id`; null at or beyond the end (the land is fully developed) and below 0.
  const DataBase_StepData* GetStep(int _id) const;
  int Count() const { return static_cast<int>(array.size()); }

  // The localisation key of line `line` (from 1) of step `step`.
  static std::string SubtitleKey(int step, int line);
  // The asset name of a land's table in the resource folder "Data".
  static std::string AssetName(ELand land);
  // The table from its data file's text; none (with the reason in `error`) when malformed.
  static std::optional<DataBase_Step> Parse(std::string_view text, std::string& error);
};
