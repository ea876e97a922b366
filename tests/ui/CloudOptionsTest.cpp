// Cloud save and load through the main options in the real game, against the
// local saved games: what is written, what a document written elsewhere does
// (newer, older, malformed, of another version, half-copied, absent), a load
// confirmed while a hand is in play, overlapping requests, and the sign-in
// the buttons start when the player is signed out.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "OptionsGame.h"
#include "app/StateDump.h"
#include "data/DataString.h"
#include "data/GameLoginSystem.h"
#include "data/LocalDataManager.h"
#include "engine/Localization.h"
#include "engine/Settings.h"
#include "engine/platform/LocalGameServices.h"
#include "engine/platform/LocalSavedGames.h"
#include "services/AndroidSaveSystem.h"
#include "support/StoredRecords.h"
#include "table/CardBag.h"
#include "table/CardManager.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpLeaderboard.h"
#include "ui/PopUpMainOption.h"
#include "ui/UILabelFixedSize.h"

namespace {

namespace fs = std::filesystem;
using Key = LocalDataManager::Key;
using optionstest::OptionsGame;

// The tests' day, and a save time before and after it.
const engine::LocalDateTime kToday{2026, 12, 24, 14, 3, 9};
// Both times are held as ticks, the unit of the metadata and of the document's cloudsavetime,
// while kToday stays a calendar time because the clock is set with one.
const int64_t kEarlier = engine::ticks::FromDateTime({2026, 12, 1, 9, 30, 0});
const int64_t kLater = engine::ticks::FromDateTime({2026, 12, 25, 18, 5, 7});

// The records of a document another machine wrote.
struct Doc {
  BasicData basic;
  std::vector<CurrencyData> currency;
  LocalCardData hand;
  CatData cats;
  FreeHeart hearts;
  LoginData login;
  // Step 4 differs from the step 2 that the load cases give the device, so the step found after a
  // load tells where it came from.
  std::vector<LandData> land{LandData(ELand::Land1, 4)};
  // When false, Json leaves the Land member out altogether, which gives a document of ten members.
  bool withLand = true;
  // The values stand apart from the device's own, such as 7000 fish against 500. Each currency
  // record gets its index as its id.
  Doc() {
    basic.TutorialStep = 6;
    basic.Wins = 2;
    for (int i = 0; i < 7; ++i) currency.emplace_back(i);
    currency[0].TotalCount = 7000;  // fish
    currency[1].TotalCount = 90;    // hearts
    cats.normalCats = {3, 8};
  }
  // Each value is a record encoded as a string, not nested JSON, and the ordered type keeps the
  // members in the order they are added. The members Statistics, DealOption and ClampedMoves,
  // which the game's own save writes, are left out, and the load cases expect such a document to
  // be accepted.
  nlohmann::ordered_json Json(int64_t saveTime) const {
    nlohmann::ordered_json j;
    j["cloudsavetime"] = GameDefine::DataToString(saveTime);
    j["Basic"] = GameDefine::DataToString(basic);
    j["Currency"] = GameDefine::DataToString(currency);
    j["CardData"] = GameDefine::DataToString(hand);
    j["History"] = GameDefine::DataToString(std::vector<CardHistory>{});
    j["Cat"] = GameDefine::DataToString(cats);
    j["ADReward"] = GameDefine::DataToString(std::vector<ADRewardData>{ADRewardData(EProduct::ad_heart)});
    j["Deco"] = GameDefine::DataToString(DecoData{});
    j["FreeHeart"] = GameDefine::DataToString(hearts);
    j["Login"] = GameDefine::DataToString(login);
    if (withLand) j["Land"] = GameDefine::DataToString(land);
    return j;
  }
};

class CloudOptionsTest : public OptionsGame {
 protected:
  // The base fixture is set up first, then the clock is fixed before a test boots the game, so the
  // start already sees kToday.
  void SetUp() override {
    OptionsGame::SetUp();
    clock().Set(kToday);
  }
  std::string CloudFolder() { return (fs::path(dataDir()) / "cloud").string(); }
  // Puts a saved game into the cloud folder, as a sync tool would bring it.
  void PutInCloud(const std::string& content, int64_t saveTime) {
    // Writing through the saved-games class stores metadata along with the content. The metadata's
    // time is the caller's argument and is independent of the cloudsavetime inside the document. A
    // failed assert leaves only this helper, not the test that called it.
    engine::platform::LocalSavedGames games(CloudFolder());
    std::string error;
    ASSERT_TRUE(games.Prepare(error)) << error;
    ASSERT_TRUE(games.Commit("Userdata", content, {saveTime, "another machine"}, error)) << error;
  }
  std::string CloudFile() { return (fs::path(CloudFolder()) / "Userdata.savedgame").string(); }
  // The content of the cloud's saved game; empty when there is none.
  std::string CloudContent() {
    // A separate instance opens the folder on each call, so the tests see what was really
    // committed and not what the running game holds.
    engine::platform::LocalSavedGames games(CloudFolder());
    std::string content, error;
    engine::platform::SavedGameMetadata meta;
    games.Read("Userdata", content, meta, error);
    return content;
  }
  int64_t CloudSaveTime() {
    // This is the time in the metadata; the one inside the document has to be decoded from its
    // content.
    engine::platform::LocalSavedGames games(CloudFolder());
    std::string content, error;
    engine::platform::SavedGameMetadata meta;
    games.Read("Userdata", content, meta, error);
    return meta.saveTime;
  }
  // The text of the open message box; empty when none is open.
  std::string BoxText() {
    auto* box = Open<PopUpBox>(EPopUp::Box);
    return box ? box->labelContent->text() : std::string();
  }
  std::string Text(const char* key) { return engine().localization().Get(key); }
  void OpenOptions() {
    TapButton("Option");
    ASSERT_TRUE(popUps().IsOpen(EPopUp::Option_main));
  }
  // Taps a cloud button and lets the service answer.
  void Cloud(const char* button) {
    TapButton(button);
    // The answer comes on a later step and not within the tap, so a check of the message box needs
    // this wait.
    StepSeconds(0.3);
  }
  int64_t Fish() { return player().GetCurrency(ECurrency::Fish); }
  // Reads the records back from the data folder, which shows what was stored and not just what the
  // player object holds.
  testsupport::StoredRecords Disk() { return testsupport::ReadStoredRecords(dataDir()); }
};

TEST_F(CloudOptionsTest, ASaveWritesTheDocumentAndALoadConfirmedBringsItBack) {
  BootReturningPlayer();
  player().AddCurrency(ECurrency::Fish, 1234);
  // Kept for the end of the test: the document carries 0 for this stamp, yet the device must still
  // have its own after the load.
  const int64_t grantedToday = player().Data.DailyRewardTime;
  ASSERT_NE(grantedToday, 0) << "the day's gift was granted at the start";
  OpenOptions();
  Cloud("Save");
  EXPECT_EQ(BoxText(), Text("Cloud_Save_Complete"));
  // Closes the answer box, so that the later tap on the load button is not made with the box still
  // open.
  TapButton("Yes");

  const std::string content = CloudContent();
  // The ordered type matters: plain json sorts members by name, which would upset both the
  // comparison with dump() and the list of members. With exceptions off, bad text gives a value
  // that is not an object.
  const auto doc = nlohmann::ordered_json::parse(content, nullptr, false);
  ASSERT_TRUE(doc.is_object()) << content;
  EXPECT_EQ(doc.dump(), content) << "compact: no whitespace";
  std::vector<std::string> members;
  for (auto& [k, v] : doc.items()) {
    members.push_back(k);
    EXPECT_TRUE(v.is_string()) << k;
  }
  // The order is compared as well as the names. The first eleven are the members that Doc::Json
  // writes, in the same order.
  EXPECT_EQ(members, (std::vector<std::string>{"cloudsavetime", "Basic", "Currency", "CardData", "History", "Cat",
                                               "ADReward", "Deco", "FreeHeart", "Login", "Land", "Statistics",
                                               "DealOption", "ClampedMoves"}));
  EXPECT_EQ(GameDefine::StringToData<int64_t>(doc["cloudsavetime"].get<std::string>()), clock().NowTicks());
  EXPECT_EQ(CloudSaveTime(), clock().NowTicks()) << "the metadata carries the save time";
  auto basic = GameDefine::StringToData<BasicData>(doc["Basic"].get<std::string>());
  ASSERT_TRUE(basic);
  EXPECT_EQ(basic->DailyRewardTime, 0) << "the day's gift stamp stays on the device";
  EXPECT_EQ(doc["Currency"], LocalDataManager::instance().SaveData_Get(Key::Currency)) << "the stored text, copied";

  // Spent after the save; the load brings the saved balance back once confirmed.
  ASSERT_TRUE(player().UseCurrecny(ECurrency::Fish, 1000));
  // An hour passes between save and load, so the question can show 2:03:09 PM only if it uses the
  // save time; the current time would read 3:03:09 PM.
  clock().AdvanceSeconds(3600);
  Cloud("Load");
  const std::string question = BoxText();
  EXPECT_EQ(question, "12/24/2026 2:03:09 PM\n" + Text("Cloud_Request_Load")) << "the save time, then the request";
  TapButton("No");
  // The balance was 1234 and 1000 were spent, so 234 is the device's own progress, untouched by
  // the refused load.
  EXPECT_EQ(Fish(), 234) << "no changes nothing";
  Cloud("Load");
  TapButton("Yes");
  // A confirmed load starts the game over from the restored records, so the checks have to wait
  // until loading is done.
  StepUntilLoaded();
  StepSeconds(1);
  EXPECT_EQ(Fish(), 1234);
  EXPECT_EQ(Disk().Balance(ECurrency::Fish), 1234) << "the restored progress is what the store holds";
  EXPECT_EQ(player().Data.DailyRewardTime, grantedToday);
  EXPECT_FALSE(popUps().IsOpen(EPopUp::DailyReward)) << "the day's gift is not granted again";
  EXPECT_EQ(play().step, EGameStep::Ready);
}

TEST_F(CloudOptionsTest, TheSaveTimeReadsInTheDevicesLanguage) {
  BootReturningPlayer();
  // Hour 0 has to read as 12 in the morning, and the single-digit minute and second show that
  // these are padded while month, day and hour are not.
  const int64_t morning = engine::ticks::FromDateTime({2027, 1, 5, 0, 7, 3});
  EXPECT_EQ(PopUpMainOption::CloudTimeText(morning), "1/5/2027 12:07:03 AM");
  EXPECT_EQ(PopUpMainOption::CloudTimeText(kLater), "12/25/2026 6:05:07 PM");
  TapButton("Option");
  TapButton("Language");
  TapButton("Korea");
  // The same call with the same ticks now follows the language picked through the buttons. Korean
  // puts the year first and the half of the day before the time.
  EXPECT_EQ(PopUpMainOption::CloudTimeText(morning), "2027. 1. 5. 오전 12:07:03");
  EXPECT_EQ(PopUpMainOption::CloudTimeText(kLater), "2026. 12. 25. 오후 6:05:07");
}

// What a load does with each kind of document: the box it shows, and whether
// the player's progress then is the cloud's or stays the device's.
TEST_F(CloudOptionsTest, DocumentsWrittenElsewhereAreOfferedOrRefusedWhole) {
  BootReturningPlayer();
  // 500 fish and land step 2 mark the device's progress; the documents carry 7000 and, where they
  // have land, step 4.
  player().AddCurrency(ECurrency::Fish, 500);
  player().SetLandStep(ELand::Land1, 2);
  LocalDataManager::instance().RequestSave();
  Step();

  Doc plain;
  Doc tenMembers;
  tenMembers.withLand = false;
  Doc newerVersion;
  newerVersion.basic.CardBack = static_cast<ECardBack>(99);  // a back this version does not know
  // One list covers a repeated id, one too high and one negative. After the load just one 3 and
  // one 8 may remain of these.
  newerVersion.cats.normalCats = {3, 3, 999, 8, -1};
  // Checked after the load against CatHeartMax, the limit that the count may not pass.
  newerVersion.hearts.count = 40;
  nlohmann::ordered_json extra = newerVersion.Json(kLater);
  extra["Achievements"] = "a member of a later version";
  // This copy and the next ones each change a single member of a good document, so a refusal can
  // be traced to that member.
  nlohmann::ordered_json badMember = plain.Json(kLater);
  badMember["Currency"] = "not a record";
  nlohmann::ordered_json missing = plain.Json(kLater);
  missing.erase("Deco");
  nlohmann::ordered_json emptyMember = plain.Json(kLater);
  emptyMember["Basic"] = "";
  nlohmann::ordered_json otherType = plain.Json(kLater);
  // The text decodes as a record, but as login data and not as basic data, so decoding alone is
  // not enough: the type has to match too.
  otherType["Basic"] = GameDefine::DataToString(plain.login);  // a record of another shape
  nlohmann::ordered_json noTime = plain.Json(kLater);
  // An empty save time is answered like an empty cloud, with Cloud_NoData, while other broken
  // members give Cloud_Error.
  noTime["cloudsavetime"] = "";

  struct Case {
    const char* what;
    std::string content;  // empty with `file` false: nothing in the cloud
    bool file;
    const char* box;  // the message, or null for the load question
    bool cloudLand;   // the land steps come from the document
  };
  // The cases share one running game and are taken in order. The last one depends on that: it
  // follows accepted loads, so a document left over from an earlier read would show up as a load
  // question.
  const Case cases[] = {
      {"absent", "", false, "Cloud_NoData", false},
      {"empty content", "", true, "Cloud_NoData", false},
      {"malformed", R"({"cloudsavetime":"AAEAAAD/////AQAAAAAAAAAEAQAAAAxTeXN0Z)", true, "Cloud_Error", false},
      {"not JSON text", "\xff\xfe garbage", true, "Cloud_Error", false},
      {"a member that does not decode", badMember.dump(), true, "Cloud_Error", false},
      {"a member missing", missing.dump(), true, "Cloud_Error", false},
      {"a member empty", emptyMember.dump(), true, "Cloud_Error", false},
      {"a record of another shape", otherType.dump(), true, "Cloud_Error", false},
      {"no save time", noTime.dump(), true, "Cloud_NoData", false},
      {"older, without the land", tenMembers.Json(kEarlier).dump(), true, nullptr, false},
      {"newer, with the land", plain.Json(kLater).dump(), true, nullptr, true},
      {"a later version", extra.dump(), true, nullptr, true},
      {"empty content after a document was read", "", true, "Cloud_NoData", false},
  };
  OpenOptions();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the previous case's file would remain, and a case with `file` false would find
    // it. Removing a file that does not exist is no error.
    fs::remove(CloudFile());
    if (c.file) PutInCloud(c.content, kLater);
    const int64_t fishBefore = Fish();
    Cloud("Load");
    if (c.box) {
      EXPECT_EQ(BoxText(), Text(c.box));
      TapButton("Yes");
      EXPECT_EQ(Fish(), fishBefore) << "the device's progress stays";
      EXPECT_EQ(player().CurrentLandStep(), 2);
      // A refused load leaves the options open for the next case, so the reset and the reopening
      // at the end of the loop are skipped.
      continue;
    }
    // The question starts with the save time, so the request is searched for within the text and
    // not compared whole.
    EXPECT_NE(BoxText().find(Text("Cloud_Request_Load")), std::string::npos) << BoxText();
    TapButton("Yes");
    ASSERT_TRUE(StepUntilLoaded());
    StepSeconds(1);
    EXPECT_EQ(Fish(), 7000);
    EXPECT_EQ(player().Wins(), 2);
    // A document without land leaves the device's step 2 in place; one with land brings its step
    // 4.
    EXPECT_EQ(player().CurrentLandStep(), c.cloudLand ? 4 : 2);
    EXPECT_EQ(player().CardBack(), ECardBack::card_back_02) << "an unknown back is read as the first one";
    EXPECT_LE(player().FreeCatHeart().count, GameDefine::CatHeartMax);
    // The cats of the document that the table knows stay, once each (newcomers may join them).
    const std::vector<int32_t>& cats = player().GetNormalCatData();
    // The count must be exactly one, which catches both a lost cat and the id that one document
    // lists twice.
    EXPECT_EQ(std::count(cats.begin(), cats.end(), 3), 1);
    EXPECT_EQ(std::count(cats.begin(), cats.end(), 8), 1);
    for (int32_t id : cats) EXPECT_TRUE(id >= 0 && id < 67) << id;
    // The next case starts from the device's own progress again.
    player().GetPlayCardData() = LocalCardData();
    // Seven fresh records, each with its index as id, wipe out the 7000 fish just loaded.
    // Otherwise the next case would start from the cloud's balance and could not tell it from the
    // device's.
    player().Currency.assign(7, CurrencyData());
    for (int i = 0; i < 7; ++i) player().Currency[static_cast<size_t>(i)].ID = i;
    player().AddCurrency(ECurrency::Fish, 500);
    player().SetLandStep(ELand::Land1, 2);
    OpenOptions();
  }
}

TEST_F(CloudOptionsTest, ANewerCloudCopyIsReplacedOnlyWhenThePlayerSaysSo) {
  BootReturningPlayer();
  OpenOptions();
  // Document and metadata are both dated an hour ahead of the device's clock, which makes the
  // cloud copy the newer one.
  const std::string theirs = Doc().Json(clock().NowTicks() + engine::ticks::kPerHour).dump();
  PutInCloud(theirs, clock().NowTicks() + engine::ticks::kPerHour);
  Cloud("Save");
  EXPECT_NE(BoxText().find(Text("Cloud_Request_Overwrite")), std::string::npos) << BoxText();
  TapButton("No");
  EXPECT_EQ(CloudContent(), theirs) << "the other machine's progress is kept";

  // The copy was kept after the first answer, so the same question has to come up again before it
  // can be confirmed.
  Cloud("Save");
  TapButton("Yes");
  // The tap on Yes only starts the overwrite; its answer takes further steps, like that of a plain
  // save.
  StepSeconds(0.3);
  EXPECT_EQ(BoxText(), Text("Cloud_Save_Complete"));
  TapButton("Yes");
  EXPECT_NE(CloudContent(), theirs);
  // The clock is still behind the replaced copy, so a stamp of the current time would not pass
  // this check.
  EXPECT_GT(CloudSaveTime(), clock().NowTicks()) << "the new copy reads newer than the one it replaced";

  // The device's own copy, or an older one, is replaced without a question.
  Cloud("Save");
  // The copy now in the cloud is the device's own, and its time still lies ahead of the clock. A
  // later time alone therefore must not bring up the question.
  EXPECT_EQ(BoxText(), Text("Cloud_Save_Complete"));
  TapButton("Yes");
  PutInCloud(Doc().Json(kEarlier).dump(), kEarlier);
  Cloud("Save");
  EXPECT_EQ(BoxText(), Text("Cloud_Save_Complete"));
}

TEST_F(CloudOptionsTest, ALoadConfirmedWhileAHandIsInPlayReplacesItWithoutPayingAnything) {
  BootReturningPlayer();
  StartHand();
  CardManager& table = *play().gameBoard;
  for (int i = 0; i < 3; ++i) {
    TapAt(table.BagDeck->position());
    StepSeconds(0.3);
  }
  // The button hides the hand in play, and the test waits for the Hide step before it opens the
  // options.
  TapButton("extendBtn");
  StepUntil(EGameStep::Hide);
  ASSERT_EQ(play().step, EGameStep::Hide);
  OpenOptions();
  Cloud("Save");
  TapButton("Yes");
  // A copy, not a reference: the draws that follow change the player's hand, and this one has to
  // stay as it was saved.
  const LocalCardData savedHand = player().GetPlayCardData();
  const int64_t savedFish = Fish();
  // An invalid hand would make the later comparisons meaningless, so the test stops here without a
  // real one.
  ASSERT_TRUE(savedHand.IsValid());

  // Played on after the save: more draws, and fish from elsewhere.
  popUps().ClearAllPopup();
  TapButton("extendBtn");
  StepUntil(EGameStep::Play);
  // Four more draws and the 300 fish below move the live game away from the saved one, so a load
  // that left either in place would fail the comparisons.
  for (int i = 0; i < 4; ++i) {
    TapAt(table.BagDeck->position());
    StepSeconds(0.3);
  }
  player().AddCurrency(ECurrency::Fish, 300);
  TapButton("extendBtn");
  StepUntil(EGameStep::Hide);
  OpenOptions();
  Cloud("Load");
  TapButton("Yes");
  ASSERT_TRUE(StepUntilLoaded());
  StepSeconds(1);
  // The reload ends at the start screen and not back in the hand; the hand is resumed only by the
  // start button below.
  EXPECT_EQ(play().step, EGameStep::Ready);
  EXPECT_EQ(Fish(), savedFish) << "nothing paid by the reload";
  EXPECT_EQ(player().GetPlayCardData().open, savedHand.open) << "the hand is the saved one";
  EXPECT_EQ(player().GetPlayCardData().remain, savedHand.remain);
  EXPECT_EQ(Disk().hand.open, savedHand.open) << "and so is the stored one";

  // The restored hand is resumed, not dealt anew, and a pause stores it with the restored balance.
  TapButton("Btn_Start");
  StepUntil(EGameStep::Play);
  StepSeconds(3);
  // The pause writes out what the game holds in memory, so anything left of the replaced hand or
  // balance would now appear in the stored records.
  LocalDataManager::instance().OnPause(true);
  EXPECT_EQ(Disk().hand.open, savedHand.open);
  EXPECT_EQ(Disk().hand.remain, savedHand.remain);
  EXPECT_EQ(Disk().Balance(ECurrency::Fish), savedFish);
}

TEST_F(CloudOptionsTest, ARequestWhileAnotherRunsIsRefusedAndTheLoadingVeilTakesEveryTouch) {
  BootReturningPlayer();
  OpenOptions();
  auto* options = Open<PopUpMainOption>(EPopUp::Option_main);
  ASSERT_NE(options, nullptr);
  GameLoginSystem& login = *game().LoginSystem;

  // Both callbacks add to this one list, so it records the order in which the answers arrive as
  // well as the answers.
  std::vector<CloudStatus> answers;
  login.SaveToCloud([&](CloudStatus s) { answers.push_back(s); });
  login.LoadToCloud([&](CloudStatus s) { answers.push_back(s); });
  // No step has run yet, so the only answer is the refused load's. The save's follows during the
  // steps below, which puts Error before Complete.
  ASSERT_EQ(answers, std::vector<CloudStatus>{CloudStatus::Error}) << "the second is refused at once";
  Step(3);
  EXPECT_EQ(answers, (std::vector<CloudStatus>{CloudStatus::Error, CloudStatus::Complete}))
      << "the first keeps its own answer";
  EXPECT_FALSE(login.cloud.IsBusy());

  // Through the buttons: while the save runs, the veil takes the tap on load.
  UIBasicButton* save = optionstest::FindButton(*options, "Save");
  UIBasicButton* load = optionstest::FindButton(*options, "Load");
  // Both pointers are dereferenced below, so a missing button has to end the test here.
  ASSERT_TRUE(save && load);
  // TapAt touches the screen at a position and runs no wait of its own here, whereas the Cloud
  // helper would give the save time to finish before the second tap.
  TapAt(save->position());
  ASSERT_TRUE(options->Loading->activeSelf()) << "the veil shows while the service works";
  TapAt(load->position());
  StepSeconds(0.3);
  EXPECT_FALSE(options->Loading->activeSelf());
  int boxes = 0;
  // The pool is searched for pop-ups that are boxes and also active, since one that is closed may
  // still be in it. Each match adds one.
  for (PopUp* p : popUps().pool) boxes += p->Is(EPopUp::Box) && p->Active();
  EXPECT_EQ(boxes, 1) << "one answer box: the load never started";
  EXPECT_EQ(BoxText(), Text("Cloud_Save_Complete"));
}

TEST_F(CloudOptionsTest, AFailingOrEmptyServiceChangesNothingLocally) {
  struct Case {
    const char* setting;
    const char* save;
    // Null means the load is not tried in that case, as with the failing commit.
    const char* load;
  };
  const Case cases[] = {{"gameServices.savedGames.failOpen", "Cloud_Error", "Cloud_Error"},
                        {"gameServices.savedGames.failRead", "Cloud_Save_Complete", "Cloud_Error"},
                        {"gameServices.savedGames.failCommit", "Cloud_Error", nullptr},
                        {"gameServices.savedGames.empty", "Cloud_Save_Complete", "Cloud_NoData"},
                        {"network.offline", "Cloud_Error", "Cloud_Error"}};
  BootReturningPlayer();
  OpenOptions();
  Cloud("Save");  // the device's own copy: the older one put below is replaced without a question
  TapButton("Yes");
  PutInCloud(Doc().Json(kEarlier).dump(), kEarlier);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    // Each setting is switched on for its own case and off again at the end, so the failures do
    // not add up.
    engine().settings().SetBool(c.setting, true);
    // The stored currency text is the measure of local change: it is read before the requests and
    // must be the same after them. An absent entry reads as empty text.
    const std::string before = engine().prefs().GetString("Currency").value_or("");
    Cloud("Save");
    EXPECT_EQ(BoxText(), Text(c.save));
    TapButton("Yes");
    if (c.load) {
      Cloud("Load");
      EXPECT_EQ(BoxText(), Text(c.load));
      TapButton("Yes");
    }
    EXPECT_EQ(engine().prefs().GetString("Currency").value_or(""), before);
    engine().settings().SetBool(c.setting, false);
    // Only the commit's failure leaves the cloud copy as it was.
    fs::remove(CloudFile());
    // A save that succeeded has replaced the cloud copy, so the older document is put back and
    // each case starts from the same one.
    PutInCloud(Doc().Json(kEarlier).dump(), kEarlier);
  }
}

