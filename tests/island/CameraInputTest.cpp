/*
 * Drives the world camera through synthetic touches, wheel notches and direct calls, then checks
 * position, size and flags frame by frame. The fixture joins one camera and one input manager
 * under the engine's root. A pushed touch takes effect in the frame stepped after it, so the tests
 * depend on exact frame counts as well as positions. Gestures build on one another: a drag leaves
 * its finger down, and the timing of the later release decides whether the camera glides. The last
 * test adds colliders to the world to see who receives a press.
 */
#include <gtest/gtest.h>

#include "IslandTestSupport.h"
#include "engine/Collider.h"
#include "island/InputManager.h"
#include "island/InteractiveObject.h"
#include "island/TouchObserver.h"
#include "island/WorldCamera.h"

namespace islandtest {
namespace {

// A cat standing in the world with a circle on the "Cat" layer.
class WorldCat : public engine::SceneObject, public FakeCat {
 public:
  WorldCat(engine::Vec2 at, int order) : engine::SceneObject("Cat") {
    SetPosition({at, 0});
    auto* c = AddChild<engine::Collider>("Collider");
    c->SetLayer(InputManager::kCatLayer);
    c->SetCircle(0.5f);
    // The order settles which of two overlapping cats gets a press: the higher one is tried first.
    c->SetOrder(order);
  }
};

// Sits on a layer of its own, apart from the cats, so one press can reach both a cat and a
// balloon. It only counts its presses.
class Balloon : public engine::SceneObject, public InteractiveObject {
 public:
  explicit Balloon(engine::Vec2 at) : engine::SceneObject("Balloon") {
    SetPosition({at, 0});
    auto* c = AddChild<engine::Collider>("Collider");
    c->SetLayer(InputManager::kInteractionLayer);
    c->SetCircle(0.5f);
  }
  int pressed = 0;
  void OnInteraction() override { ++pressed; }
};

class CameraInputTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine().SetScreenSize({540, 960});
    cam = engine().root().AddChild<WorldCamera>();
    // The bounds go in as left, top, right, bottom. They are wide here so that pans and flights in
    // the other tests don't run into an edge.
    cam->SetMoveRect(-50, 50, 50, -50);
    cam->SetView({0, 0, 0}, 5);
    input = engine().root().AddChild<InputManager>();
    input->worldCam = cam;
    input->SetTouchEvent();
  }
  // Steps one frame per event, so two calls in a row are two frames apart in the camera's eyes,
  // never one combined update.
  void Touch(int finger, engine::TouchPhase phase, engine::Vec2 at) {
    engine().input().PushTouch(finger, phase, at);
    Step();
  }
  engine::Vec2 World(engine::Vec2 screen) { return engine().worldCamera().ScreenToWorld(screen); }
  // A one-finger drag in `steps` moves of `by` pixels each, without the release.
  void Drag(engine::Vec2 from, engine::Vec2 by, int steps) {
    Touch(0, engine::TouchPhase::Began, from);
    // Positions are counted from the start point, not from the last move, so the finger ends at
    // from + by × steps and is still down there.
    for (int i = 1; i <= steps; ++i) Touch(0, engine::TouchPhase::Moved, from + by * static_cast<float>(i));
  }

  WorldCamera* cam = nullptr;
  InputManager* input = nullptr;
};

