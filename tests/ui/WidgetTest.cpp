/*
 * Exercises the small interface widgets in a headless scene: buttons, click effects, fitted and
 * localized labels, a download bar, switches and a marker that follows a screen point. Widgets are
 * built under the interface root, touches are queued on the input and take effect when a frame is
 * stepped, and results are read from the widget, a click counter or the shared effect and sound
 * pools. Because those pools keep finished entries for reuse, several tests let time pass before
 * they check the next action.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/Widget.h"
#include "ui/PopUpBox.h"
#include "ui/UIBasicButton.h"
#include "ui/UIClickEffect.h"
#include "ui/UIDownload.h"
#include "ui/UIExtendButton.h"
#include "ui/UIIn3D.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UISwitchButton.h"
#include "ui/Utility.h"

namespace {

class WidgetTest : public uitest::UiScene {
 protected:
  // Adds a 300 x 300 button whose callback raises the fixture's click counter. The callback
  // captures the fixture, and a test that checks several gestures resets the counter between them.
  UIBasicButton* MakeButton() {
    auto* b = engine().uiRoot().AddChild<UIBasicButton>("Button", "ui_btn_green");
    b->SetSize({300, 300});
    b->Init([this] { ++clicks; });
    return b;
  }
  // Screen pixels: the click rule counts pixels, not interface units.
  void DragPixels(engine::Vec2 from, engine::Vec2 to) {
    // The press gets a frame of its own, while the move and the release arrive together in the
    // next one. The points go in unconverted, unlike those of Drag, which takes interface units.
    engine().input().PushTouch(0, engine::TouchPhase::Began, from);
    Step();
    engine().input().PushTouch(0, engine::TouchPhase::Moved, to);
    engine().input().PushTouch(0, engine::TouchPhase::Ended, to);
    Step();
  }
  // Counts the pooled players that are in use with this sound's clip. A player still sounding from
  // an earlier press counts too, so let it finish before expecting zero.
  int PlayersPlaying(ESound_FX sound) {
    int n = 0;
    for (PlaySound* p : SoundManager::instance().AudioPool)
      n += p->IsUse() && p->clip() == SoundManager::instance().Clip(sound);
    return n;
  }
  // The text itself is drawn by a child Label, which the fixed-size label needs in order to show
  // anything. A fixedWidth of 0 means no limit.
  UILabelFixedSize* MakeLabel(int fixedWidth) {
    auto* l = engine().uiRoot().AddChild<UILabelFixedSize>("Fixed");
    l->AddChild<engine::Label>("Text");
    l->FixedWidth = fixedWidth;
    return l;
  }
  int clicks = 0;
};

TEST_F(WidgetTest, AButtonClicksOnlyWhenReleasedOverItWithoutADrag) {
  UIBasicButton* b = MakeButton();
  const engine::Vec2 c = Px(Centre(b));  // 300 units are about 127 pixels at 540 x 960
  struct Case {
    engine::Vec2 move;  // pixels
    int clicks;
    const char* why;
  };
  // The drag limit applies to each axis separately: a move of {99, 99} is about 140 pixels long
  // and still clicks, while {100, 0} does not.
  const Case cases[] = {
      {{0, 0}, 1, "a plain tap"},
      {{50, 0}, 1, "released 50 pixels away, still over it"},
      {{0, -50}, 1, "50 pixels up"},
      {{99, 99}, 1, "just under the limit on both axes"},
      {{100, 0}, 0, "100 pixels is a drag"},
      {{150, 0}, 0, "dragged 150 pixels (still over the button)"},
      {{0, 150}, 0, "dragged 150 pixels down"},
  };
  b->SetSize({800, 800});  // large enough that every release is still over it
  for (const Case& k : cases) {
    clicks = 0;
    DragPixels(c, c + k.move);
    EXPECT_EQ(clicks, k.clicks) << k.why;
  }
  // Released outside the button: no click.
  b->SetSize({100, 100});
  clicks = 0;
  // 60 pixels is below the drag limit, so a missing click here comes from the release point and
  // not from the length of the move.
  DragPixels(c, c + engine::Vec2{60, 0});
  EXPECT_EQ(clicks, 0) << "released off the button";
  // A press that began elsewhere and ends on the button: no click either.
  clicks = 0;
  DragPixels(c + engine::Vec2{200, 200}, c);
  EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetTest, APressPlaysTheButtonSoundUnlessItIsNone) {
  UIBasicButton* b = MakeButton();
  engine().input().PushTouch(0, engine::TouchPhase::Began, Px(Centre(b)));
  Step();
  EXPECT_EQ(PlayersPlaying(ESound_FX::Button), 1) << "on press, before any release";
  engine().input().PushTouch(0, engine::TouchPhase::Ended, Px(Centre(b)));
  // Gives the first sound time to end; otherwise its player would still be counted in the check
  // for the silent button.
  StepSeconds(1);
  b->sound = ESound_FX::None;
  Tap(Centre(b));
  EXPECT_EQ(PlayersPlaying(ESound_FX::Button), 0) << "a silent button";
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, AClickShowsTheClickEffectAtTheFinger) {
  UIBasicButton* b = MakeButton();
  b->SetLocalPosition({100, -200, 0});
  // The tap is off the button's centre at (100, -200), so the position checks can tell an effect
  // placed at the finger from one placed at the button.
  Tap({120, -190});
  ASSERT_EQ(effects->pool.size(), 1u);
  Effect* fx = effects->pool[0];
  EXPECT_TRUE(fx->Is(EFx::Click));
  EXPECT_TRUE(fx->Active());
  EXPECT_NEAR(fx->position().x, 120, 1.5f);
  EXPECT_NEAR(fx->position().y, -190, 1.5f);
  EXPECT_EQ(fx->parent(), effects->UIParent);
  // A click from code (no finger) shows no effect; fx None shows none either.
  StepSeconds(1);
  b->OnEvent_Click();
  b->fx = EFx::None;
  Tap({120, -190});
  // The pool size alone would not reveal a new effect, because a finished one is reused. The
  // effect must also still be inactive.
  EXPECT_FALSE(fx->Active());
  EXPECT_EQ(effects->pool.size(), 1u);
  EXPECT_EQ(clicks, 3) << "both still click";
}

TEST_F(WidgetTest, TheClickEffectObjectNeedsOnlyAReleaseOverIt) {
  auto* area = engine().uiRoot().AddChild<UIClickEffect>();
  area->SetSize({200, 200});
  // The area reaches 100 units to each side, so 90 is inside and 300 is outside. The effect
  // belongs at the release point, not where the press began.
  Drag({0, 0}, {90, 0});  // dragged, but still over it
  ASSERT_EQ(effects->pool.size(), 1u);
  EXPECT_NEAR(effects->pool[0]->position().x, 90, 1.5f);
  // Lets the first effect end, so that an active one after the next drag could come from that drag
  // alone.
  StepSeconds(1);
  Drag({0, 0}, {300, 0});
  EXPECT_FALSE(effects->pool[0]->Active()) << "released away from it";
}

TEST_F(WidgetTest, AFixedSizeLabelSqueezesOnlyItsWidthToFit) {
  UILabelFixedSize* l = MakeLabel(200);
  engine::Label* label = l->FindInChildren<engine::Label>();
  // The scale set before the first SetText becomes the label's full scale, which later fits start
  // from.
  label->SetLocalScale({1.5f, 1.5f, 1});
  // Find a text 300 units wide in the headless measurer.
  std::string wide;
  // Growing by whole letters can overshoot 300, so the exact check below uses the measured width
  // and the two-thirds check allows a tolerance.
  while (label->printedSize().x < 300) {
    wide += "m";
    label->SetText(wide);
  }
  const float width = label->printedSize().x;
  l->SetText(wide);
  EXPECT_TRUE(l->bInit);
  // The limit is compared with the printed width before scaling. At a width of exactly 300 this
  // would be 1.5 * 200 / 300 = 1.0.
  EXPECT_NEAR(label->localScale().x, 1.5f * 200 / width, 1e-4f);
  EXPECT_NEAR(label->localScale().x / 1.5f, 2.0f / 3.0f, 0.02f) << "about two thirds for 300 units in 200";
  EXPECT_FLOAT_EQ(label->localScale().y, 1.5f) << "height kept";
  // The fit starts again from the full scale of 1.5. Starting from the squeezed scale would make a
  // label narrower with every long text.
  l->SetText("m");
  EXPECT_FLOAT_EQ(label->localScale().x, 1.5f) << "a short text returns to full scale";
  // No limit: the scale is left alone.
  l->FixedWidth = 0;
  label->SetLocalScale({0.5f, 0.5f, 1});
  l->SetText(wide);
  EXPECT_FLOAT_EQ(label->localScale().x, 0.5f);
}

TEST_F(WidgetTest, ALabelFollowsItsKeyWhenShownAgainAndKeepsWrittenText) {
  UILabelFixedSize* keyed = MakeLabel(0);
  UILabelFixedSize* plain = MakeLabel(0);
  keyed->SetLocalize("Yes");
  plain->SetText("written");
  EXPECT_EQ(keyed->text(), "Yes");
  LanguageTables::Select(engine(), ELanguage::Korea);
  // Hiding and showing is what makes a keyed label look its text up again, so both labels go
  // through it after the language change.
  keyed->SetActive(false);
  plain->SetActive(false);
  keyed->SetActive(true);
  plain->SetActive(true);
  EXPECT_EQ(keyed->text(), "예");
  EXPECT_EQ(plain->text(), "written") << "a label with no key keeps its text";
  keyed->SetLocalize("");  // ignored
  EXPECT_EQ(keyed->localizeKey, "Yes");
  // A key set before the label first shows is applied when it does.
  auto* late = engine().uiRoot().AddChild<UILabelFixedSize>();
  // Hidden first, so that the child label and the key are both in place when the label is shown.
  // Korean is still selected, hence the Korean text below.
  late->SetActive(false);
  late->AddChild<engine::Label>("Text");
  late->localizeKey = "No";
  late->SetActive(true);
  EXPECT_EQ(late->text(), "아니요");
  // Without a label: empty text, white.
  auto* bare = engine().uiRoot().AddChild<UILabelFixedSize>();
  bare->SetText("lost");
  EXPECT_EQ(bare->text(), "");
  EXPECT_EQ(bare->color(), engine::Color::White());
}

TEST_F(WidgetTest, TheDownloadBarShowsProgressOrTheStatusName) {
  auto* bar = engine().uiRoot().AddChild<UIDownload>();
  bar->slider = bar->AddChild<engine::ProgressBar>();
  bar->label = bar->AddChild<UILabelFixedSize>();
  bar->label->AddChild<engine::Label>("Text");
  bar->SetActive(false);
  bar->UpdateProgress({AppUpdateProgress::kDownloading, "Downloading", 0.425f});
  EXPECT_TRUE(bar->activeSelf()) << "shown by the first progress";
  // 0.425 is 42.5 percent and shows as 42, not 43. The slider keeps the unrounded value.
  EXPECT_EQ(bar->label->text(), "Downloading (42%)");
  EXPECT_FLOAT_EQ(bar->slider->value(), 0.425f);
  // With this status the label is the name alone, without a percentage, even though the progress
  // is 1.
  bar->UpdateProgress({3, "Downloaded", 1});
  EXPECT_EQ(bar->label->text(), "Downloaded");
  bar->SetActive(false);
  bar->SetActive(true);
  EXPECT_EQ(bar->label->text(), "") << "showing starts empty";
  EXPECT_FLOAT_EQ(bar->slider->value(), 0);
}

TEST_F(WidgetTest, SwitchExtendAnd3DWidgets) {
  auto* sw = engine().uiRoot().AddChild<UISwitchButton>();
  sw->Img = sw->AddChild<engine::Sprite>("Img");
  sw->SetSwitch(true);
  EXPECT_EQ(sw->Img->spriteName(), sw->On_SpriteName);
  sw->SetSwitch(false);
  EXPECT_FALSE(sw->Switch);
  EXPECT_EQ(sw->Img->spriteName(), sw->Off_SpriteName);
  // A colour given while the switch is off is remembered, not lost: the sprite stays white now and
  // takes the colour when the switch is next turned on.
  sw->ChangeColor(engine::Color::Hex(0x3E9A6B));
  EXPECT_EQ(sw->Img->color(), engine::Color::White()) << "an off switch keeps its own grey";
  sw->SetSwitch(true);
  EXPECT_EQ(sw->Img->color(), engine::Color::Hex(0x3E9A6B)) << "an on switch takes the window's colour";
  sw->SetSwitch(false);
  EXPECT_EQ(sw->Img->color(), engine::Color::White());

  auto* ext = engine().uiRoot().AddChild<UIExtendButton>();
  ext->directionImg = ext->AddChild<engine::Sprite>("Arrow");
  ext->background = ext->AddChild<engine::Sprite>("Back");
  ext->ChangeDirection(false);
  EXPECT_FLOAT_EQ(ext->directionImg->localEulerAngles().z, 180);
  ext->ChangeDirection(true);
  EXPECT_FLOAT_EQ(ext->directionImg->localEulerAngles().z, 0);
  ext->ChangeColor(engine::Color::Hex(0x2A98A2));
  EXPECT_EQ(ext->background->color(), engine::Color::Hex(0x2A98A2));

  auto* pin = engine().uiRoot().AddChild<UIIn3D>();
  // The layout is 1280 units high for 960 pixels, so 240 pixels from the top is 320 units down
  // from the upper edge at 640, which leaves y = 320. Pixel 270 is the middle, so x is 0, and the
  // depth of 7 is dropped.
  pin->UpdateTarget({270, 240, 7});  // a quarter down the 540 x 960 screen
  EXPECT_NEAR(pin->position().x, 0, 0.01f);
  EXPECT_NEAR(pin->position().y, 320, 0.01f);
  EXPECT_FLOAT_EQ(pin->position().z, 0);
  pin->UpdateScale(6);
  EXPECT_FLOAT_EQ(pin->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(pin->localScale().z, 1);

  EXPECT_FLOAT_EQ(Oskavo::Utility::Abs(-2.5f), 2.5f);
  EXPECT_FLOAT_EQ(Oskavo::Utility::Abs(3), 3);
  EXPECT_FLOAT_EQ(Oskavo::Utility::Abs(-0.0f), 0);
}

}  // namespace

namespace {

class StyleTest : public uitest::UiScene {};

TEST_F(StyleTest, ALabelledButtonBuiltInTheRunningSceneHasItsText) {
  UILabelButton* b = BuildLabelButton(&engine().uiRoot(), "Button", "ui_btn_green", {240, 76}, engine::Color::White());
  // ASSERT stops the test here if the label is missing, since the lines below dereference it.
  ASSERT_NE(b->label, nullptr);
  engine::Label* text = b->label->FindInChildren<engine::Label>();
  ASSERT_NE(text, nullptr);
  b->label->SetLocalize("Confirm");
  // The key "Confirm" and its text "OK" differ, so this shows that the text came from the language
  // table. A key such as "Yes", which reads the same in English, could not.
  EXPECT_EQ(text->text(), "OK");
  EXPECT_EQ(text->font(), engine::FontKind::Title);
  EXPECT_FLOAT_EQ(text->fontSize(), 36);
  EXPECT_TRUE(b->hasCollider());
}

}  // namespace
