// What a player sees of the windows themselves: every window closes with the
// same red cross inside its corner, the statistics cover the options they open
// from, and the shops' cells and tabs keep clear of the window's inner edge.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Widget.h"
#include "ui/OptionsGame.h"

namespace {

using optionstest::Find;

// An axis-aligned rectangle with y pointing up, so top is the larger of the two y values. Contains
// includes the border: a rectangle that just touches an edge from within still counts as inside.
struct WorldRect {
  float left, right, bottom, top;
  bool Contains(const WorldRect& o) const {
    return o.left >= left && o.right <= right && o.bottom >= bottom && o.top <= top;
  }
  // Moves the four sides inwards by the same amount: [-300, 300] inset by 37 becomes [-263, 263].
  // A rectangle narrower than twice the inset turns inside out.
  WorldRect Inset(float by) const { return {left + by, right - by, bottom + by, top - by}; }
};

// Takes the widget's position as its centre and spreads half the scaled size to both sides: a
// width of 100 at scale 0.9 reaches 45 units each way. The scale is made absolute so that a
// mirrored widget still has left below right. Rotation is not taken into account.
WorldRect RectOf(const engine::Widget& w) {
  const engine::Vec3 at = w.position();
  const engine::Vec3 scale = w.lossyScale();
  const float hx = w.width() * std::abs(scale.x) / 2, hy = w.height() * std::abs(scale.y) / 2;
  return {at.x - hx, at.x + hx, at.y - hy, at.y + hy};
}

std::string Describe(const WorldRect& r) {
  return "[" + std::to_string(r.left) + ", " + std::to_string(r.right) + "] x [" + std::to_string(r.bottom) + ", " +
         std::to_string(r.top) + "]";
}

class PopUpLooksTest : public optionstest::OptionsGame {
 protected:
  // The window's cream frame of an open pop-up.
  WorldRect FrameOf(PopUp& popUp) {
    auto* frame = dynamic_cast<engine::Widget*>(Find(popUp, "Frame"));
    // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function that
    // returns a value. A missing frame therefore fails the test here and goes on as an empty
    // rectangle at the origin.
    EXPECT_NE(frame, nullptr) << popUp.name();
    return frame ? RectOf(*frame) : WorldRect{};
  }
  // Needs an open pop-up, since the result is dereferenced unchecked. The answer changes as
  // windows open and close, so a window that is needed later must be kept in a reference before
  // the next one opens on top.
  PopUp& Top() { return *popUps().GetLastPopUp(); }
  // Lets the opening tweens end, so positions are the resting ones.
  void Settle() { StepSeconds(1); }
};

// Goes through the windows one at a time and compares sprite names, not pixels. The cross must lie
// wholly within the frame and wholly in its upper right quarter.
TEST_F(PopUpLooksTest, EveryWindowClosesWithTheOptionsRedCrossInsideItsCorner) {
  BootReturningPlayer();
  struct Case {
    EPopUp kind;
    const char* close;
  };
  const Case cases[] = {
      {EPopUp::Option_main, "BtnClose"},    {EPopUp::Language, "BtnClose"},     {EPopUp::HowToPlay, "BtnClose"},
      {EPopUp::Shop, "Close"},              {EPopUp::CardShop, "Close"},        {EPopUp::Statistics, "Statistics_Close"},
      {EPopUp::NoMoves, "NoMoves_Close"},   {EPopUp::StopBox, "Stop_Close"},    {EPopUp::PresentBalloon, "Balloon_Close"},
      {EPopUp::Leaderboard, "Leaderboard_Close"},
  };
  // Option_main has to stay first in the table: its sprite name becomes the reference, and the
  // nine later windows are compared with it.
  std::string optionsCross;  // the first case's: the main options'
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.kind));
    ASSERT_NE(popUps().OpenPopUp(c.kind), nullptr);
    Settle();
    PopUp& popUp = Top();
    UIBasicButton* close = optionstest::FindButton(popUp, c.close);
    ASSERT_NE(close, nullptr);
    const engine::Sprite* sprite = close;
    if (optionsCross.empty()) optionsCross = sprite->spriteName();
    EXPECT_EQ(sprite->spriteName(), optionsCross);
    const WorldRect frame = FrameOf(popUp), cross = RectOf(*sprite);
    EXPECT_TRUE(frame.Contains(cross)) << Describe(cross) << " outside the window " << Describe(frame);
    // The cross's left edge, not its centre, must pass the middle: in a frame from -200 to 200 it
    // has to be greater than 0.
    EXPECT_GT(cross.left, (frame.left + frame.right) / 2) << "in the right half";
    EXPECT_GT(cross.bottom, (frame.bottom + frame.top) / 2) << "in the upper half";
    TapButton(c.close);
    EXPECT_FALSE(popUps().IsOpen(c.kind)) << "the cross closes it";
    // Clears whatever is left, so a window that failed to close cannot be taken for the next
    // case's top pop-up.
    popUps().ClearAllPopup();
    Settle();
  }
}

