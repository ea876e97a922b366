// Finding a layer's commands again in a later frame: unchanged, or all moved
// and scaled alike by the world camera, with what moved otherwise passed over.

#include "backend/sdl/LayerRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using backend::sdl::LayerRecord;

struct Names {
  std::string ground = "island_ground", tree = "island_obj_tree", wave = "island_wave", fog = "island_fog",
              button = "menu_button";
};

engine::DrawCommand Sprite(const std::string& name, engine::Vec2 center, engine::Vec2 size, bool ambient = false) {
  engine::DrawCommand c;
  c.name = &name;
  c.center = center;
  c.size = size;
  c.ambient = ambient;
  return c;
}

// The island as drawn at rest: ground, a wave on the sea, a tree, fog, and a button of the interface.
engine::DrawList Island(const Names& n) {
  engine::DrawList list;
  list.commands = {Sprite(n.ground, {270, 480}, {500, 600}), Sprite(n.wave, {40, 60}, {60, 20}, true),
                   Sprite(n.tree, {300, 400}, {80, 120}), Sprite(n.fog, {200, 700}, {200, 150}),
                   Sprite(n.button, {270, 900}, {100, 60})};
  return list;
}

// The world's commands (all but the last, the interface's) seen by a camera zoomed by `scale` about `pivot`.
engine::DrawList Zoomed(engine::DrawList list, float scale, engine::Vec2 pivot) {
  for (size_t i = 0; i + 1 < list.commands.size(); ++i) {
    engine::DrawCommand& c = list.commands[i];
    c.center = {pivot.x + (c.center.x - pivot.x) * scale, pivot.y + (c.center.y - pivot.y) * scale};
    c.size = {c.size.x * scale, c.size.y * scale};
  }
  return list;
}

std::vector<SDL_Rect> BoundsOf(const engine::DrawList& list) {
  std::vector<SDL_Rect> bounds;
  for (const engine::DrawCommand& c : list.commands)
    bounds.push_back({static_cast<int>(c.center.x - c.size.x / 2), static_cast<int>(c.center.y - c.size.y / 2),
                      static_cast<int>(c.size.x), static_cast<int>(c.size.y)});
  return bounds;
}

TEST(LayerRecordTest, TheWorldsCommandsAreFoundMovedByOneScaleAndShift) {
  const Names n;
  LayerRecord record;
  const engine::DrawList rest = Island(n);
  record.Record(rest, 0, 4, true);  // the world: ground, wave, tree, fog
  ASSERT_EQ(record.required(), 3u) << "the wave is ambient";

  struct Case {
    const char* what;
    float scale;
    engine::Vec2 pivot;
  };
  for (const Case& k : {Case{"unchanged", 1, {0, 0}}, Case{"zoomed in", 1.3f, {270, 480}},
                        Case{"zoomed out off centre", 0.8f, {100, 900}}, Case{"far over a large island", 2.5f, {-4000, 3000}}}) {
    const engine::DrawList now = Zoomed(rest, k.scale, k.pivot);
    std::vector<uint32_t> at;
    const LayerRecord::Found found = record.Find(now, 0, at);
    EXPECT_EQ(found.count, 3u) << k.what;
    EXPECT_EQ(found.end, 4u) << k.what << ": the button of the interface is not part of it";
    EXPECT_EQ(at, (std::vector<uint32_t>{0, 1, 2, 3})) << k.what;
    EXPECT_NEAR(found.moved.scale, k.scale, 1e-5) << k.what;
    // now = scale × then + shift: the pivot stays where it was.
    EXPECT_NEAR(found.moved.shift.x, k.pivot.x * (1 - k.scale), 0.01) << k.what;
    EXPECT_NEAR(found.moved.shift.y, k.pivot.y * (1 - k.scale), 0.01) << k.what;
    EXPECT_EQ(found.moved.Identity(), k.scale == 1) << k.what;
  }
}