TEST_F(CameraInputTest, ThePanKeepsTheWorldUnderTheFingerOnBothAxes) {
  for (engine::Vec2 screen : {engine::Vec2{540, 960}, engine::Vec2{1280, 720}}) {
    engine().SetScreenSize(screen);
    // Undoes the previous round's pan, so both screen shapes start from the same view.
    cam->SetView({0, 0, 0}, 5);
    const engine::Vec2 from = screen * 0.5f;
    const engine::Vec2 grabbed = World(from);
    Drag(from, {12, -7}, 10);
    // The finger's last place: ten moves of {12, -7} add up to {120, -70}.
    const engine::Vec2 under = World(from + engine::Vec2{120, -70});
    EXPECT_NEAR(under.x, grabbed.x, 1e-3f) << screen.x << "x" << screen.y;
    EXPECT_NEAR(under.y, grabbed.y, 1e-3f) << screen.x << "x" << screen.y;
    StepSeconds(0.3);  // hold still: no glide on release
    const engine::Vec3 held = cam->Position();
    Touch(0, engine::TouchPhase::Ended, from + engine::Vec2{120, -70});
    StepSeconds(0.6);
    EXPECT_EQ(cam->Position(), held) << "a release long after the last move glides nowhere";
  }
}

TEST_F(CameraInputTest, AReleaseRightAfterAPanGlidesHalfASecondSlowingToNothing) {
  Drag({270, 480}, {-6, 0}, 5);
  // Read before the release, because the glide is measured against the last pan step. The finger
  // went left, so the camera went right and the step is positive.
  const float step = cam->lastMove.x;
  ASSERT_GT(step, 0);
  const float released = cam->Position().x;
  Touch(0, engine::TouchPhase::Ended, {240, 480});  // the glide's first step runs on this frame
  std::vector<float> moves{cam->Position().x - released};
  for (int i = 0; i < 40; ++i) {
    const float before = cam->Position().x;
    Step();
    moves.push_back(cam->Position().x - before);
  }
  // Each frame moves by lastMove × (1 − 2t), t the time since the release, until t reaches 0.5.
  for (int i = 0; i < 29; ++i) EXPECT_NEAR(moves[i], step * (1 - 2 * (i + 1) / 60.0f), 1e-4f) << "frame " << i;
  // Frame 0 moves 29/30 of the step, frame 14 half of it and frame 28 only 1/30. At frame 29 t
  // reaches 0.5, and neither loop checks that frame; from frame 30 on the camera must stand
  // exactly still.
  for (int i = 30; i < 40; ++i) EXPECT_EQ(moves[i], 0) << "frame " << i;
  EXPECT_FALSE(cam->isMoveUpdate);
}

TEST_F(CameraInputTest, ALateReleaseDoesNotBlockTheScreenSaversFlight) {
  Drag({270, 480}, {5, 5}, 4);
  // A quarter of a second without a move is enough to cancel the glide. A glide flag left set here
  // would get in the way of the flight below.
  StepSeconds(0.25);
  Touch(0, engine::TouchPhase::Ended, {290, 500});
  EXPECT_FALSE(cam->isMoveUpdate);
  cam->CameraFreeMove({3, 2, 0}, 1);
  EXPECT_TRUE(cam->isFreeMove);
  StepSeconds(1.1);
  EXPECT_NEAR(cam->Position().x, 3, 1e-4f);
  EXPECT_NEAR(cam->Position().y, 2, 1e-4f);
  EXPECT_FALSE(cam->isFreeMove);
  // Any touch ends a free flight where it stands.
  cam->CameraFreeMove({-3, -2, 0}, 10);
  // One second into a ten second flight, so the touch catches the camera well short of its goal.
  StepSeconds(1);
  Touch(0, engine::TouchPhase::Began, {270, 480});
  const engine::Vec3 stopped = cam->Position();
  StepSeconds(1);
  EXPECT_EQ(cam->Position(), stopped);
  EXPECT_FALSE(cam->isFreeMove);
}

