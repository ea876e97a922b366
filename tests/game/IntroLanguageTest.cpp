// The intro shows while the start-up chooses the language: its loading text
// follows the choice, so a Korean first start reads Korean from the first frames.

#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "support/TestGame.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UILogo.h"
#include "ui/UIManager.h"

namespace {

class IntroLanguageTest : public testsupport::TestGame {
 protected:
  std::string LoadingTextAtStart(const char* lang) {
    engine().settings().SetString("app.lang", lang);  // what --lang sets
    Boot();
    Step(3);  // the records are read and the language chosen, the intro still showing
    UILogo* intro = UIManager::instance().Intro;
    if (!intro || !intro->activeInHierarchy() || !intro->Loading->activeInHierarchy()) return "(no loading sign)";
    return intro->Loading->FindInChildren<UILabelFixedSize>()->text();
  }
};

TEST_F(IntroLanguageTest, AKoreanFirstStartLoadsInKorean) {
  EXPECT_EQ(LoadingTextAtStart("ko"), "불러오는 중...");
}

TEST_F(IntroLanguageTest, AnEnglishFirstStartLoadsInEnglish) {
  EXPECT_EQ(LoadingTextAtStart("en"), "Loading...");
}

// A returning player chose Korean on an English system: the start-up reads the
// records first and then picks the language from them, before the intro plays.
TEST_F(IntroLanguageTest, AReturningPlayersChoiceOutweighsTheSystemLanguageFromTheFirstFrames) {
  PlayerData stored;  // in the store only: the game has to read it
  stored.LoadPlayerData();
  stored.SetTutorialStep(6);
  stored.SetLanguage(ELanguage::Korea);
  stored.SavePlayerData();
  engine().prefs().Flush();
  EXPECT_EQ(LoadingTextAtStart("en"), "불러오는 중...");
  ASSERT_TRUE(StepUntilLoaded());
  EXPECT_EQ(engine().localization().Get("Confirm"), "확인");
  EXPECT_EQ(GameManager::instance().playerData.Language(), ELanguage::Korea);
}

// A first start keeps the system language as the player's choice.
TEST_F(IntroLanguageTest, AFirstStartStoresTheSystemLanguageAsThePlayersChoice) {
  LoadingTextAtStart("ko");
  ASSERT_TRUE(StepUntilLoaded());
  EXPECT_EQ(GameManager::instance().playerData.Language(), ELanguage::Korea);
}

}  // namespace
