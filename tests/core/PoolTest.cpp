// Pool: taking a reusable object into use and releasing it back under its pool parent.

#include "core/Pool.h"
#include "support/EngineFixture.h"

using testsupport::EngineFixture;

namespace {

// Checks a pooled object's cycle: Init takes it into use, SetParent moves it to where it plays,
// and Clear hides it and puts it back under the parent given to SetPoolParent. The fixture gives
// the tests an effect that starts out as a child of its own pool parent, with a separate card to
// attach it to.
class TestEffect : public Pool {
 public:
  TestEffect() : Pool("Fx") {}
};

class PoolTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    container = engine().worldRoot().AddChild<engine::SceneObject>("FxPool");
    card = engine().uiRoot().AddChild<engine::SceneObject>("Card");
    fx = container->AddChild<TestEffect>();
    fx->SetPoolParent(container);
  }
  engine::SceneObject* container = nullptr;
  engine::SceneObject* card = nullptr;
  TestEffect* fx = nullptr;
};

TEST_F(PoolTest, EffectAttachedToACardReturnsUnderItsPoolParentHidden) {
  fx->Init();
  EXPECT_TRUE(fx->Active());
  EXPECT_TRUE(fx->activeInHierarchy());

  fx->SetParent(card);  // plays on the card
  ASSERT_EQ(fx->parent(), card);
  fx->Clear();
  EXPECT_EQ(fx->parent(), container);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_FALSE(fx->Active());
  EXPECT_EQ(card->childCount(), 0u);
}

TEST_F(PoolTest, ReusedManyTimesWithoutBeingDestroyed) {
  const engine::ObjectId id = fx->id();
  for (int i = 0; i < 3; ++i) {
    fx->Init();
    fx->SetParent(card);
    fx->Clear();
    Step();
  }
  // The id was taken before the loop and still resolves to the same pointer, so no round destroyed
  // the object, not even at the end of a frame run by Step.
  EXPECT_EQ(engine().Resolve(id), fx);
  EXPECT_EQ(container->childCount(), 1u);
  fx->Init();
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_EQ(fx->parent(), container);
}

TEST_F(PoolTest, WithoutAPoolParentClearOnlyHides) {
  fx->SetPoolParent(nullptr);
  fx->Init();
  fx->SetParent(card);
  fx->Clear();
  EXPECT_EQ(fx->parent(), card);
  EXPECT_FALSE(fx->activeSelf());
}

TEST_F(PoolTest, ForceActiveForEditorShowsNothing) {
  fx->SetActive(false);
  fx->ForceActiveForEditor();
  // Two separate states: Active() turns true while activeSelf() keeps the false set above.
  EXPECT_TRUE(fx->Active());
  EXPECT_FALSE(fx->activeSelf());
}

}  // namespace
