#include <gtest/gtest.h>

#include <cmath>

#include "UiScene.h"
#include "core/GameDefine.h"
#include "engine/Widget.h"
#include "ui/PopNotification.h"

namespace {

class UIManagerTest : public uitest::UiScene {};

TEST_F(UIManagerTest, TheLayoutFitsTheScreenAndNarrowScreensScaleDown) {
  struct Case {
    engine::Vec2 pixels;
    engine::Vec2 layout;
    float scale;
  };
  const Case cases[] = {
      {{1080, 1920}, {720, 1280}, 1.0f}, {{1080, 2400}, {576, 1280}, 0.9f}, {{540, 960}, {720, 1280}, 1.0f},
      {{720, 1280}, {720, 1280}, 1.0f},  {{640, 1280}, {640, 1280}, 1.0f},   // exactly 1:2
      {{600, 1600}, {480, 1280}, 0.75f}, {{1280, 720}, {2275, 1280}, 1.0f},  // a landscape window
  };
  for (const Case& c : cases) {
    engine().SetScreenSize(c.pixels);
    Step();  // the interface follows the window
    EXPECT_EQ(ui->Layout->size(), c.layout) << c.pixels.x << " x " << c.pixels.y;
    EXPECT_FLOAT_EQ(ui->Scale.x, c.scale) << c.pixels.x << " x " << c.pixels.y;
    EXPECT_FLOAT_EQ(ui->Scale.y, c.scale);
    EXPECT_FLOAT_EQ(ui->Scale.z, 1);
    EXPECT_FLOAT_EQ(gamePlay->localScale().x, c.scale) << "the play screen takes the scale";
    EXPECT_FLOAT_EQ(popUps->noti->NotiObj->localScale().x, c.scale) << "and the toast";
  }
}

TEST_F(UIManagerTest, TheTopBarsArePreparedOnceWithTheScaleOfTheScreen) {
  // The play screen joined after the interface root was made: the first frame prepares its bars.
  EXPECT_FLOAT_EQ(timer->initScale, -1);
  engine().SetScreenSize({1080, 2400});
  Step();
  EXPECT_FLOAT_EQ(timer->initScale, 0.9f);
  EXPECT_FLOAT_EQ(currency->initScale, 0.9f);
  // A later resize refits the rest, but the bars' notch offset is applied once.
  timer->initScale = currency->initScale = -1;
  engine().SetScreenSize({720, 1280});
  Step();
  EXPECT_FLOAT_EQ(ui->Scale.x, 1);
  EXPECT_FLOAT_EQ(timer->initScale, -1);
  EXPECT_FLOAT_EQ(currency->initScale, -1);
}

TEST_F(UIManagerTest, CardColoursFollowTheDesignTable) {
  struct Case {
    ECardFront front;
    int black, red;
  };
  const Case cases[] = {{ECardFront::card_1_, 0, 1},  {ECardFront::card_2_, 0, 1},  {ECardFront::card_3_, 2, 3},
                        {ECardFront::card_4_, 11, 4}, {ECardFront::card_5_, 5, 6},  {ECardFront::card_6_, 7, 8},
                        {ECardFront::card_7_, 9, 10}, {ECardFront::card_8_, 12, 13}};
  for (const Case& c : cases) {
    EXPECT_EQ(ui->GetCardNumColor(c.front, ECard::S_5), ui->CardColors[c.black]) << EnumName(c.front);
    EXPECT_EQ(ui->GetCardNumColor(c.front, ECard::C_1), ui->CardColors[c.black]) << EnumName(c.front);
    EXPECT_EQ(ui->GetCardNumColor(c.front, ECard::H_9), ui->CardColors[c.red]) << EnumName(c.front);
    EXPECT_EQ(ui->GetCardNumColor(c.front, ECard::D_K), ui->CardColors[c.red]) << EnumName(c.front);
    // The big symbol: white on pictured court cards, except the two designs whose courts are ink.
    const bool inkCourts = c.front == ECardFront::card_2_ || c.front == ECardFront::card_5_;
    EXPECT_EQ(ui->GetSimbolBColor(c.front, ECard::H_Q), inkCourts ? ui->CardColors[c.red] : engine::Color::White())
        << EnumName(c.front);
    EXPECT_EQ(ui->GetSimbolBColor(c.front, ECard::S_7), ui->CardColors[c.black]) << EnumName(c.front);
  }
  EXPECT_EQ(ui->GetCardNumColor(ECardFront::card_1_, ECard::End), ui->CardColors[1]) << "End counts as red";
  EXPECT_EQ(ui->GetTableauColor(ECardTablo::tablo_03), ui->TableauColors[2]);
  EXPECT_EQ(ui->GetTableauColor(static_cast<ECardTablo>(40)), engine::Color::White());
}

// Relative luminance and contrast as the web's accessibility guidelines define them.
double Luminance(engine::Color c) {
  auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double Contrast(engine::Color a, engine::Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(UIManagerTest, EveryCardInkReadsOnTheCardAndEveryCardStandsOutOnEveryFelt) {
  const engine::Color face = engine::Color::Hex(0xFFFBF3);  // the warm white of the card faces
  // The corner index is about a quarter of the card high: large text, for which 3:1 reads well.
  for (size_t i = 0; i < ui->CardColors.size(); ++i)
    EXPECT_GE(Contrast(ui->CardColors[i], face), 3.0) << "ink " << i << " on the card face";
  for (size_t i = 0; i < ui->TableauColors.size(); ++i)
    EXPECT_GE(Contrast(ui->TableauColors[i], face), 2.5) << "card face on felt " << i;
}

TEST_F(UIManagerTest, AWonHandFiresTwoFireworksFromTheSidesOfTheLayout) {
  ui->GameCompleteEffect();
  ASSERT_EQ(effects->pool.size(), 2u);
  const float half = ui->Layout->width() / 2;
  Effect* left = effects->pool[0];
  Effect* right = effects->pool[1];
  EXPECT_TRUE(left->Is(EFx::FireCrecker));
  EXPECT_EQ(left->parent(), ui->Layout);
  EXPECT_EQ(left->localPosition(), engine::Vec3(-half, 0, 0));
  EXPECT_EQ(left->localEulerAngles(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(right->localPosition(), engine::Vec3(half, 0, 0));
  EXPECT_EQ(right->localEulerAngles(), engine::Vec3(0, 180, 0)) << "turned about the vertical axis";
  StepSeconds(4);
  EXPECT_FALSE(left->Active()) << "fireworks end by themselves";
  EXPECT_EQ(left->parent(), effects->GameParent);
  // The next celebration reuses both, the left one unturned.
  ui->GameCompleteEffect();
  EXPECT_EQ(effects->pool.size(), 2u);
  EXPECT_EQ(effects->pool[0]->localEulerAngles(), engine::Vec3(0, 0, 0));
}

}  // namespace