TEST_F(CameraInputTest, APinchZoomsWithinItsLimitsAndTheFingerLeftBehindDoesNotPan) {
  Touch(0, engine::TouchPhase::Began, {170, 480});
  Touch(1, engine::TouchPhase::Began, {370, 480});
  Touch(1, engine::TouchPhase::Moved, {380, 480});  // distance 200 → 210: the first reading
  EXPECT_FLOAT_EQ(cam->Size(), 5);
  Touch(1, engine::TouchPhase::Moved, {480, 480});  // 210 → 310: 100 px apart zooms in
  EXPECT_NEAR(cam->Size(), 5 - 100 * cam->zoomSpeed, 1e-5f);
  // The fingers are now 4310 px apart, 4000 more than before. The size is not clamped to the limit
  // but keeps its last accepted value.
  Touch(1, engine::TouchPhase::Moved, {480 + 4000, 480});  // far below the smallest size
  EXPECT_NEAR(cam->Size(), 5 - 100 * cam->zoomSpeed, 1e-5f) << "a step past the limit is refused whole";
  Touch(1, engine::TouchPhase::Ended, {4480, 480});
  const engine::Vec3 at = cam->Position();
  Touch(0, engine::TouchPhase::Moved, {100, 300});
  Touch(0, engine::TouchPhase::Moved, {50, 200});
  EXPECT_EQ(cam->Position(), at) << "no pan after a pinch until the touch ends";
  Touch(0, engine::TouchPhase::Ended, {50, 200});
  EXPECT_FALSE(cam->isZoomUpdate) << "the spring-back found the size within its limits";
  // The world follows the finger, so a drag to the right takes the camera left and its x falls.
  Drag({270, 480}, {10, 0}, 3);
  EXPECT_LT(cam->Position().x, at.x) << "a new touch pans again";
}

TEST_F(CameraInputTest, TheSpringBackBringsASizeBeyondTheLimitsBack) {
  cam->SetView({0, 0, 0}, 9);
  cam->ZoomEnd();
  StepSeconds(20);
  EXPECT_NEAR(cam->Size(), 7, 1e-6f);
  EXPECT_FALSE(cam->isZoomUpdate) << "the approach ends instead of creeping on for ever";
  // The lower side is checked after a single frame: the size must have started to grow without
  // jumping straight to the limit. This needs SetView to accept sizes outside the limits.
  cam->SetView({0, 0, 0}, 0.5f);
  cam->ZoomEnd();
  Step();
  EXPECT_GT(cam->Size(), 0.5f);
  EXPECT_LT(cam->Size(), 1);
}

TEST_F(CameraInputTest, TheWheelZoomsOneStepAroundThePointer) {
  // Away from the screen's centre on purpose: at the centre the point would stay put even if the
  // zoom ignored the pointer.
  const engine::Vec2 pointer{400, 200};
  const engine::Vec2 before = World(pointer);
  engine().input().PushWheel(1, pointer);
  Step();
  EXPECT_NEAR(cam->Size(), 5 - cam->wheelZoomStep, 1e-5f) << "the first notch counts";
  const engine::Vec2 after = World(pointer);
  EXPECT_NEAR(after.x, before.x, 1e-4f);
  EXPECT_NEAR(after.y, before.y, 1e-4f);
  engine().input().PushWheel(-2, pointer);
  Step();
  // Two notches back from 5 - step give 5 + step, so the change grows with the number of notches.
  EXPECT_NEAR(cam->Size(), 5 + cam->wheelZoomStep, 1e-5f);
  cam->SetView({0, 0, 0}, 7);
  engine().input().PushWheel(-1, pointer);
  Step();
  EXPECT_FLOAT_EQ(cam->Size(), 7) << "held at the largest size";
}

