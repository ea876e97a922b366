/*
 * Exercises touch routing, draw order, tweens, the two cameras and world colliders through a real
 * engine with no renderer set here. Touches are queued in pixels and reach the widgets during
 * Step, so a test converts its interface points first and steps before it reads a result. Button
 * counts the callbacks it receives, which shows which widget took a touch.
 */
#include <gtest/gtest.h>

#include "engine/Tween.h"
#include "engine/Widget.h"
#include "engine/WorldSprite.h"
#include "support/EngineFixture.h"

using engine::Panel;
using engine::Sprite;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;
using engine::Widget;

namespace {

class Button : public Sprite {
 public:
  // The collider is what lets touches find the widget; a test that needs a certain hit area sets
  // the size itself.
  explicit Button(std::string name) : Sprite(std::move(name), "white") { SetCollider(true); }
  int presses = 0, drags = 0, releasesOver = 0, releasesAway = 0;
  void OnTouchPress(const Touch&) override { ++presses; }
  void OnTouchDrag(const Touch&) override { ++drags; }
  void OnTouchRelease(const Touch&, bool over) override { over ? ++releasesOver : ++releasesAway; }
};

class InterfaceTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine().SetScreenSize({540, 960});
  }
  // Interface point → the pixels a mouse would report.
  Vec2 Px(Vec2 ui) { return engine().interfaceCamera().InterfaceToScreen(ui); }
  // Press and release are both queued before the single Step, so one frame has to deliver the two
  // in order.
  void Tap(Vec2 ui) {
    engine().input().PushTouch(0, TouchPhase::Began, Px(ui));
    engine().input().PushTouch(0, TouchPhase::Ended, Px(ui));
    Step();
  }
};

TEST_F(InterfaceTest, TheTopMostWidgetTakesTheTouch) {
  auto* low = engine().uiRoot().AddChild<Panel>("low");
  low->SetDepth(1);
  auto* high = engine().uiRoot().AddChild<Panel>("high");
  high->SetDepth(2);
  auto* under = low->AddChild<Button>("under");
  under->SetDepth(100);  // widget depth counts only inside its panel
  auto* over = high->AddChild<Button>("over");
  Tap({0, 0});
  EXPECT_EQ(over->presses, 1);
  EXPECT_EQ(under->presses, 0);
  // With the upper button inactive, the same point must fall through to the lower panel; the
  // earlier tap left its count at 0, so 1 proves this tap arrived.
  over->SetActive(false);
  Tap({0, 0});
  EXPECT_EQ(under->presses, 1);
  // Outside every widget: the catcher hears it.
  int caught = 0;
  engine().input().SetCatcher([&](const Touch&) { ++caught; });
  // At 540 by 960 the interface is 720 units wide, so x = 400 lies past the right edge at 360.
  Tap({400, 500});
  EXPECT_EQ(caught, 2) << "press and release";
}

TEST_F(InterfaceTest, DragsAndReleasesGoToThePressedWidget) {
  auto* a = engine().uiRoot().AddChild<Button>("a");
  a->SetSize({100, 100});
  auto& in = engine().input();
  in.PushTouch(0, TouchPhase::Began, Px({0, 0}));
  in.PushTouch(0, TouchPhase::Moved, Px({30, 0}));
  // x = 300 is well outside a widget 100 wide, yet the move still counts as a drag, because the
  // press decides who gets the rest of the touch.
  in.PushTouch(0, TouchPhase::Moved, Px({300, 0}));
  in.PushTouch(0, TouchPhase::Ended, Px({300, 0}));
  Step();
  EXPECT_EQ(a->presses, 1);
  EXPECT_EQ(a->drags, 2);
  EXPECT_EQ(a->releasesAway, 1) << "released away from the widget";
  // A press that never saw its release is ended by the next press.
  in.PushTouch(0, TouchPhase::Began, Px({0, 0}));
  in.PushTouch(0, TouchPhase::Began, Px({0, 0}));
  in.PushTouch(0, TouchPhase::Ended, Px({0, 0}));
  Step();
  EXPECT_EQ(a->presses, 3);
  // One release came from the first drag, one is forced by the repeated press and one is the real
  // end. The sum is compared because it doesn't matter here whether the forced one counts as over
  // or away.
  EXPECT_EQ(a->releasesAway + a->releasesOver, 3);
}

TEST_F(InterfaceTest, DrawOrderIsWorldThenPanelsThenWidgetDepth) {
  auto* world = engine().worldRoot().AddChild<engine::WorldSprite>("w", "sea");
  (void)world;
  // The panel that must draw last is added first, and likewise b2 before b1 below, so creation
  // order alone would give the wrong list.
  auto* top = engine().uiRoot().AddChild<Panel>("top");
  top->SetDepth(10);
  top->AddChild<Sprite>("t", "top_sprite");
  auto* base = engine().uiRoot().AddChild<Panel>("base");
  auto* b2 = base->AddChild<Sprite>("b2", "base_high");
  b2->SetDepth(5);
  base->AddChild<Sprite>("b1", "base_low");
  auto* hidden = base->AddChild<Sprite>("h", "hidden");
  // A fully transparent sprite must be left out of the draw list, not merely drawn unseen.
  hidden->SetAlpha(0);
  engine().BuildDrawList();
  std::vector<std::string> names;
  for (auto& c : engine().lastDrawList().commands) names.push_back(*c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"sea", "base_low", "base_high", "top_sprite"}));
}