TEST_F(PopUpLooksTest, TheStatisticsCoverTheOptionsWindowInBothLanguages) {
  BootReturningPlayer();
  for (ELanguage language : {ELanguage::English, ELanguage::Korea}) {
    SCOPED_TRACE(EnumName(language));
    GameManager::instance().playerData.SetLanguage(language);
    TapButton("Option");
    ASSERT_TRUE(popUps().IsOpen(EPopUp::Option_main));
    Settle();
    PopUp& options = Top();
    // Measured before the statistics open, because from then on Top() returns the statistics.
    const WorldRect optionsFrame = FrameOf(options);
    TapButton("Statistics");
    ASSERT_TRUE(popUps().IsOpen(EPopUp::Statistics));
    Settle();
    const WorldRect statistics = FrameOf(Top());
    EXPECT_TRUE(statistics.Contains(optionsFrame))
        << "options " << Describe(optionsFrame) << " show around the statistics " << Describe(statistics);
    // Searched within the kept options window, which is still open beneath the statistics.
    auto* optionsClose = dynamic_cast<engine::Widget*>(optionstest::FindButton(options, "BtnClose"));
    ASSERT_NE(optionsClose, nullptr);
    EXPECT_TRUE(statistics.Contains(RectOf(*optionsClose))) << "the options' cross peeks out";
    // Closed from the top down: the statistics lie over the options' cross. The count of zero lets
    // the next language start from the main screen.
    TapButton("Statistics_Close");
    TapButton("BtnClose");
    ASSERT_EQ(popUps().GetPopUpActiveCount(), 0);
  }
}

// Every cell and tab of a shop stays inside the window's inner light line, with room to spare.
TEST_F(PopUpLooksTest, TheShopsCellsAndTabsKeepClearOfTheWindowsInnerEdge) {
  BootReturningPlayer();
  constexpr float kInnerEdge = 31;  // the frame's margin, border and inner light line
  constexpr float kRoom = 6;
  struct Case {
    const char* opener;
    const char* tab;
    const char* content;
  };
  const Case cases[] = {
      {"Shop", "Tab_Item", "Content_Item"},       {"Shop", "Tab_Heart", "Content_Heart"},
      {"Card", "Tab_Front", "Content_Front"},     {"Card", "Tab_Back", "Content_Back"},
      {"Card", "Tab_Tableau", "Content_Tableau"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    TapButton(c.opener);
    TapButton(c.tab);
    Settle();
    PopUp& shop = Top();
    // 31 + 6 = 37 units come off each side of the frame before cells and tabs are compared with
    // it.
    const WorldRect inside = FrameOf(shop).Inset(kInnerEdge + kRoom);
    engine::SceneObject* content = Find(shop, c.content);
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(content->activeInHierarchy());
    int cells = 0;
    for (size_t i = 0; i < content->childCount(); ++i) {
      engine::SceneObject* cell = content->child(i);
      // rfind with start position 0 can match only at the beginning, so this is a prefix test that
      // skips children that are not cells.
      if (cell->name().rfind("Cell_", 0) != 0) continue;
      ++cells;
      // The cell's background is measured because it is the visible extent the player sees.
      auto* back = dynamic_cast<engine::Widget*>(Find(*cell, "back"));
      ASSERT_NE(back, nullptr) << cell->name();
      EXPECT_TRUE(inside.Contains(RectOf(*back))) << cell->name() << " " << Describe(RectOf(*back)) << " outside "
                                                  << Describe(inside);
    }
    // Without this, a content node with no matching cells would pass with nothing checked.
    EXPECT_GT(cells, 0);
    // The list covers both shops. Tabs belonging to the other shop are not found here and are
    // skipped, as are inactive ones.
    for (const char* tab : {"Tab_Item", "Tab_Heart", "Tab_Front", "Tab_Back", "Tab_Tableau"}) {
      auto* t = dynamic_cast<engine::Widget*>(Find(shop, tab));
      if (!t || !t->activeInHierarchy()) continue;
      EXPECT_TRUE(inside.Contains(RectOf(*t))) << tab << " " << Describe(RectOf(*t));
    }
    TapButton("Close");
  }
}

}  // namespace
