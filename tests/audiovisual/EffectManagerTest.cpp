/*
 * Drives the effect manager frame by frame on a test engine and checks what it hands out, where
 * each effect hangs in the scene and when it ends. The manager makes an effect from a registered
 * template, keeps it in a pool, and gives it out again once it is idle, so templates have to be
 * registered before an effect is requested. An effect is idle until it is started and until it
 * ends, by itself or through EndEffect; ending returns it to the manager's own parent. Many checks
 * therefore compare pointers and pool sizes, since a second object of the right kind would hide a
 * broken pool.
 */
#include <gtest/gtest.h>

#include "audiovisual/AddCurrencyEffect.h"
#include "audiovisual/AnimationEffect.h"
#include "audiovisual/CurrencyEffect.h"
#include "audiovisual/EffectManager.h"
#include "audiovisual/HintEffect.h"
#include "audiovisual/ParticleEffect.h"
#include "audiovisual/TweenEffect.h"
#include "engine/Tween.h"
#include "engine/Widget.h"
#include "support/EngineFixture.h"
#include "table/UIGamePlay.h"
#include "ui/UICurrency.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UIManager.h"

namespace {

class EffectManagerTest : public testsupport::EngineFixture {
 protected:
  // The base SetUp runs first because the next lines already use engine(). Templates go in before
  // the manager is added, so every test starts with both in place and an empty-handed pool.
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterEffectTemplates(engine().templates());
    fx = engine().root().AddChild<EffectManager>();
  }
  // A play screen whose top bar has its fish and heart counters.
  void WithCounters() {
    // The flying-currency test finds its targets by walking from UIManager to GamePlay, to
    // currency, to the counter, so each of these links has to be set. The positions are repeated
    // there as plain vectors; change both together.
    auto* gamePlay = engine().uiRoot().AddChild<UIGamePlay>();
    auto* menu = gamePlay->AddChild<UICurrencyTopMenu>();
    menu->fish = menu->AddChild<UICurrency>("Fish");
    menu->fish->SetLocalPosition({-150, 580, 0});
    menu->heart = menu->AddChild<UICurrency>("Heart");
    menu->heart->SetLocalPosition({150, 580, 0});
    gamePlay->currency = menu;
    UIManager::instance().GamePlay = gamePlay;
  }
  // Points at a child of the scene root; the tests never delete it.
  EffectManager* fx = nullptr;
};

TEST_F(EffectManagerTest, EveryEffectHasATemplateOfTheRightKind) {
  // Walking the enum entries means a newly added effect value fails here until it has a template.
  for (const auto& e : EnumEntries<EFx>()) {
    if (e.value == EFx::None) {
      EXPECT_EQ(fx->GetObject(e.value), nullptr);
      continue;
    }
    // GetObject only hands the effect out, it does not start it, which is why it is still inactive
    // and under GameParent below.
    Effect* made = fx->GetObject(e.value);
    ASSERT_NE(made, nullptr) << e.name;
    EXPECT_TRUE(made->Is(e.value)) << e.name;
    EXPECT_FALSE(made->Active()) << e.name << " waits hidden until started";
    EXPECT_EQ(made->parent(), fx->GameParent) << e.name;
  }
  // dynamic_cast gives null both for a missing object and for one of another class, so a single
  // check covers the two.
  EXPECT_NE(dynamic_cast<AddCurrencyEffect*>(fx->GetObject(EFx::AddCurrency)), nullptr);
  auto* popFish = dynamic_cast<ParticleEffect*>(fx->GetObject(EFx::PopFish));
  ASSERT_NE(popFish, nullptr);
  ASSERT_FALSE(popFish->accessibleParticles.empty()) << "callers give PopFish the altar's sprite";
  // SetSpriteName replaces the whole sprite list rather than adding to it: one name goes in and
  // exactly one is left.
  popFish->accessibleParticles[0]->SetSpriteName("altar_offering");
  EXPECT_EQ(popFish->accessibleParticles[0]->sprites, std::vector<std::string>{"altar_offering"});
  EXPECT_NE(dynamic_cast<CurrencyEffect*>(fx->GetObject(EFx::GetCurrency_Heart)), nullptr);
  EXPECT_NE(dynamic_cast<AnimationEffect*>(fx->GetObject(EFx::BoxHeart)), nullptr);
  EXPECT_NE(dynamic_cast<TweenEffect*>(fx->GetObject(EFx::Click)), nullptr);
}