TEST(LayerRecordTest, ACommandThatChangedOtherwiseIsNotFound) {
  struct Case {
    const char* what;
    void (*change)(engine::DrawCommand& tree, Names& names);
  };
  const Case cases[] = {
      {"moved on its own", [](engine::DrawCommand& t, Names&) { t.center.x += 3; }},
      {"grown on its own", [](engine::DrawCommand& t, Names&) { t.size.y *= 1.1f; }},
      {"faded", [](engine::DrawCommand& t, Names&) { t.color.a = 0.5f; }},
      {"turned", [](engine::DrawCommand& t, Names&) { t.rotation = 5; }},
      {"another picture in the same object's name", [](engine::DrawCommand&, Names& n) { n.tree = "island_obj_bush"; }},
      {"another object with the same picture", [](engine::DrawCommand& t, Names& n) { t.name = &n.button; }},
  };
  for (const Case& k : cases) {
    Names n;
    n.button = n.tree;
    LayerRecord record;
    record.Record(Island(n), 0, 4, true);
    engine::DrawList now = Zoomed(Island(n), 1.2f, {270, 480});
    k.change(now.commands[2], n);
    std::vector<uint32_t> at;
    EXPECT_EQ(record.Find(now, 0, at).count, 1u) << k.what << ": the walk stops at the tree";
    EXPECT_EQ(at[2], LayerRecord::kMissing) << k.what;
  }
}

TEST(LayerRecordTest, AnAmbientCommandIsFoundWhereverItDriftedOrPassedOnceFadedOut) {
  const Names n;
  LayerRecord record;
  record.Record(Island(n), 0, 4, true);
  engine::DrawList drifted = Zoomed(Island(n), 1.1f, {270, 480});
  drifted.commands[1].center.x += 7;
  std::vector<uint32_t> at;
  EXPECT_EQ(record.Find(drifted, 0, at).count, 3u) << "the wave stays in the layer as it was drawn";
  EXPECT_EQ(at[1], 1u);

  engine::DrawList faded = Zoomed(Island(n), 1.1f, {270, 480});
  faded.commands.erase(faded.commands.begin() + 1);
  EXPECT_EQ(record.Find(faded, 0, at).count, 3u) << "a wave that faded out leaves the others found";
  EXPECT_EQ(at[1], LayerRecord::kMissing);
}

TEST(LayerRecordTest, WhatIsPassedOverMustNotReachUnderALaterFoundCommand) {
  const Names n;
  LayerRecord record;
  record.Record(Island(n), 0, 4, false);  // without the wave
  std::vector<uint32_t> at, holes;
  // The wave on the open sea, under nothing drawn after it: it can be drawn over the layer.
  engine::DrawList now = Zoomed(Island(n), 1.2f, {270, 480});
  LayerRecord::Found found = record.Find(now, 0, at);
  ASSERT_EQ(found.count, 3u);
  EXPECT_EQ(LayerRecord::FirstOverPassed(now, 0, found.end, at, BoundsOf(now), holes), found.end);
  // Drifted under the tree: the tree is drawn over it, so the layer ends before the tree.
  now.commands[1].center = now.commands[2].center;
  found = record.Find(now, 0, at);
  EXPECT_EQ(LayerRecord::FirstOverPassed(now, 0, found.end, at, BoundsOf(now), holes), 2u);
}

TEST(LayerRecordTest, WithSkipsACommandThatLeftItsPlaceLeavesTheRestFound) {
  const Names n;
  LayerRecord record;
  record.Record(Island(n), 0, 5, false);  // ground, tree, fog, button
  engine::DrawList now = Island(n);
  now.commands.erase(now.commands.begin() + 2);  // the tree walked off (drawn elsewhere, or gone)
  std::vector<uint32_t> at;
  EXPECT_EQ(record.Find(now, 0, at).count, 1u) << "without skips the walk stops at the tree";
  const LayerRecord::Found found = record.Find(now, 0, at, 1);
  EXPECT_EQ(found.count, 3u);
  EXPECT_EQ(at, (std::vector<uint32_t>{0, LayerRecord::kMissing, 2, 3}));
}

}  // namespace
