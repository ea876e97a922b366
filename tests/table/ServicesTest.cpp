// The table with the game's own interface, effects and sound behind it
// instead of the recording services: the question box, the toast, the shop
// request, the flashes and the fireworks, and the sounds reach the real classes.

#include "audiovisual/EffectManager.h"
#include "audiovisual/SoundManager.h"
#include "table/TableFixture.h"
#include "ui/LanguageTables.h"
#include "ui/PopNotification.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpShop.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"

namespace tabletest {
namespace {

class ServicesTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    RegisterEffectTemplates(engine().templates());
    ASSERT_TRUE(LanguageTables::Load(engine()));
    LanguageTables::Select(engine(), ELanguage::English);
    effects = engine().root().AddChild<EffectManager>();
    GameManager::instance().EffectMgr = effects;
    SoundManager::instance().SetPlayerData(&player());
    table().SetServices(nullptr);  // back to the game's own
  }
  int ActiveEffects(EFx fx) const {
    int n = 0;
    for (const Effect* e : effects->pool) n += e->Is(fx) && e->Active();
    return n;
  }
  int SoundsInUse() const {
    int n = 0;
    for (const PlaySound* p : SoundManager::instance().AudioPool) n += p->IsUse();
    return n;
  }

  EffectManager* effects = nullptr;
};

TEST_F(ServicesTest, TheAutoCompleteQuestionIsTheInterfacesBoxAndItsYesFinishesTheHand) {
  Hand h;
  for (int s = 0; s < 3; ++s) h.top[s] = Cards(ECard(s * 13), ECard(s * 13 + 12), true);
  h.top[3] = Cards(ECard::D_1, ECard::D_9, true);
  h.field[1] = {Down(ECard::D_K), Up(ECard::D_10)};
  h.field[2] = {Up(ECard::D_Q), Up(ECard::D_J)};
  Restore(h);
  TapCard(ECard::D_10);  // turns the last hidden card
  ASSERT_EQ(Find(ECard::D_10)->Field(), EField::Top_4);
  EXPECT_TRUE(Find(ECard::D_K)->IsOpen());
  ASSERT_TRUE(ui->PopUpMgr->IsOpen(EPopUp::Box));
  auto* box = dynamic_cast<PopUpBox*>(ui->PopUpMgr->GetLastPopUp());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->labelContent->text(), engine().localization().Get("AutoComplete_Content"));
  EXPECT_GT(SoundsInUse(), 0) << "the drop sounded";
  EXPECT_GT(ActiveEffects(EFx::WhiteBox), 0) << "the card flashed on its foundation";

  box->OnClick_Yes();
  // Three cards 0.1 s apart after 0.2 s, then four foundations cleared 0.2 s apart.
  StepSeconds(1.7);
  EXPECT_TRUE(table().IsComplete());
  EXPECT_EQ(ActiveEffects(EFx::FireCrecker), 2) << "the two fireworks of a won hand";
  StepSeconds(0.6);
  EXPECT_EQ(player().Wins(), 1);
  EXPECT_EQ(gamePlay->step, EGameStep::Clear);
}

TEST_F(ServicesTest, RefusedSkillsShowTheToastAndAnEmptySkillAsksForTheShop) {
  DealNew();
  ASSERT_FALSE(table().Skill_Revert());
  ASSERT_NE(ui->PopUpMgr->noti, nullptr);
  EXPECT_TRUE(ui->PopUpMgr->noti->showing());
  PressSkill(ECardSkill::Shuffle);  // no items
  auto* shop = dynamic_cast<PopUpShop*>(ui->PopUpMgr->GetObject(EPopUp::Shop, true));
  ASSERT_TRUE(shop && shop->Active()) << "the shop opens";
  EXPECT_EQ(shop->selected, EShopTab::Item) << "on its items";
  EXPECT_EQ(player().GetCurrency(ECurrency::Skill_Shuffle), 0);
}

}  // namespace
}  // namespace tabletest