TEST_F(CloudOptionsTest, SignedOutAtStartTheButtonsSignInAndTheNextTapWorks) {
  // Set before the boot, because the sign-in it holds back belongs to the start of the game.
  engine().settings().SetBool("gameServices.signedOutAtStart", true);
  BootReturningPlayer(3);
  GameLoginSystem& login = *game().LoginSystem;
  EXPECT_FALSE(login.Authenticated());
  EXPECT_EQ(player().LoginData().login, ESocialLogin::Failure);
  EXPECT_FALSE(fs::exists(CloudFolder())) << "nothing opened";

  // Scores reached while signed out are not posted.
  player().AddCurrency(ECurrency::Fish, 50);
  Step(3);
  EXPECT_FALSE(fs::exists(fs::path(dataDir()) / "leaderboards.json"));
  // The fish were earned, but the total kept with the login follows what was posted, so it stays
  // at 0.
  EXPECT_EQ(player().LoginData().TotalFishs, 0);

  OpenOptions();
  Cloud("Save");
  EXPECT_EQ(BoxText(), Text("Cloud_SignIn"));
  // The first tap signs in without saving; it takes a second tap to write the file.
  EXPECT_FALSE(fs::exists(CloudFile()));
  TapButton("Yes");
  EXPECT_TRUE(login.Authenticated()) << "the tap signed in";
  EXPECT_EQ(player().LoginData().login, ESocialLogin::Success);
  Cloud("Save");
  EXPECT_EQ(BoxText(), Text("Cloud_Save_Complete"));
  TapButton("Yes");
  EXPECT_TRUE(fs::exists(CloudFile()));
  player().AddCurrency(ECurrency::Fish, 50);
  Step(3);
  // 50 fish from before the sign-in and 50 after it make 100, so what was earned while signed out
  // still counts in the next post.
  EXPECT_EQ(player().LoginData().TotalFishs, 100) << "the next higher total is posted and kept";
}

