// The intro shows while the start-up chooses the language: its loading text
// follows the choice, so a Korean first start reads Korean from the first frames.

#include <gtest/gtest.h>

#include "support/TestGame.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UILogo.h"
#include "ui/UIManager.h"

namespace {

class IntroLanguageTest : public testsupport::TestGame {
 protected:
  std::string LoadingTextOnAFirstStart(const char* lang) {
    engine().settings().SetString("app.lang", lang);  // what --lang sets
    Boot();
    Step(3);  // the records are read and the language chosen, the intro still showing
    UILogo* intro = UIManager::instance().Intro;
    if (!intro || !intro->activeInHierarchy() || !intro->Loading->activeInHierarchy()) return "(no loading sign)";
    return intro->Loading->FindInChildren<UILabelFixedSize>()->text();
  }
};

TEST_F(IntroLanguageTest, AKoreanFirstStartLoadsInKorean) {
  EXPECT_EQ(LoadingTextOnAFirstStart("ko"), "불러오는 중...");
}

TEST_F(IntroLanguageTest, AnEnglishFirstStartLoadsInEnglish) {
  EXPECT_EQ(LoadingTextOnAFirstStart("en"), "Loading...");
}

}  // namespace