TEST_F(EffectManagerTest, APlayingEffectIsNeverHandedOutTwiceAndIdleOnesAreReused) {
  // Both starts happen without a Step between them, so the first effect is certainly still playing
  // when the second is asked for.
  Effect* a = fx->StartUIFx(EFx::Click, {0, 0, 0});
  Effect* b = fx->StartUIFx(EFx::Click, {10, 0, 0});
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b) << "the first still plays";
  StepSeconds(1);
  EXPECT_FALSE(a->Active());
  EXPECT_FALSE(b->Active());
  // Both are idle now, so getting the first back shows that the search goes through the pool in
  // order. The size of 2 below shows that the third start made nothing new.
  EXPECT_EQ(fx->StartUIFx(EFx::Click, {0, 0, 0}), a) << "the first idle one";
  EXPECT_EQ(fx->pool.size(), 2u);
}

TEST_F(EffectManagerTest, ReservedEffectsWaitHiddenAtHomeAndAreTheOnesHandedOut) {
  // One effect is already playing, so the test can tell whether ReserveIdle counts idle effects or
  // all effects of the kind.
  Effect* playing = fx->StartFx(EFx::Dust, engine::Vec3{0, 0, 0});
  ASSERT_NE(playing, nullptr);
  // The number is how many must be idle, not the size of the pool: 1 playing + 3 idle = 4. If the
  // playing one were counted, only two would be added and the pool would hold 3.
  fx->ReserveIdle(EFx::Dust, 3);
  ASSERT_EQ(fx->pool.size(), 4u) << "three idle ones besides the one that plays";
  for (Effect* e : fx->pool) {
    if (e == playing) continue;
    EXPECT_TRUE(e->Is(EFx::Dust));
    EXPECT_FALSE(e->Active());
    EXPECT_FALSE(e->activeSelf()) << "hidden until started";
    EXPECT_EQ(e->parent(), fx->GameParent);
  }
  // Three are idle and two are asked for, so nothing is made. The argument is a minimum, not an
  // amount to add, which makes repeated calls harmless.
  fx->ReserveIdle(EFx::Dust, 2);
  fx->ReserveIdle(EFx::None, 5);
  EXPECT_EQ(fx->pool.size(), 4u) << "enough wait already; None has no effect";
  std::vector<Effect*> started;
  for (int i = 0; i < 3; ++i) started.push_back(fx->StartFx(EFx::Dust, engine::Vec3{static_cast<float>(i), 0, 0}));
  EXPECT_EQ(fx->pool.size(), 4u) << "the reserved ones play";
  for (size_t i = 0; i < started.size(); ++i) {
    ASSERT_NE(started[i], nullptr);
    EXPECT_NE(started[i], playing);
    EXPECT_TRUE(started[i]->Active());
    // Compares each effect with those started before it, so for i = 2 with 0 and 1. Together the
    // passes cover every pair, and one object handed out twice would be caught.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(started[i], started[j]);
  }
}

TEST_F(EffectManagerTest, AnEffectOnACatGoesHomeWhenItEnds) {
  // Placed away from the origin so that local and world positions differ; at (0, 0, 0) the checks
  // below could not tell one from the other.
  auto* cat = engine().worldRoot().AddChild<engine::SceneObject>("Cat");
  cat->SetLocalPosition({3, 2, 0});
  Effect* bubble = fx->StartFx(EFx::WaterBubble, cat);
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->parent(), cat);
  EXPECT_EQ(bubble->localPosition(), engine::Vec3(0, 0, 0));
  StepSeconds(3);
  EXPECT_TRUE(bubble->Active()) << "bubbles loop for as long as the cat swims";
  // Looping particles never run out, so whoever started the effect has to end it. Going home
  // matters because an effect left under the cat would share the cat's fate instead of returning
  // to the pool.
  bubble->EndEffect();
  EXPECT_FALSE(bubble->Active());
  EXPECT_EQ(bubble->parent(), fx->GameParent) << "home, not on the cat";
  EXPECT_FALSE(bubble->activeSelf());
  // An offset start and a world start.
  Effect* dust = fx->StartFx(EFx::Dust, cat, {0.5f, 0, 0});
  // The offset is relative to the cat: 3 + 0.5 = 3.5 in x, while y stays at the cat's 2.
  EXPECT_EQ(dust->position(), engine::Vec3(3.5f, 2, 0));
  Effect* fog = fx->StartFx(EFx::FogCloud, engine::Vec3{-4, 1, 0});
  EXPECT_EQ(fog->parent(), fx->GameParent);
  EXPECT_EQ(fog->position(), engine::Vec3(-4, 1, 0));
  StepSeconds(3);
  EXPECT_FALSE(dust->Active()) << "particle effects end when their particles are gone";
  EXPECT_FALSE(fog->Active());
}

