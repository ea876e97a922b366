// The interface drawn by the real SDL backend on the offscreen driver: a
// script opens a message box, shows a toast and starts effects, and takes
// screenshots in both languages. The pictures land in <build>/ui_screens (or
// $SI_UI_SCREENSHOTS) for people to look at; the test checks what it can
// read back from them.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UiScene.h"
#include "app/ScriptPlayer.h"
#include "audiovisual/AddCurrencyEffect.h"
#include "backend/sdl/SdlPlatform.h"
#include "engine/WorldSprite.h"
#include "game/TitleScene.h"
#include "ui/UILogo.h"

namespace {

namespace fs = std::filesystem;

class UiScreenshotTest : public uitest::UiScene {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    UiScene::SetUp();
    ASSERT_TRUE(platform_.Start(engine(), {}));
    game::BuildTitleScene(engine());  // the island behind the interface
    const char* dir = std::getenv("SI_UI_SCREENSHOTS");
    folder_ = dir && *dir ? fs::path(dir) : fs::path(SI_BINARY_DIR) / "ui_screens";
    fs::create_directories(folder_);
    script_.SetScreenshotDir(folder_.string());
    RegisterCommands();
  }
  void TearDown() override {
    platform_.Stop(engine());
    UiScene::TearDown();
  }

  // Interface commands for the script: lang en|ko, box KEY [KEY_YES [KEY_NO]],
  // toast KEY, fx NAME X Y (interface effects), worldfx NAME X Y, celebrate, clear.
  void RegisterCommands() {
    script_.RegisterCommand("lang", [](app::ScriptCall& c) {
      LanguageTables::Select(c.engine, c.args.at(0) == "ko" ? ELanguage::Korea : ELanguage::English);
      return app::ScriptResult::Done;
    });
    script_.RegisterCommand("box", [this](app::ScriptCall& c) {
      const engine::Localization& l = c.engine.localization();
      popUps->OpenBox(l.Get(c.args.at(0)), l.Get(c.args.size() > 1 ? c.args[1] : "Yes"),
                      c.args.size() > 2 ? l.Get(c.args[2]) : std::string(), nullptr);
      return app::ScriptResult::Done;
    });
    script_.RegisterCommand("toast", [this](app::ScriptCall& c) {
      popUps->PopNoti(c.engine.localization().Get(c.args.at(0)));
      return app::ScriptResult::Done;
    });
    script_.RegisterCommand("fx", [this](app::ScriptCall& c) {
      const EFx which = EnumFromName<EFx>(c.args.at(0)).value_or(EFx::None);
      double x = 0, y = 0;
      app::ScriptPlayer::ParseNumber(c.args.at(1), x);
      app::ScriptPlayer::ParseNumber(c.args.at(2), y);
      if (which == EFx::AddCurrency)
        effects->StartAddCurrencyFx(ECurrency::Fish, 120, {static_cast<float>(x), static_cast<float>(y), 0});
      else
        effects->StartUIFx(which, {static_cast<float>(x), static_cast<float>(y), 0});
      return app::ScriptResult::Done;
    });
    script_.RegisterCommand("worldfx", [this](app::ScriptCall& c) {
      const EFx which = EnumFromName<EFx>(c.args.at(0)).value_or(EFx::None);
      double x = 0, y = 0;
      app::ScriptPlayer::ParseNumber(c.args.at(1), x);
      app::ScriptPlayer::ParseNumber(c.args.at(2), y);
      effects->StartFx(which, engine::Vec3{static_cast<float>(x), static_cast<float>(y), 0});
      return app::ScriptResult::Done;
    });
    script_.RegisterCommand("intro", [this](app::ScriptCall&) {
      ui->Intro->Ready();
      return app::ScriptResult::Done;
    });
    script_.RegisterCommand("celebrate", [this](app::ScriptCall&) {
      ui->GameCompleteEffect();
      return app::ScriptResult::Done;
    });
    // The island as a world scene (no interface backdrop), for effects over cats.
    script_.RegisterCommand("island", [this](app::ScriptCall& c) {
      if (auto* title = c.engine.FindObjectOfType<game::TitleScene>()) title->SetActive(false);
      c.engine.SetClearColor(engine::Color::Hex(0x2BB5C4));
      c.engine.worldCamera().SetOrthographicSize(2);  // the island camera's "zoom 2"
      auto* island = c.engine.worldRoot().AddChild<engine::WorldSprite>("Island", "title_island");
      island->SetSize({2.8f, 1.8f});
      island->SetLocalPosition({0, -0.5f, 0});
      auto* cat = c.engine.worldRoot().AddChild<engine::WorldSprite>("Cat", "title_cat");
      cat->SetSize({0.46f, 0.55f});
      cat->SetLocalPosition({-0.45f, -0.3f, 0});
      cat->SetSortingOrder(2);
      cat_ = cat;
      return app::ScriptResult::Done;
    });
    script_.RegisterCommand("catfx", [this](app::ScriptCall& c) {
      effects->StartFx(EnumFromName<EFx>(c.args.at(0)).value_or(EFx::None), cat_);
      return app::ScriptResult::Done;
    });
    script_.RegisterCommand("clear", [this](app::ScriptCall&) {
      popUps->ClearAllPopup();
      ui->Intro->SetActive(false);
      for (Effect* e : effects->pool)
        if (e->Active()) e->EndEffect();
      return app::ScriptResult::Done;
    });
  }

