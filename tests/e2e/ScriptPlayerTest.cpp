// The script player against a headless engine: what each command puts into
// the engine's input, frame by frame, and how scripts fail.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptPlayer.h"
#include "support/EngineFixture.h"

namespace {
using app::ScriptPlayer;
using engine::TouchPhase;

// Plays scripts against the engine and records what comes out of its input. Touches are stored
// with the frame that delivered them, so tests can check timing as well as position.
class ScriptPlayerTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine().SetScreenSize({540, 960});
    engine().input().SetCatcher([this](const engine::Touch& t) { touches.push_back({frame, t}); });
    engine().input().SetKeyListener([this](engine::Key k) { keys.push_back(k); });
  }
  // One app frame: the script, then the engine's step.
  void Frame(double dt = 0.02) {
    // The script ticks before the engine steps. The counter rises only afterwards, so touches of
    // the first call carry frame 0.
    player.Tick(engine());
    Step(1, dt);
    ++frame;
  }
  // A failed ASSERT here leaves only this helper; the calling test goes on.
  void Load(const std::string& text) { ASSERT_TRUE(player.LoadText(text, "test.txt")); }

  struct Seen {
    int frame;
    engine::Touch touch;
  };
  ScriptPlayer player;
  std::vector<Seen> touches;
  std::vector<engine::Key> keys;
  int frame = 0;
};

TEST_F(ScriptPlayerTest, TapPressesThenReleasesAtTheInterfacePoint) {
  Load("tap 90 -320\n");
  Frame();
  Frame();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].touch.phase, TouchPhase::Began);
  EXPECT_EQ(touches[1].touch.phase, TouchPhase::Ended);
  EXPECT_EQ(touches[1].frame, 1) << "the release comes a frame later";
  // 540x960 pixels show 720x1280 units: (90, -320) is 67.5 px right of and 240 px below the centre.
  EXPECT_NEAR(touches[0].touch.screen.x, 270 + 67.5, 0.01);
  // Interface y grows upwards from the centre, screen y downwards from the top: -320 units at 0.75
  // px each give 480 + 240 = 720.
  EXPECT_NEAR(touches[0].touch.screen.y, 480 + 240, 0.01);
  EXPECT_NEAR(touches[0].touch.ui.x, 90, 0.01);
  EXPECT_NEAR(touches[0].touch.ui.y, -320, 0.01);
  EXPECT_TRUE(player.finished());
  EXPECT_FALSE(player.failed());
}

TEST_F(ScriptPlayerTest, DragMovesOverItsDurationThenReleasesAtTheEnd) {
  Load("drag -100 0 100 0 0.1\n");
  // Ten frames make 0.2 s, twice the drag's duration, which leaves room for the press and the
  // release.
  for (int i = 0; i < 10; ++i) Frame(0.02);
  ASSERT_GE(touches.size(), 4u);
  EXPECT_EQ(touches.front().touch.phase, TouchPhase::Began);
  EXPECT_NEAR(touches.front().touch.ui.x, -100, 0.01);
  EXPECT_EQ(touches.back().touch.phase, TouchPhase::Ended);
  EXPECT_NEAR(touches.back().touch.ui.x, 100, 0.01);
  // Starting from the drag's first point means that even the first move must already have left it.
  float lastX = -100;
  int moves = 0;
  for (const Seen& s : touches) {
    if (s.touch.phase != TouchPhase::Moved) continue;
    ++moves;
    EXPECT_GT(s.touch.ui.x, lastX) << "moves go steadily towards the end";
    lastX = s.touch.ui.x;
  }
  EXPECT_EQ(moves, 5) << "0.1 s at 0.02 s a frame";
  // The last move reaches the end point by itself; the release does not have to jump there.
  EXPECT_NEAR(lastX, 100, 0.01);
  EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlayerTest, WaitCountsEngineTimeAndKeysArrive) {
  // The comment line, the blank line and the trailing comment must all be skipped by the parser.
  Load("# wait, then a key\n\nwait 0.5   # half a second\nkey escape\nkey enter\nquit\n");
  int frames = 0;
  // The limit of 100 frames turns a key that never comes into a failure instead of an endless
  // loop.
  while (keys.empty() && frames < 100) {
    Frame(0.1);
    ++frames;
  }
  EXPECT_EQ(frames, 6) << "five frames of 0.1 s pass before the key";
  // The loop stops after the frame that brings the first key, so both keys and the quit must have
  // run in that one frame: instant commands do not wait for the next.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], engine::Key::Back);
  EXPECT_EQ(keys[1], engine::Key::Enter);
  EXPECT_TRUE(player.quitRequested());
}

TEST_F(ScriptPlayerTest, RegisteredCommandsGetTheirArgumentsAndFrames) {
  std::vector<std::string> got;
  int calls = 0;
  // The call's frame counts from 0: frames 0 and 1 answer Running and frame 2 answers Done, which
  // makes the three calls expected below.
  player.RegisterCommand("tap-card", [&](app::ScriptCall& c) {
    ++calls;
    got = c.args;
    return c.frame < 2 ? app::ScriptResult::Running : app::ScriptResult::Done;
  });
  player.RegisterCommand("refuse", [](app::ScriptCall& c) {
    c.error = "no such card";
    return app::ScriptResult::Failed;
  });
  Load("tap-card Hearts_A\nrefuse\nquit\n");
  testsupport::LogCapture logs;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(got, std::vector<std::string>{"Hearts_A"});
  EXPECT_TRUE(player.failed());
  EXPECT_FALSE(player.quitRequested()) << "the script stops at the failing line";
  // The error text set by the command is logged behind the script's name, the line number and the
  // command's name.
  EXPECT_TRUE(logs.Contains("test.txt:2: refuse: no such card"));
}

TEST_F(ScriptPlayerTest, UnknownCommandsRejectTheScriptBeforeItRuns) {
  testsupport::LogCapture logs;
  EXPECT_FALSE(player.LoadText("tap 0 0\n\nfly 1\n", "bad.txt"));
  EXPECT_TRUE(player.failed());
  EXPECT_TRUE(logs.Contains("bad.txt:3: fly: unknown command"));
  Frame();
  EXPECT_TRUE(touches.empty()) << "nothing of a rejected script runs";
}

TEST(ScriptPlayerNumbers, OnlyPlainFiniteNumbers) {
  double v = 0;
  EXPECT_TRUE(ScriptPlayer::ParseNumber("-12.5", v));
  EXPECT_DOUBLE_EQ(v, -12.5);
  EXPECT_TRUE(ScriptPlayer::ParseNumber("3", v));
  // C's strtod would take "nan", "inf" and "0x10" whole and the leading 1 of "1x" and "1,5", so a
  // bare call to it would not pass here.
  for (const char* bad : {"", "1x", "nan", "inf", "--1", "1,5", "0x10"}) {
    EXPECT_FALSE(ScriptPlayer::ParseNumber(bad, v)) << bad;
  }
}

}  // namespace