TEST_F(EffectManagerTest, TweenEffectsEndAfterTheirLongestTweenUnlessOneRepeats) {
  // The three registrations come before the first start of these effects, because an object
  // already in the pool would keep the tweens it was made with.
  engine().templates().Register("Prefabs/Fx/WhiteBox", [] {
    auto e = std::make_unique<TweenEffect>("WhiteBox");
    auto* a = e->AddChild<engine::TweenAlpha>();
    a->duration = 0.3f;
    auto* b = e->AddChild<engine::TweenScale>();
    b->duration = 0.4f;
    // The delay counts towards the end: 0.5 + 0.4 = 0.9 s here against 0 + 0.3 = 0.3 s for the
    // alpha tween, so the effect has to wait for the second one. Looking at durations alone would
    // end it at 0.4 s.
    b->delay = 0.5f;
    e->tweens = {a, b};
    return e;
  });
  engine().templates().Register("Prefabs/Fx/FlyHeart", [] {
    auto e = std::make_unique<TweenEffect>("FlyHeart");
    auto* a = e->AddChild<engine::TweenAlpha>();
    a->duration = 0.2f;
    // One repeating tween is enough to take away the effect's own end time, whatever its duration
    // of 0.2 s says.
    a->style = engine::TweenStyle::Loop;
    e->tweens = {a};
    return e;
  });
  engine().templates().Register("Prefabs/Fx/Click", [] { return std::make_unique<TweenEffect>("Click"); });
  Effect* once = fx->StartUIFx(EFx::WhiteBox, {0, 0, 0});
  Effect* loop = fx->StartUIFx(EFx::FlyHeart, {0, 0, 0});
  Effect* empty = fx->StartUIFx(EFx::Click, {0, 0, 0});
  Step();
  EXPECT_FALSE(empty->Active()) << "no tweens: ends after 0 seconds";
  // One frame has passed already, so this lands shortly before 0.9 s and the next 0.1 s shortly
  // after it. Longer steps would no longer pin the end time down.
  StepSeconds(0.85);
  EXPECT_TRUE(once->Active());
  StepSeconds(0.1);
  EXPECT_FALSE(once->Active()) << "ended after delay + duration = 0.9 s";
  StepSeconds(5);
  EXPECT_TRUE(loop->Active()) << "a looping tween keeps the effect until EndEffect";
  loop->EndEffect();
  EXPECT_FALSE(loop->Active());
}

TEST_F(EffectManagerTest, ASpeechBoxStaysUntilEndedThenShrinksAway) {
  auto* cat = engine().worldRoot().AddChild<engine::SceneObject>("Cat");
  // The test needs the concrete class to read the playing clip and the animated object, which the
  // Effect pointer does not offer here.
  auto* box = dynamic_cast<AnimationEffect*>(fx->StartFx(EFx::BoxHeart, cat));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->playing(), "Start");
  StepSeconds(5);
  EXPECT_TRUE(box->Active());
  EXPECT_FLOAT_EQ(box->anim->localScale().x, 1);
  // For this effect EndEffect only starts the closing animation. It stays active, and on the cat,
  // until that has played, so callers must not expect it to be free at once.
  box->EndEffect();
  EXPECT_EQ(box->playing(), "End");
  // Half the closing clip shows the box still active but already smaller than 1. The full length
  // added afterwards makes 1.5 lengths in all, safely past its end.
  StepSeconds(box->EndAni.length() * 0.5);
  EXPECT_TRUE(box->Active());
  EXPECT_LT(box->anim->localScale().x, 1);
  StepSeconds(box->EndAni.length());
  EXPECT_FALSE(box->Active());
  EXPECT_EQ(box->parent(), fx->GameParent);
  // Started again, it pops up afresh.
  fx->StartFx(EFx::BoxHeart, cat);
  // The closing animation left the box shrunken, so a scale of 1 shows that starting again
  // restores it.
  StepSeconds(1);
  EXPECT_FLOAT_EQ(box->anim->localScale().x, 1);
}

