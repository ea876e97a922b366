// The priest's subtitle box breaks a line into its width once and prints it by
// showing more of the same label each step.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "UiScene.h"
#include "engine/Engine.h"
#include "engine/Widget.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UISubtitle.h"

namespace {

class SubtitleTest : public uitest::UiScene {
 protected:
  // The text without its spaces and line breaks: what breaking a line may not change.
  static std::string Letters(std::string_view text) {
    std::string letters;
    for (char c : text)
      if (c != ' ' && c != '\n') letters += c;
    return letters;
  }
};

TEST_F(SubtitleTest, ALineIsBrokenIntoTheBoxAndRevealedStepByStep) {
  UISubtitle* box = BuildSubtitle(engine().uiRoot());
  engine::Label* label = box->text->label;
  const std::string wideWord(80, 'm');
  struct Case {
    std::string line;
    int lines;  // at least
    const char* why;
  };
  const Case cases[] = {
      {"Short line.", 1, "fits on one line"},
      {"You have enough fish! Tap the build button to raise new land, and the island grows by one more step.", 2,
       "broken at spaces"},
      {"First\nsecond line after its own break", 2, "its own break kept"},
      {wideWord + " end", 3, "a word wider than the box broken inside it"},
      {"안녕하세요 고양이 친구들 오늘도 섬에 물고기가 가득 찼어요 새 땅을 올려 보세요 정말 멋져요", 2, "Korean"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    box->ReadyToPlay();
    box->StartRoutine(box->PrientText(c.line));
    const std::string printed = label->text();
    EXPECT_EQ(Letters(printed), Letters(c.line)) << "only breaks added";
    int lines = 0;
    for (size_t start = 0; start <= printed.size(); ++lines) {
      size_t end = printed.find('\n', start);
      if (end == std::string::npos) end = printed.size();
      const std::string_view line = std::string_view(printed).substr(start, end - start);
      EXPECT_LE(engine().textMeasurer().Measure(label->font(), label->fontSize(), line, 0).x, UISubtitle::kLineWidth)
          << line;
      start = end + 1;
    }
    EXPECT_GE(lines, c.lines);
    EXPECT_EQ(label->wrapWidth(), 0) << "the box's own breaks only";

    // Printing shows more of the one text; the part shown is the line's beginning.
    size_t shownBefore = 0;
    for (int frame = 0; frame < 600 && !box->IsLineComplete(); ++frame) {
      Step();
      const std::string shown = box->ShownText();
      EXPECT_EQ(label->text(), printed) << "no new text while printing";
      EXPECT_EQ(c.line.compare(0, shown.size(), shown), 0) << shown;
      EXPECT_GE(shown.size(), shownBefore);
      shownBefore = shown.size();
      if (shown.size() < c.line.size()) {
        ASSERT_LT(label->reveal(), printed.size());
        EXPECT_EQ(Letters(printed.substr(0, label->reveal())), Letters(shown)) << "the label shows what is printed";
      }
    }
    ASSERT_TRUE(box->IsLineComplete());
    EXPECT_EQ(box->ShownText(), c.line);
    EXPECT_EQ(label->reveal(), std::string::npos) << "all of it shown";
    box->OnClick();
    Step(2);
  }
}

}  // namespace