TEST_F(InterfaceTest, PanelAlphaFadesItsWidgets) {
  auto* p = engine().uiRoot().AddChild<Panel>("p");
  auto* s = p->AddChild<Sprite>("s", "x");
  s->SetAlpha(0.5f);
  p->SetAlpha(0.5f);
  // The alphas multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(s->finalColor().a, 0.25f);
}

TEST_F(InterfaceTest, TweensPlayForwardReverseAndPingPong) {
  auto* s = engine().uiRoot().AddChild<Sprite>("s", "x");
  auto* t = s->AddChild<engine::TweenPosition>();
  t->from = {0, 0, 0};
  t->to = {100, 0, 0};
  t->duration = 0.5f;
  int finished = 0;
  t->onFinished = [&] { ++finished; };
  t->PlayForward();
  // 15 frames are half of the 0.5 s duration, hence x near 50. The next 30 frames run past the
  // end, where the value must stop at exactly 100 and the callback fire once.
  Step(15, 1.0 / 60);  // 0.25 s
  EXPECT_NEAR(s->localPosition().x, 50, 1.0);
  Step(30);
  EXPECT_FLOAT_EQ(s->localPosition().x, 100);
  EXPECT_EQ(finished, 1);
  t->PlayReverse();
  // 40 frames are about 0.67 s, longer than the way back. The callback counts for this direction
  // too.
  Step(40);
  EXPECT_FLOAT_EQ(s->localPosition().x, 0);
  EXPECT_EQ(finished, 2);

  auto* a = s->AddChild<engine::TweenAlpha>();
  a->from = 1;
  a->to = 0;
  a->duration = 1;
  a->delay = 0.5f;
  a->style = engine::TweenStyle::PingPong;
  a->PlayForward();
  Step(30);  // the delay
  EXPECT_FLOAT_EQ(s->alpha(), 1);
  Step(60);  // one second: at the far end
  // The tolerance covers a frame of rounding: at one unit per second a frame changes alpha by
  // about 0.017.
  EXPECT_NEAR(s->alpha(), 0, 0.03);
  Step(30);  // coming back
  EXPECT_NEAR(s->alpha(), 0.5, 0.03);
  // A ping-pong tween has no end, so it is still playing after its first full pass.
  EXPECT_TRUE(a->isPlaying());
}

TEST_F(InterfaceTest, ScreenAndInterfaceConvertBothWays) {
  struct Case {
    Vec2 screen, pixels;
    float width;
  };
  // The widths follow from an interface height of 1280: 1280 * 540 / 960 = 720, while the taller
  // 1080 by 2400 screen gives 1280 * 1080 / 2400 = 576.
  const Case cases[] = {{{540, 960}, {270, 480}, 720}, {{1080, 1920}, {0, 0}, 720}, {{1080, 2400}, {1080, 2400}, 576}};
  for (const Case& c : cases) {
    engine().SetScreenSize(c.screen);
    auto& cam = engine().interfaceCamera();
    EXPECT_NEAR(cam.logicalWidth(), c.width, 0.01);
    const Vec2 ui = cam.ScreenToInterface(c.pixels);
    const Vec2 back = cam.InterfaceToScreen(ui);
    EXPECT_NEAR(back.x, c.pixels.x, 1e-3);
    EXPECT_NEAR(back.y, c.pixels.y, 1e-3);
  }
  engine().SetScreenSize({1080, 1920});
  // Pixels start at the top left with y down; interface units start at the centre with y up. The
  // corner is therefore half of 720 by 1280, with x negative.
  const Vec2 corner = engine().interfaceCamera().ScreenToInterface({0, 0});
  EXPECT_NEAR(corner.x, -360, 0.01);
  EXPECT_NEAR(corner.y, 640, 0.01);
}

TEST_F(InterfaceTest, WorldCollidersAnswerTopMostFirst) {
  auto* a = engine().worldRoot().AddChild<engine::Collider>("a");
  a->SetLayer("Cat");
  a->SetCircle(1);
  a->SetOrder(1);
  auto* b = engine().worldRoot().AddChild<engine::Collider>("b");
  b->SetLayer("Cat");
  b->SetBox({4, 1});
  b->SetOrder(2);
  auto* other = engine().worldRoot().AddChild<engine::Collider>("c");
  other->SetLayer("Interaction");
  std::vector<engine::Collider*> hits;
  // The point is inside both shapes: about 0.28 from the circle's centre, and within the box's
  // half extents of 2 and 0.5. The higher order comes first.
  engine().physics().RaycastPoint({0.2f, 0.2f}, "Cat", hits);
  EXPECT_EQ(hits, (std::vector<engine::Collider*>{b, a}));
  // 0.9 is above the box's half height but inside the circle's radius. The vector is passed again
  // uncleared, so the query must replace its contents.
  engine().physics().RaycastPoint({0, 0.9f}, "Cat", hits);
  EXPECT_EQ(hits, (std::vector<engine::Collider*>{a}));
  b->SetActive(false);
  EXPECT_EQ(engine().physics().RaycastFirst({0.2f, 0.2f}, "Cat"), a);
  auto& cam = engine().worldCamera();
  cam.SetPosition({3, 4});
  cam.SetOrthographicSize(8);
  // The camera is moved and resized first, so that a conversion ignoring either setting in one
  // direction would not come back to the same point.
  const Vec2 w = cam.ScreenToWorld(cam.WorldToScreen({1.5f, -2}));
  EXPECT_NEAR(w.x, 1.5, 1e-4);
  EXPECT_NEAR(w.y, -2, 1e-4);
}

}  // namespace
