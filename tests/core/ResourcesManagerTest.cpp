// ResourcesManager: templates by folder and name, data files, and missing ones.

#include <filesystem>
#include <fstream>

#include "core/Pool.h"
#include "core/ResourcesManager.h"
#include "support/EngineFixture.h"

using testsupport::EngineFixture;
using testsupport::TempDir;

namespace {

// Exercises how ResourcesManager turns an enum value or a name into a path, looks there for a
// registered template or a data file, and logs an error when nothing is found. Templates are
// factories given to engine().templates().Register, and a found Template calls its factory for
// each Instantiate. The type asked for matters only when an instance is built, not at the lookup.
// Text assets are read from the folder set with SetAssetsDir.
class ClickFx : public Pool {
 public:
  ClickFx() : Pool("ClickFx") {}
  void Awake() override { awoken = true; }
  bool awoken = false;
};

class OtherObject : public engine::SceneObject {};

class ResourcesManagerTest : public EngineFixture {
 protected:
  ResourcesManager& resources() { return ResourcesManager::instance(); }
  void RegisterClick() {
    engine().templates().Register("Prefabs/Fx/Click", [] { return std::make_unique<ClickFx>(); });
  }
};

TEST_F(ResourcesManagerTest, MissingEffectLogsAndYieldsNone) {
  for (EFx fx : {EFx::Click, EFx::FlyBalloon, EFx::GetCurrency_Heart}) {
    // Cleared for each effect, so the count of one below belongs to this lookup alone.
    logs.Clear();
    const Template<Pool> found = resources().GetFxPrefab<Pool>(fx);
    EXPECT_FALSE(found) << EnumName(fx);
    EXPECT_EQ(found.Instantiate(&engine().root()), nullptr);
    // Counted after Instantiate: an empty template returns null without logging a second error.
    ASSERT_EQ(logs.entries().size(), 1u);
    EXPECT_EQ(logs.entries()[0].first, engine::LogLevel::Error);
    EXPECT_EQ(logs.entries()[0].second, "Load Error (Prefabs/Fx/" + std::string(EnumName(fx)) + ")");
  }
}

TEST_F(ResourcesManagerTest, FoundEffectBuildsUnderTheGivenParent) {
  RegisterClick();
  auto* holder = engine().uiRoot().AddChild<engine::SceneObject>("holder");
  const Template<ClickFx> click = resources().GetFxPrefab<ClickFx>(EFx::Click);
  ASSERT_TRUE(click);
  EXPECT_EQ(click.path(), "Prefabs/Fx/Click");
  ClickFx* a = click.Instantiate(holder);
  ClickFx* b = click.Instantiate(holder);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b) << "each instance is a fresh object";
  EXPECT_EQ(a->parent(), holder);
  EXPECT_TRUE(a->awoken);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

TEST_F(ResourcesManagerTest, InstanceOfAnotherTypeIsRefused) {
  RegisterClick();
  auto* holder = engine().uiRoot().AddChild<engine::SceneObject>("holder");
  const Template<OtherObject> wrong = resources().GetFxPrefab<OtherObject>(EFx::Click);
  // The lookup goes by path alone, so it succeeds although the factory builds a ClickFx. The
  // mismatch shows up in Instantiate, which logs it, returns null and leaves nothing attached to
  // the holder.
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong.Instantiate(holder), nullptr);
  EXPECT_EQ(holder->childCount(), 0u);
  EXPECT_EQ(logs.Count("Prefabs/Fx/Click is not a OtherObject"), 1);
}

TEST_F(ResourcesManagerTest, EveryGetterLooksInItsFolder) {
  struct Row {
    const char* path;
    // A plain function pointer, which only lambdas without captures convert to. That is why the
    // rows reach the manager through instance() and not through the fixture's resources().
    Template<engine::SceneObject> (*get)();
  };
  const Row rows[] = {
      {"Prefabs/Card/Card", [] { return ResourcesManager::instance().GetCardPrefab(); }},
      {"Prefabs/Cat/cat", [] { return ResourcesManager::instance().GetCatPrefab(); }},
      {"Prefabs/Fx/WaterBubble", [] { return ResourcesManager::instance().GetFxPrefab(EFx::WaterBubble); }},
      {"Prefabs/PopUp/RequestPurchase_Explain",
       [] { return ResourcesManager::instance().GetPopUpPrefab(EPopUp::RequestPurchase_Explain); }},
      {"Prefabs/Tablo/tablo_03", [] { return ResourcesManager::instance().GetCardTabloPrefab(ECardTablo::tablo_03); }},
      {"Prefabs/SpritePack/Island", [] { return ResourcesManager::instance().GetSpritePack("Island"); }},
  };
  for (const Row& r : rows) {
    logs.Clear();
    EXPECT_FALSE(r.get()) << r.path;
    EXPECT_EQ(logs.Count(std::string("Load Error (") + r.path + ")"), 1) << r.path;
    // Registered only after the failed lookup, so the second r.get() also shows that a miss is not
    // remembered.
    engine().templates().Register(r.path, [] { return std::make_unique<engine::SceneObject>("built"); });
    const auto found = r.get();
    ASSERT_TRUE(found) << r.path;
    EXPECT_EQ(found.path(), r.path);
    ASSERT_NE(found.Instantiate(), nullptr) << r.path;
  }
  EXPECT_EQ(engine().root().Find("built")->parent(), &engine().root()) << "no parent means the scene root";
}

TEST_F(ResourcesManagerTest, DataFilesLoadAsText) {
  TempDir assets;
  std::filesystem::create_directories(assets.path() + "/Data");
  // The unnamed stream closes at the end of this statement, so the text is on file before
  // LoadObject reads it.
  std::ofstream(assets.path() + "/Data/CatTable.json") << R"({"cats": []})";
  engine().templates().SetAssetsDir(assets.path());

  // The name is given without its extension: "CatTable" finds CatTable.json, and the error for a
  // missing table likewise shows just "Data/StepTable".
  const std::optional<TextAsset> table = resources().LoadObject<TextAsset>("Data", "CatTable");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->text, R"({"cats": []})");

  logs.Clear();
  EXPECT_FALSE(resources().LoadObject<TextAsset>("Data", "StepTable"));
  EXPECT_EQ(logs.Count("Load Error (Data/StepTable)"), 1);
  EXPECT_FALSE(resources().LoadObject<TextAsset>("Data", "../../etc/passwd")) << "data stays inside assets/";
}

}  // namespace