TEST_F(EffectManagerTest, FlyingCurrencyGoesToItsCounter) {
  WithCounters();
  const engine::Vec3 heartCounter{150, 580, 0}, fishCounter{-150, 580, 0};
  // A heart flies straight: every frame it is on the line to the counter.
  Effect* heart = fx->StartUIFx(EFx::GetCurrency_Heart, {0, 0, 0});
  ASSERT_NE(heart, nullptr);
  for (int i = 0; i < 20; ++i) {
    Step();
    const engine::Vec3 p = heart->position();
    // This is the cross product of the position and the counter, zero when both lie on one line
    // through the origin. At (75, 290), half way, it is 75 * 580 - 290 * 150 = 0. The counter is
    // about 599 units away, so a tolerance of 1 allows a sideways error of less than 0.002 units.
    EXPECT_NEAR(p.x * heartCounter.y - p.y * heartCounter.x, 0, 1.0f) << "off the straight line at frame " << i;
  }
  StepSeconds(1);
  EXPECT_FALSE(heart->Active());
  // A fish scatters first: its first moves leave the line to its counter.
  Effect* fish = fx->StartUIFx(EFx::GetCurrency_Fish, {0, 0, 0});
  float offLine = 0;
  engine::Vec3 last = fish->position();
  bool arrived = false;
  // The 120 frames are a limit, so that a fish that never ends fails the last check instead of
  // hanging the test.
  for (int i = 0; i < 120 && fish->Active(); ++i) {
    Step();
    const engine::Vec3 p = fish->position();
    // Dividing by 600, roughly the distance to the counter, turns the cross product into a
    // distance from the line in units. The largest one is kept because the fish comes back to the
    // line in the end.
    offLine = std::max(offLine, std::fabs(p.x * fishCounter.y - p.y * fishCounter.x) / 600);
    // Checked after the Step, so the frame on which the effect ends is looked at too; arrival
    // often shows only there.
    if (engine::Vec3::Distance(p, fishCounter) < 0.01f) arrived = true;
    last = p;
  }
  EXPECT_GT(offLine, 1.0f) << "scattered before flying";
  EXPECT_TRUE(arrived) << "reached the fish counter, last at " << last.x << ", " << last.y;
  EXPECT_FALSE(fish->Active());
  // Any other currency ends at once.
  auto* other = dynamic_cast<CurrencyEffect*>(fx->GetObject(EFx::GetCurrency_Heart));
  // The currency is changed while the effect is idle and it is then started directly, since the
  // manager chooses effects by EFx and has been given none for this currency here.
  other->currency = ECurrency::Skill_Shuffle;
  other->StartUIEffect(fx->UIParent, {0, 0, 0});
  Step(2);
  EXPECT_FALSE(other->Active());
}

TEST_F(EffectManagerTest, TheFloatingAmountShowsItsIconAndNumberAndRises) {
  AddCurrencyEffect* add = fx->StartAddCurrencyFx(ECurrency::Heart, 5, {40, 100, 0});
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->img->spriteName(), "goods_heart");
  EXPECT_EQ(add->label->text(), "5");
  EXPECT_EQ(add->parent(), fx->UIParent);
  EXPECT_EQ(add->position(), engine::Vec3(40, 100, 0));
  StepSeconds(add->moveTime + 0.1f);
  EXPECT_FALSE(add->Active()) << "ends by itself once risen";
  // SetValue works on an idle effect as well, so icon and number can be checked without starting
  // it.
  add->SetValue(ECurrency::Fish, 1200);
  EXPECT_EQ(add->img->spriteName(), "goods_fish");
  EXPECT_EQ(add->label->text(), "1200");
  add->SetValue(ECurrency::Skill_Revert, 3);
  EXPECT_EQ(add->img->spriteName(), "goods_fish") << "other currencies keep the icon";
  // The move itself: from the start to exactly upRange higher.
  AddCurrencyEffect* again = fx->StartAddCurrencyFx(ECurrency::Fish, 7, {0, 0, 0});
  // The effect had ended, so the manager hands out the same object, and the loop below may go on
  // reading it through add.
  EXPECT_EQ(again, add);
  float highest = 0;
  // The height is read before each Step and only while the effect is active, so it has to stay
  // active on the frame where it stands at the top. Ending it in the frame that reaches upRange
  // would fail the exact comparison.
  for (int i = 0; i < 200 && add->Active(); ++i) {
    highest = std::max(highest, add->position().y);
    Step();
  }
  EXPECT_FLOAT_EQ(highest, add->upRange);
}

TEST_F(EffectManagerTest, TheHintMarkerGrowsWithTheStackOnTheCard) {
  auto* hint = engine().uiRoot().AddChild<HintEffect>();
  struct Case {
    int cards;
    float height;
  };
  // The height is 108 for the bare card plus 30 for each card on it: 12 cards give 108 + 12 * 30 =
  // 468. The large case shows that the growth has no upper limit within that range.
  for (const Case c : {Case{0, 108}, Case{1, 138}, Case{2, 168}, Case{12, 468}}) {
    hint->ChangeHeight(c.cards);
    EXPECT_FLOAT_EQ(hint->img->height(), c.height) << c.cards << " cards on it";
  }
  hint->SetActive(false);
  EXPECT_FALSE(hint->activeSelf());
  // The cast chooses the overload that takes a card over the one that takes a bool. The marker is
  // hidden already, so this checks that a null card does not bring it back.
  hint->SetActive(static_cast<const Card*>(nullptr));
  EXPECT_FALSE(hint->activeSelf()) << "no card, no marker";
}

}  // namespace
