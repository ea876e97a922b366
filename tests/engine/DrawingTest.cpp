// When the engine hands a frame to the renderer: only when the picture
// changed, ambient changes at their own rate while nobody touches the game,
// and always when asked (a screenshot, a redraw).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Tween.h"
#include "engine/Widget.h"
#include "engine/WorldSprite.h"
#include "support/EngineFixture.h"

namespace {

using engine::DrawList;

// Remembers what it was given.
class CountingRenderer final : public engine::RenderBackend {
 public:
  engine::Vec2 outputSize() const override { return {540, 960}; }
  void Render(const DrawList& list, const std::string&) override {
    ++frames;
    lastPrefix = list.unchangedPrefix;
    lastChanged = list.changed;
  }
  int frames = 0;
  size_t lastPrefix = 0;
  std::vector<uint8_t> lastChanged;
};

class DrawingTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine().SetScreenSize({540, 960});
    engine().SetRenderer(&renderer);
    panel = engine().uiRoot().AddChild<engine::Panel>("Panel");
    back = panel->AddChild<engine::Sprite>("Back", "white");
    label = panel->AddChild<engine::Label>("Label");
    label->SetText("00:01");
    label->SetDepth(1);
  }
  void TearDown() override {
    engine().SetRenderer(nullptr);
    EngineFixture::TearDown();
  }
  // Frames drawn over the next `frames` frames.
  int Drawn(int frames) {
    const int before = renderer.frames;
    Step(frames);
    return renderer.frames - before;
  }

  CountingRenderer renderer;
  engine::Panel* panel = nullptr;
  engine::Sprite* back = nullptr;
  engine::Label* label = nullptr;
};

TEST_F(DrawingTest, OnlyAChangedPictureIsDrawn) {
  EXPECT_EQ(Drawn(1), 1) << "the first frame";
  EXPECT_EQ(Drawn(30), 0) << "nothing moved";

  label->SetText("00:02");  // the same string object, a new text
  EXPECT_EQ(Drawn(1), 1);
  EXPECT_EQ(renderer.lastPrefix, 1u) << "the sprite before the label is unchanged";
  EXPECT_EQ(renderer.lastChanged, (std::vector<uint8_t>{0, 1}));

  back->SetLocalPosition({1, 0, 0});
  EXPECT_EQ(Drawn(1), 1);
  EXPECT_EQ(renderer.lastPrefix, 0u);
  back->SetAlpha(0);  // gone from the list: the list is shorter
  EXPECT_EQ(Drawn(1), 1);
  EXPECT_EQ(Drawn(5), 0);

  engine().RequestScreenshot("unused.png");
  EXPECT_EQ(Drawn(1), 1) << "a screenshot needs a drawn frame";
  engine().RequestRedraw();
  EXPECT_EQ(Drawn(1), 1) << "a redraw is drawn though nothing changed";
  EXPECT_EQ(renderer.lastPrefix, 0u) << "and keeps nothing of the last frame";
}

TEST_F(DrawingTest, AmbientChangesWaitForTheirBeatWhileNobodyTouches) {
  auto* pulse = back->AddChild<engine::TweenScale>();
  pulse->from = {1, 1, 1};
  pulse->to = {1.2f, 1.2f, 1};
  pulse->duration = 1;
  pulse->style = engine::TweenStyle::PingPong;
  pulse->PlayForward();
  Step(60);

  // 60 frames a second, the pulse changes every one: 20 are drawn.
  EXPECT_EQ(Drawn(60), static_cast<int>(engine::Engine::kAmbientRate));
  EXPECT_TRUE(engine().quiet());

  // A change that is not scenery is drawn at once.
  label->SetText("00:03");
  EXPECT_EQ(Drawn(1), 1);

  // A finger down: every frame is drawn while it is held and a moment after.
  engine().input().PushTouch(0, engine::TouchPhase::Began, {10, 10});
  EXPECT_EQ(Drawn(30), 30);
  EXPECT_FALSE(engine().quiet());
  engine().input().PushTouch(0, engine::TouchPhase::Ended, {10, 10});
  Step(1);
  const int afterRelease = Drawn(static_cast<int>(engine::Engine::kQuietAfterInput * 60) - 2);
  EXPECT_EQ(afterRelease, static_cast<int>(engine::Engine::kQuietAfterInput * 60) - 2);
  Step(10);
  EXPECT_LT(Drawn(60), 30) << "quiet again";

  // A once-only tween is no scenery: every frame of it is drawn.
  auto* slide = label->AddChild<engine::TweenPosition>();
  slide->from = {0, 0, 0};
  slide->to = {0, 300, 0};
  slide->duration = 0.5f;
  slide->PlayForward();
  EXPECT_EQ(Drawn(20), 20);
}

// A cat walking past a bench changes places with it in the drawing order
// every step; the bench itself stays as it was, so the walk is scenery.
TEST_F(DrawingTest, AnAmbientSpritePassingAStillOneKeepsTheAmbientBeat) {
  auto* bench = engine().worldRoot().AddChild<engine::WorldSprite>("Bench", "white");
  auto* cat = engine().worldRoot().AddChild<engine::WorldSprite>("Cat", "circle");
  cat->SetAmbient(true);
  Step(60);
  auto walk = [&](int frames) {
    int drawn = 0;
    for (int i = 0; i < frames; ++i) {
      cat->SetSortingOrder(i % 2 == 0 ? 1 : -1);
      cat->SetPosition({0.01f * static_cast<float>(i), 0, 0});
      drawn += Drawn(1);
    }
    return drawn;
  };
  EXPECT_EQ(walk(60), static_cast<int>(engine::Engine::kAmbientRate));

  cat->SetActive(false);  // scenery that leaves is scenery too: drawn on the next beat
  EXPECT_EQ(Drawn(6), 1);
  EXPECT_EQ(Drawn(30), 0);
  bench->SetPosition({0.5f, 0, 0});
  EXPECT_EQ(Drawn(1), 1) << "the bench moved: drawn at once";
}

}  // namespace