TEST_F(CloudOptionsTest, RankingsSignInWhenSignedOutThenShowTheBestScoresAndTheAchievementScreen) {
  engine().settings().SetBool("gameServices.signedOutAtStart", true);
  BootReturningPlayer();
  OpenOptions();
  TapButton("Ranking");
  EXPECT_FALSE(popUps().IsOpen(EPopUp::Leaderboard)) << "signed out, the tap signs in and opens nothing";
  EXPECT_TRUE(game().LoginSystem->Authenticated());

  // The clock is moved for each gain, so that each score carries a date of its own.
  clock().Set(engine::LocalDateTime{2026, 12, 20, 10, 0, 0});
  player().AddCurrency(ECurrency::Fish, 1500);
  Step(3);
  clock().Set(engine::LocalDateTime{2026, 12, 22, 10, 0, 0});
  // The board takes the running total, not the gain: 1500 + 2500 = 4000 is the second score.
  player().AddCurrency(ECurrency::Fish, 2500);
  Step(3);
  // Posted straight to the board whose id is in the settings, so the test need not win six hands.
  // It appears in boards[0], the fish scores in boards[1].
  game().LoginSystem->LeaderboardScore(engine().settings().GetString("leaderboards.ContinueWins"), 6);
  Step(3);
  TapButton("Ranking");
  auto* board = Open<PopUpLeaderboard>(EPopUp::Leaderboard);
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(game().LoginSystem->bNeedCheckLogOut);
  const auto& fish = board->boards[1];
  EXPECT_EQ(fish.score[0]->text(), "4,000") << "best first";
  EXPECT_EQ(fish.date[0]->text(), "12/22/2026");
  EXPECT_EQ(fish.score[1]->text(), "1,500");
  EXPECT_EQ(fish.date[1]->text(), "12/20/2026");
  // Two scores were posted, so the third row stays hidden, and so does the label for an empty
  // board.
  EXPECT_FALSE(fish.score[2]->activeSelf());
  EXPECT_FALSE(fish.empty->activeSelf());
  EXPECT_EQ(board->boards[0].score[0]->text(), "6");

  TapButton("Leaderboard_Achievements");
  ASSERT_TRUE(popUps().IsOpen(EPopUp::Achievement));
  auto* none = optionstest::Find(*Open<PopUp>(EPopUp::Achievement), "explain");
  // Checked before the cast below, which is unchecked and relies on the found element being a
  // label.
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(static_cast<UILabelFixedSize*>(none)->text(), Text("Achievement_None"));
  TapButton("Achievement_Close");
  TapButton("Leaderboard_Close");
  EXPECT_FALSE(popUps().IsOpen(EPopUp::Leaderboard));
  // The rankings were opened on top of the options, so closing them has to leave the options open.
  EXPECT_TRUE(popUps().IsOpen(EPopUp::Option_main));
}

