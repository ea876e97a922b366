/*
 * Checks the start-up logo's timing and the passing of camera moves to the development panel. Both
 * tests put recording subclasses into the scene in place of the real camera, map and panel, so
 * that the calls they receive can be read back as plain fields. The logo test starts one routine
 * and steps game time through it, with its checks placed just before and after the moments when
 * something changes, so each step's length counts towards the later ones.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/Tween.h"
#include "engine/Widget.h"
#include "island/MapManager.h"
#include "island/UIDevelop.h"
#include "island/WorldCamera.h"
#include "ui/UIDownload.h"
#include "ui/UILogo.h"

namespace {

class RecordingCamera : public WorldCamera {
 public:
  // Start values that no call in these tests passes, so a field still holding them shows that its
  // override was not reached.
  engine::Vec3 viewAt{99, 99, 99}, flightGoal{99, 99, 99};
  float viewZoom = -1, flightZoom = -1, flightTime = -1;
  int flights = 0;
  void SetView(engine::Vec3 p, float zoom) override {
    viewAt = p;
    viewZoom = zoom;
  }
  void CameraAniMove(engine::Vec3 goal, float zoom, float time) override {
    flightGoal = goal;
    flightZoom = zoom;
    flightTime = time;
    ++flights;
  }
};

class IntroTest : public uitest::UiScene {};

TEST_F(IntroTest, TheLogoWaitsFadesWhileTheCameraGlidesThenHides) {
  UILogo* intro = ui->Intro;
  ASSERT_NE(intro, nullptr);
  auto* camera = engine().root().AddChild<RecordingCamera>();
  intro->worldCam = camera;
  intro->IntroStartPos = {1, 2, 0};
  intro->IntroStartZoom = 2;
  intro->IntroEndPos = {-3, 0.5f, 0};
  intro->IntroEndZoom = 4;
  intro->Download->SetActive(true);
  intro->Ready();
  EXPECT_TRUE(intro->activeSelf());
  EXPECT_TRUE(intro->Loading->activeSelf());
  EXPECT_FALSE(intro->Download->activeSelf());
  EXPECT_EQ(camera->viewAt, engine::Vec3(1, 2, 0));
  EXPECT_FLOAT_EQ(camera->viewZoom, 2);
  auto* back = static_cast<engine::Visual*>(intro->Find("Back"));
  EXPECT_FLOAT_EQ(back->alpha(), 1);

  engine::RoutineHandle play = intro->StartRoutine(intro->Play(), "Play");
  StepSeconds(0.9);
  EXPECT_TRUE(intro->Loading->activeSelf()) << "a second of logo first";
  EXPECT_EQ(camera->flights, 0);
  // 0.9 s and 0.2 s make 1.1 s, just past the one-second wait, so the flight has begun and its
  // goal can be read.
  StepSeconds(0.2);
  EXPECT_FALSE(intro->Loading->activeSelf());
  EXPECT_EQ(camera->flights, 1);
  EXPECT_EQ(camera->flightGoal, engine::Vec3(-3, 0.5f, 0));
  EXPECT_FLOAT_EQ(camera->flightZoom, 4);
  EXPECT_FLOAT_EQ(camera->flightTime, 3);
  StepSeconds(1.5);
  EXPECT_LT(back->alpha(), 0.5f) << "fading while the camera glides";
  EXPECT_TRUE(intro->activeSelf());
  // The steps now total 4.2 s, past the one second of waiting and the three seconds of flight.
  StepSeconds(1.6);
  EXPECT_FALSE(intro->activeSelf()) << "hidden once the glide is over";
  EXPECT_FALSE(engine().routines().IsRunning(play));
  // A reload shows it again from the start.
  intro->Ready();
  EXPECT_FLOAT_EQ(back->alpha(), 1);
  EXPECT_TRUE(intro->Loading->activeSelf());
}

class TargetMap : public MapManager {
 public:
  // A fixed point unlike the (5, 5, 5) handed to Update3DCamera, so the check can tell which of
  // the two reached the panel.
  engine::Vec3 GetDevelopScreenPoint() const override { return {120, 300, 0}; }
};
class RecordingDevelop : public UIDevelop {
 public:
  engine::Vec3 target{-1, -1, -1};
  float zoom = -1;
  void OnUpdateTarge(engine::Vec3 t) override { target = t; }
  void OnUpdateCamZoom(float z) override { zoom = z; }
};

TEST_F(IntroTest, CameraMovesReachTheDevelopmentPanelWithTheMapsTarget) {
  auto* develop = engine().uiRoot().AddChild<RecordingDevelop>();
  ui->Develop = develop;
  GameManager::instance().MapMgr = engine().root().AddChild<TargetMap>();
  ui->Update3DCamera(engine::Vec3{5, 5, 5});
  EXPECT_EQ(develop->target, engine::Vec3(120, 300, 0)) << "the map's target, not the camera's point";
  ui->Update3DCamera(2.5f);
  EXPECT_FLOAT_EQ(develop->zoom, 2.5f);
}

}  // namespace