  void Play(const char* text) {
    ASSERT_TRUE(script_.LoadText(text, "ui screens"));
    for (int i = 0; i < 2000 && !script_.finished(); ++i) {
      platform_.PumpEvents(engine());
      script_.Tick(engine());
      Step();
    }
    EXPECT_FALSE(script_.failed());
    EXPECT_TRUE(script_.finished());
  }

  // The colour of a screenshot pixel (x, y in pixels, y down).
  SDL_Color Pixel(const char* name, int x, int y) {
    SDL_Surface* loaded = IMG_Load((folder_ / (std::string(name) + ".png")).string().c_str());
    EXPECT_NE(loaded, nullptr) << name;
    SDL_Color c{0, 0, 0, 0};
    if (!loaded) return c;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    c = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return c;
  }

  backend::sdl::SdlPlatform platform_;
  app::ScriptPlayer script_;
  fs::path folder_;
  engine::SceneObject* cat_ = nullptr;
};

TEST_F(UiScreenshotTest, MessageBoxToastAndEffectsInBothLanguages) {
  const char* perLanguage = R"(
box Exit_Explain Yes No
wait 0.6
screenshot box_@
clear
toast NotAvailableCondition
wait 0.5
screenshot toast_@
clear
wait 1.5
celebrate
fx PopFish 0 -150
fx AddCurrency -120 120
fx GetCurrency_Heart 60 -300
fx FlyStar 180 -420
wait 0.45
screenshot effects_@
clear
wait 3
)";
  std::string text = "lang en\nintro\nwait 0.3\nscreenshot intro\nclear\n";
  for (const char* lang : {"en", "ko"}) {
    std::string part = perLanguage;
    for (size_t at = part.find('@'); at != std::string::npos; at = part.find('@')) part.replace(at, 1, lang);
    if (std::string(lang) == "ko") text += "lang ko\n";
    text += part;
  }
  // World effects over a cat on the island, then one more message box over it.
  text += R"(island
lang en
catfx BoxHeart
wait 0.3
catfx Dust
worldfx FogCloud 0.9 0.9
worldfx PriestEffect 0.55 -0.75
worldfx FlyBalloon -0.2 0.6
wait 0.25
screenshot world_fx
)";
  Play(text.c_str());
  for (const char* name : {"box_en", "toast_en", "effects_en", "box_ko", "toast_ko", "effects_ko", "world_fx"})
    EXPECT_TRUE(fs::exists(folder_ / (std::string(name) + ".png"))) << name;
  // The box's window is cream in the middle of the screen, the cover darkens the edge.
  const SDL_Color window = Pixel("box_en", 270, 500);
  EXPECT_GT(window.r, 230);
  EXPECT_GT(window.g, 220);
  EXPECT_GT(window.b, 190);
  const SDL_Color edge = Pixel("box_en", 10, 10), bare = Pixel("toast_en", 10, 10);
  EXPECT_LT(edge.r + edge.g + edge.b, bare.r + bare.g + bare.b) << "the dim cover behind the box";
  // The toast's dark pill sits low on the screen.
  const SDL_Color pill = Pixel("toast_en", 90, 480 + 360 * 960 / 1280);
  EXPECT_LT(pill.r + pill.g + pill.b, 200);
}

}  // namespace
