/*
 * Exercises the life cycle, hierarchy, handles and transforms of scene objects inside a running
 * engine supplied by the fixture. A probe subclass writes "name.hook" strings to a list owned by
 * the current test and reached through a file-level pointer, so one comparison checks the order of
 * hooks across several objects. Each test changes the tree, in most cases lets frames pass with
 * Step(), and then reads the list, the update counters or the positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Widget.h"
#include "support/EngineFixture.h"

using engine::Handle;
using engine::SceneObject;
using engine::Vec3;

namespace {

std::vector<std::string>* g_events = nullptr;

class Hooked : public SceneObject {
 public:
  explicit Hooked(std::string name) : SceneObject(std::move(name)) {}
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void OnDisable() override { Log("OnDisable"); }
  void Start() override { Log("Start"); }
  // Counted instead of logged, so frames that pass do not add entries to the list whose exact
  // contents the tests compare.
  void Update() override { ++updates; }
  void OnDestroy() override { Log("OnDestroy"); }
  int updates = 0;

 private:
  void Log(const char* hook) { g_events->push_back(name() + "." + hook); }
};

class SceneObjectTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // gtest builds a new fixture, and so a new list, for each test. The pointer must be set before
    // any Hooked object logs, since until then it is null or still holds the address of an earlier
    // test's list.
    g_events = &events;
  }
  std::vector<std::string> events;
};

TEST_F(SceneObjectTest, HooksRunInOrderThroughALifetime) {
  auto* a = engine().root().AddChild<Hooked>("a");
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  Step();
  EXPECT_EQ(a->updates, 1);
  EXPECT_EQ(events.back(), "a.Start");
  a->SetActive(false);
  Step(3);
  EXPECT_EQ(a->updates, 1) << "inactive objects do not update";
  a->SetActive(true);
  a->Destroy();
  EXPECT_TRUE(engine().Resolve(a->id())) << "destruction waits for the end of the frame";
  Step();
  // Start appears once although the object was enabled twice, and destroying an active object
  // disables it first.
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnEnable",
                                              "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneObjectTest, DetachedTreesWakeWhenAttached) {
  auto built = std::make_unique<Hooked>("root");
  auto* inner = built->AddChild<Hooked>("inner");
  inner->SetActive(false);
  EXPECT_TRUE(events.empty()) << "a template being built is not in the scene yet";
  engine().root().Attach(std::move(built));
  // The inactive child still gets its Awake, parent first, but no OnEnable. Both Awakes come
  // before the root's OnEnable.
  EXPECT_EQ(events, (std::vector<std::string>{"root.Awake", "inner.Awake", "root.OnEnable"}));
  EXPECT_FALSE(inner->activeInHierarchy());
}

TEST_F(SceneObjectTest, ActiveInHierarchyFollowsParents) {
  auto* p = engine().root().AddChild<Hooked>("p");
  auto* c = p->AddChild<Hooked>("c");
  p->SetActive(false);
  EXPECT_TRUE(c->activeSelf());
  EXPECT_FALSE(c->activeInHierarchy());
  c->SetActive(false);
  p->SetActive(true);
  EXPECT_FALSE(c->activeInHierarchy());
  // Its own flag was cleared while the parent was off, so the parent coming back was not enough.
  c->SetActive(true);
  EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(SceneObjectTest, HandlesTellWhetherTheObjectStillExists) {
  auto* p = engine().root().AddChild<Hooked>("p");
  auto* c = p->AddChild<Hooked>("c");
  Handle<Hooked> hp(p), hc(c);
  p->Destroy();
  c->Destroy();  // queued twice through its parent: must not double free
  Step();
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  auto* fresh = engine().root().AddChild<Hooked>("fresh");
  EXPECT_FALSE(hp) << "a recycled slot does not revive an old handle";
  EXPECT_EQ(Handle<Hooked>(fresh).Get(), fresh);
}

TEST_F(SceneObjectTest, ReparentingKeepsTheWorldPositionWhenAsked) {
  auto* a = engine().root().AddChild<SceneObject>("a");
  a->SetLocalPosition({100, 50, 0});
  a->SetLocalScale({2, 2, 1});
  auto* b = engine().root().AddChild<SceneObject>("b");
  b->SetLocalPosition({-10, 0, 0});
  auto* x = b->AddChild<SceneObject>("x");
  x->SetLocalPosition({5, 5, 0});
  const Vec3 before = x->position();
  x->SetParent(a, true);
  EXPECT_EQ(x->parent(), a);
  EXPECT_NEAR(x->position().x, before.x, 1e-4);
  EXPECT_NEAR(x->position().y, before.y, 1e-4);
  // The world x is -10 + 5 = -5. Under a parent at 100 with scale 2 that is (-5 - 100) / 2 = -52.5
  // locally.
  EXPECT_NEAR(x->localPosition().x, (-5 - 100) / 2.0, 1e-4);
  x->SetParent(b, false);
  // Without keeping the world position the local x stays -52.5, so the object jumps to -62.5.
  EXPECT_NEAR(x->position().x, -10 + x->localPosition().x, 1e-4);
  EXPECT_EQ(engine().root().Find("b/x"), x);
}

TEST_F(SceneObjectTest, TransformsComposeRotationAndScale) {
  auto* p = engine().root().AddChild<SceneObject>("p");
  p->SetLocalPosition({10, 0, 0});
  p->SetLocalEulerAngles({0, 0, 90});
  p->SetLocalScale({2, 2, 1});
  auto* c = p->AddChild<SceneObject>("c");
  c->SetLocalPosition({1, 0, 0});
  // Scale applies first, then rotation, then translation: (1, 0) becomes (2, 0), turns to (0, 2)
  // and lands at (10, 2).
  EXPECT_NEAR(c->position().x, 10, 1e-4);
  EXPECT_NEAR(c->position().y, 2, 1e-4);
  const engine::Vec2 back = c->InverseTransformPoint(c->position().xy());
  EXPECT_NEAR(back.x, 0, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(SceneObjectTest, ObjectsCreatedDuringUpdateStartNextFrame) {
  struct Spawner : SceneObject {
    Spawner() : SceneObject("Spawner") {}
    Hooked* spawned = nullptr;
    void Update() override {
      // The guard spawns a single object, so the second frame measures that same one.
      if (!spawned) spawned = engine().root().AddChild<Hooked>("late");
    }
  };
  auto* s = engine().root().AddChild<Spawner>();
  Step();
  ASSERT_TRUE(s->spawned);
  EXPECT_EQ(s->spawned->updates, 0);
  Step();
  EXPECT_EQ(s->spawned->updates, 1);
}

}  // namespace
