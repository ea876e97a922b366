/*
 * Builds one list that pairs each card sprite's name with the function that draws it. The Add
 * helpers append their groups in a fixed order, Entries joins them, and the two public functions
 * take either the names or the whole pairs from it. Because both read the same list, the reported
 * names and the registered ones can't drift apart. The list is rebuilt on every call.
 */
#include "art/cards/CardArt.h"

#include <fmt/format.h>

#include <array>
#include <string_view>
#include <utility>

#include "art/cards/CardBacks.h"
#include "art/cards/CardFronts.h"
#include "art/cards/CardRanks.h"
#include "art/cards/CardSuits.h"
#include "art/cards/FacePictures.h"
#include "art/cards/TableauArt.h"

namespace art::cards {
namespace {

using Entry = std::pair<std::string, DrawFunction>;

// These words become part of the sprite names, so changing one renames sprites. The rank lambdas
// keep views of them, which stay valid because the literals live as long as the program.
constexpr std::array<std::string_view, 13> kRankWords = {"a", "2", "3",  "4", "5", "6", "7",
                                                         "8", "9", "10", "j", "q", "k"};
constexpr std::array<std::pair<std::string_view, Suit>, 4> kSuitWords = {
    {{"clover", Suit::Clover}, {"heart", Suit::Heart}, {"dia", Suit::Diamond}, {"spade", Suit::Spade}}};
constexpr std::array<std::pair<std::string_view, Court>, 3> kCourtWords = {
    {{"j", Court::Jack}, {"q", Court::Queen}, {"k", Court::King}}};

void AddFronts(std::vector<Entry>& out) {
  // Design 2 shares the face of design 1.
  for (int design : {1, 3, 4, 5, 6, 7, 8})
    out.emplace_back(fmt::format("card_{}_front", design),
                     [design](cairo_t* cr, double w, double h) { DrawCardFront(cr, design, w, h); });
}

void AddRanks(std::vector<Entry>& out) {
  constexpr std::array<RankStyle, 3> kStyles = {RankStyle::Rounded, RankStyle::Serif, RankStyle::Line};
  for (size_t i = 0; i < kStyles.size(); ++i) {
    for (std::string_view rank : kRankWords) {
      const RankStyle style = kStyles[i];
      // The number in the name is the style's place in kStyles plus one, so \"number_2_q\" is the
      // serif queen. Reordering the array would silently swap the looks.
      out.emplace_back(fmt::format("number_{}_{}", i + 1, rank),
                       [style, rank](cairo_t* cr, double w, double h) { DrawRank(cr, style, rank, w, h); });
    }
  }
}

void AddSuits(std::vector<Entry>& out) {
  constexpr std::array<SuitStyle, 3> kStyles = {SuitStyle::Classic, SuitStyle::Engraved, SuitStyle::Outline};
  for (size_t i = 0; i < kStyles.size(); ++i) {
    for (const auto& [word, suit] : kSuitWords) {
      const SuitStyle style = kStyles[i];
      const Suit s = suit;
      out.emplace_back(fmt::format("pattern_{}_{}", i + 1, word),
                       [style, s](cairo_t* cr, double w, double h) { DrawSuitSign(cr, style, s, w, h); });
    }
  }
}

void AddFacePictures(std::vector<Entry>& out) {
  for (int design = 1; design <= 8; ++design) {
    for (const auto& [suitWord, suit] : kSuitWords) {
      for (const auto& [courtWord, court] : kCourtWords) {
        // Combinations without a picture get no entry at all, so their names are neither listed
        // nor registered.
        if (!HasFacePicture(design, suit, court)) continue;
        // Plain copies, because a structured binding can't be captured by a lambda before C++20.
        const Suit s = suit;
        const Court c = court;
        out.emplace_back(fmt::format("card_{}_{}_{}", design, suitWord, courtWord),
                         [design, s, c](cairo_t* cr, double w, double h) { DrawFacePicture(cr, design, s, c, w, h); });
      }
    }
  }
}

void AddBacksAndTables(std::vector<Entry>& out) {
  // Names are padded to two digits, as in \"card_back_01\", and the index starts at 1 as
  // DrawCardBack expects.
  for (int i = 1; i <= kCardBackCount; ++i)
    out.emplace_back(fmt::format("card_back_{:02}", i),
                     [i](cairo_t* cr, double w, double h) { DrawCardBack(cr, i, w, h); });
  out.emplace_back("card_shadow", DrawCardShadow);
  for (int i = 1; i <= kTableauCount; ++i)
    out.emplace_back(fmt::format("tablo_{:02}", i), [i](cairo_t* cr, double w, double h) { DrawTableau(cr, i, w, h); });
}

std::vector<Entry> Entries() {
  std::vector<Entry> out;
  AddFronts(out);
  AddRanks(out);
  AddSuits(out);
  AddFacePictures(out);
  AddBacksAndTables(out);
  return out;
}

}  // namespace

std::vector<std::string> CardSpriteNames() {
  std::vector<std::string> names;
  for (Entry& e : Entries()) names.push_back(std::move(e.first));
  return names;
}

void RegisterCardArt(ArtLibrary& library) {
  // The list is a temporary owned by this loop, so names and functions can be moved out of it.
  for (Entry& e : Entries()) library.Register(std::move(e.first), std::move(e.second));
}

}  // namespace art::cards