// The state dump's "services": the sign-in, and the cloud save's last answer.
TEST_F(CloudOptionsTest, TheStateDumpShowsTheSignInAndTheCloudsLastAnswer) {
  engine().settings().SetBool("gameServices.signedOutAtStart", true);
  BootReturningPlayer();
  // Takes a fresh dump on each call, so a value read earlier does not change with the game; `dump`
  // has to be assigned anew after each request.
  auto services = [this] { return nlohmann::json::parse(app::DumpState(engine()))["services"]; };
  nlohmann::json dump = services();
  EXPECT_EQ(dump["signedIn"], false);
  EXPECT_TRUE(dump["cloud"]["last"].is_null()) << "nothing asked yet";
  EXPECT_EQ(dump["cloud"]["busy"], false);

  OpenOptions();
  Cloud("Save");  // signed out: the tap signs in
  TapButton("Yes");
  EXPECT_EQ(services()["signedIn"], true);
  struct Case {
    const char* button;
    const char* failing;  // a setting that makes the service fail, or none
    const char* request;
    const char* status;
  };
  // The successful save comes first and the two failures after it, so the sync time checked at the
  // end has to outlast failed requests.
  const Case cases[] = {{"Save", nullptr, "save", "Complete"},
                        {"Load", "gameServices.savedGames.failRead", "load", "Error"},
                        {"Save", "network.offline", "save", "Error"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    if (c.failing) engine().settings().SetBool(c.failing, true);
    Cloud(c.button);
    // Taken while the setting is still on; the setting is then cleared before the checks, so the
    // next case starts without it.
    dump = services();
    if (c.failing) engine().settings().SetBool(c.failing, false);
    // The pairs build an object, and plain json compares objects by their members, so the order in
    // which the dump writes them does not matter.
    EXPECT_EQ(dump["cloud"]["last"], nlohmann::json({{"request", c.request}, {"status", c.status}}));
    EXPECT_EQ(dump["cloud"]["busy"], false);
    TapButton("Yes");
  }
  EXPECT_EQ(services()["cloud"]["lastSync"], AndroidSaveSystem::LastSyncTime());
  EXPECT_GT(AndroidSaveSystem::LastSyncTime(), 0) << "the save that came through";
}

}  // namespace
