// MonoSingleton (scene singletons) and Singleton (plain singletons).

#include "core/MonoSingleton.h"
#include "core/Singleton.h"
#include "support/EngineFixture.h"

using testsupport::EngineFixture;

namespace {

// Covers the lifetime of both kinds of singleton. A MonoSingleton is a scene object: instance()
// returns the registered one, otherwise takes one already in the scene, otherwise creates one
// under the root. Quitting, destroying the object or ending the engine unregisters it. A Singleton
// is a plain object built on first use and kept until ResetForTests. TestManager counts its Init
// and OnQuit calls, so the tests can tell a reused object from one set up twice.
class TestManager : public MonoSingleton<TestManager> {
 public:
  void Init() override { ++inits; }
  void OnQuit() override {
    ++quits;
    // The override replaces the base version, so the base handling of quitting runs only because
    // it is called here.
    MonoSingleton<TestManager>::OnQuit();
  }
  int inits = 0;
  int quits = 0;
};

namespace audio {
// A singleton in a namespace is still named by its plain class name.
class MixerManager : public MonoSingleton<MixerManager> {};
}  // namespace audio

class Renamed : public MonoSingleton<Renamed> {
 public:
  // Takes the place of the class name when the created object is named, giving "Singleton of
  // GivenName".
  static std::string TypeName() { return "GivenName"; }
};

class MonoSingletonTest : public EngineFixture {};

TEST_F(MonoSingletonTest, MissingInstanceIsCreatedUnderTheSceneRoot) {
  ASSERT_FALSE(TestManager::IsValid());
  TestManager& m = TestManager::instance();
  EXPECT_TRUE(TestManager::IsValid());
  EXPECT_EQ(m.name(), "Singleton of TestManager");
  EXPECT_EQ(m.parent(), &engine().root());
  EXPECT_TRUE(m.activeInHierarchy());
  EXPECT_EQ(m.inits, 1);
  EXPECT_EQ(&TestManager::instance(), &m);
  EXPECT_EQ(m.inits, 1) << "a second use must not initialise again";
}

TEST_F(MonoSingletonTest, CreatedObjectsAreNamedByThePlainClassName) {
  EXPECT_EQ(audio::MixerManager::instance().name(), "Singleton of MixerManager");
  EXPECT_EQ(Renamed::instance().name(), "Singleton of GivenName");
}

TEST_F(MonoSingletonTest, ObjectPlacedInTheSceneRegistersItself) {
  // Adding the object to the scene is enough to register and initialise it; instance() has not
  // been called yet.
  auto* placed = engine().uiRoot().AddChild<TestManager>();
  EXPECT_TRUE(TestManager::IsValid());
  EXPECT_EQ(placed->inits, 1);
  EXPECT_EQ(&TestManager::instance(), placed);
  EXPECT_EQ(placed->name(), "TestManager") << "a placed object keeps its own name";
  EXPECT_EQ(placed->inits, 1);
}

TEST_F(MonoSingletonTest, UnregisteredObjectInTheSceneIsFound) {
  auto* placed = engine().worldRoot().AddChild<TestManager>();
  engine().NotifyQuit();  // unregisters; the object stays in the scene
  ASSERT_FALSE(TestManager::IsValid());
  EXPECT_EQ(placed->quits, 1);
  EXPECT_EQ(&TestManager::instance(), placed);
  EXPECT_EQ(engine().root().Find("Singleton of TestManager"), nullptr) << "nothing new may be created";
}

TEST_F(MonoSingletonTest, DuplicateLeavesTheRegisteredInstanceAlone) {
  TestManager& first = TestManager::instance();
  auto* second = engine().root().AddChild<TestManager>();
  EXPECT_EQ(&TestManager::instance(), &first);
  EXPECT_EQ(first.inits, 1) << "the live instance must not be initialised twice";
  // The duplicate stays in the scene but is never initialised, so Init code may assume it runs on
  // the registered instance.
  EXPECT_EQ(second->inits, 0);
  EXPECT_EQ(logs.Count("Duplicate TestManager"), 1);
}

TEST_F(MonoSingletonTest, DestroyingTheObjectUnregistersIt) {
  TestManager::instance().Destroy();
  EXPECT_TRUE(TestManager::IsValid()) << "destruction is deferred to the end of the frame";
  Step();
  EXPECT_FALSE(TestManager::IsValid());
  TestManager& again = TestManager::instance();
  // The counter belongs to the object, so 1 means that a new object was built and initialised
  // once.
  EXPECT_EQ(again.inits, 1);
}

// Each engine starts without singletons, even when the last one had one.
TEST(MonoSingletonEngines, AFreshEngineStartsUnregistered) {
  // This test has no fixture and makes its own engines, so it mutes the console itself and turns
  // it back on at the end.
  engine::Log::SetConsole(false);
  {
    // The inner block ends this engine before the next check, which must find no instance left
    // over from it.
    engine::Engine first;
    TestManager::instance();
    ASSERT_TRUE(TestManager::IsValid());
  }
  EXPECT_FALSE(TestManager::IsValid());
  {
    engine::Engine second;
    EXPECT_FALSE(TestManager::IsValid());
    EXPECT_EQ(TestManager::instance().inits, 1);
  }
  engine::Log::SetConsole(true);
}

// --- Singleton -------------------------------------------------------------------------

class Counter : public Singleton<Counter> {
 public:
  Counter() { ++constructed; }
  // Static, so it outlives the instance that ResetForTests drops and can count the second
  // construction.
  static inline int constructed = 0;
  int value = 0;
};

TEST(SingletonTest, CreatedOnFirstUseAndKept) {
  // The instance and the count are shared by the whole process; both are put back first so that
  // the result does not depend on what ran earlier.
  Counter::ResetForTests();
  Counter::constructed = 0;
  EXPECT_FALSE(Counter::IsValid());
  Counter::instance().value = 7;
  EXPECT_TRUE(Counter::IsValid());
  EXPECT_EQ(Counter::instance().value, 7);
  EXPECT_EQ(Counter::constructed, 1);

  Counter::ResetForTests();
  EXPECT_FALSE(Counter::IsValid());
  EXPECT_EQ(Counter::instance().value, 0);
  EXPECT_EQ(Counter::constructed, 2);
}

}  // namespace