TEST_F(CameraInputTest, BoundsHoldTheSmallViewLowerByItsShift) {
  cam->SetMoveRect(-2, 3, 2, -4);
  // The small view's shift is s × k, and it lowers the top and bottom edges alike: y 3 becomes 3 -
  // s × k, and y -9 stops at -4 - s × k.
  const float s = cam->Size(), k = cam->MiniZoomConstant();
  struct Case {
    bool mini;
    engine::Vec3 in, out;
  } cases[] = {
      {false, {-5, 9, 0}, {-2, 3, 0}},      {false, {5, -9, 0}, {2, -4, 0}},        {false, {1, 1, 0}, {1, 1, 0}},
      {true, {0, 3, 0}, {0, 3 - s * k, 0}}, {true, {0, -9, 0}, {0, -4 - s * k, 0}},
  };
  for (const Case& c : cases) {
    cam->Mini = c.mini;
    const engine::Vec3 got = cam->CheckCamMoveRect(c.in);
    EXPECT_NEAR(got.x, c.out.x, 1e-5f);
    EXPECT_NEAR(got.y, c.out.y, 1e-5f) << "mini " << c.mini << " from y " << c.in.y;
  }
  // Back to the normal view first, so the call below is a real change. The clamp only returned
  // positions, so the camera still stands at y 0 and the flight ends at -s × k.
  cam->Mini = false;
  cam->ChangeMiniZoom(true);
  StepSeconds(1.5);
  EXPECT_NEAR(cam->Position().y, -s * k, 1e-4f) << "the small view flies down by s × k";
  EXPECT_FALSE(cam->isAni);
}

TEST_F(CameraInputTest, FlightsLandExactlyBlockTouchesAndANewOneReplacesTheOld) {
  cam->CameraAniMove({4, 4, 0}, 2, 1);
  Drag({270, 480}, {20, 20}, 3);
  EXPECT_TRUE(cam->isAni);
  StepSeconds(0.3);
  cam->CameraAniMove({-1, -2, 0}, 3, 0.5f);  // the first flight is not over
  StepSeconds(0.6);
  EXPECT_EQ(cam->Position(), engine::Vec3(-1, -2, 0));
  EXPECT_FLOAT_EQ(cam->Size(), 3);
  // About 0.97 seconds have passed since the first flight began, just short of its one second.
  // This wait runs past its planned landing, where a leftover routine would pull the camera to {4,
  // 4}.
  StepSeconds(1);
  EXPECT_EQ(cam->Position(), engine::Vec3(-1, -2, 0)) << "the replaced flight never writes the camera again";
  EXPECT_FALSE(cam->isAni);
  EXPECT_EQ(cam->runningRoutineCount(), 0);
  // Lifts the finger that the drag left down, at its last place: 270 + 3 × 20 and 480 + 3 × 20.
  Touch(0, engine::TouchPhase::Ended, {330, 540});
}

TEST_F(CameraInputTest, APressTapsTheFirstTouchableCatAndReachesTheBalloonToo) {
  auto* lower = engine().worldRoot().AddChild<WorldCat>(engine::Vec2{0, 0}, 1);
  auto* upper = engine().worldRoot().AddChild<WorldCat>(engine::Vec2{0.2f, 0}, 2);
  auto* balloon = engine().worldRoot().AddChild<Balloon>(engine::Vec2{0.1f, 0});
  // The point x 0.1 lies inside all three circles of radius 0.5, centred at 0, 0.2 and 0.1, so
  // order and layer alone decide who is pressed.
  const engine::Vec2 at = engine().worldCamera().WorldToScreen({0.1f, 0});
  Touch(0, engine::TouchPhase::Began, at);
  EXPECT_EQ(upper->taps, 1);
  EXPECT_EQ(lower->taps, 0) << "only the first touchable cat";
  EXPECT_EQ(balloon->pressed, 1) << "and the balloon under it";
  Touch(0, engine::TouchPhase::Moved, at + engine::Vec2{96, 0});
  EXPECT_NEAR(upper->carried.x, 96 / engine().worldCamera().pixelsPerUnit(), 1e-4f) << "the held cat is carried";
  EXPECT_EQ(cam->Position(), engine::Vec3(0, 0, 0)) << "and the camera stays";
  Touch(0, engine::TouchPhase::Ended, at + engine::Vec2{96, 0});
  EXPECT_EQ(upper->falls, 1);
  upper->touchable = false;
  Touch(0, engine::TouchPhase::Began, at);
  EXPECT_EQ(lower->taps, 1) << "an untouchable cat lets the next one be tapped";
  Touch(0, engine::TouchPhase::Ended, at);
}

}  // namespace
}  // namespace islandtest
