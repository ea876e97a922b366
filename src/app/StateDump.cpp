/*
 * Collects the state of the running game into one JSON object and writes it to a path. DumpState
 * asks a helper for each larger area (table, player, island, cats, portal and so on) and adds the
 * smaller entries itself. The helpers read the live managers directly and take no lock, so a dump
 * belongs at a moment when nothing else is changing them. Much of the game may not exist yet, so
 * the optional parts are tested first and show up as null, as empty values or as a missing key.
 * WriteStateDump turns the result into text and passes it to WriteWholeFile, which picks the way
 * of writing.
 */
#include "app/StateDump.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>

#include "characters/CharacterManager.h"
#include "characters/Priest.h"
#include "characters/TutorialCat.h"
#include "core/EnumNames.h"
#include "engine/platform/AtomicFile.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "island/Altar.h"
#include "island/InputManager.h"
#include "island/MapManager.h"
#include "island/NaviLand.h"
#include "island/NaviNode.h"
#include "island/NaviObject.h"
#include "island/NaviRegion.h"
#include "island/NaviSit.h"
#include "island/Potal.h"
#include "island/PresentBalloon.h"
#include "island/PresentBox.h"
#include "island/UIDevelop.h"
#include "island/WorldCamera.h"
#include "services/AdvertisementManager.h"
#include "services/LocalNotification.h"
#include "table/Card.h"
#include "table/CardBag.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "ui/PopUp.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpShop.h"
#include "ui/TutorialManager.h"
#include "ui/TutorialPointer.h"
#include "ui/UIGameClear.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"
#include "ui/UISubtitle.h"
#include "ui/UITimeTopMenu.h"

namespace app {

namespace {

using nlohmann::json;

// Keeps the order of the vector. Starting from json::array() makes an empty pile come out as []
// rather than null.
json CardList(const std::vector<Card*>& cards) {
  json list = json::array();
  for (const Card* c : cards) {
    const engine::Vec3 p = c->position();
    // The JSON library reads a braced list of pairs that each begin with a string as an object, so
    // this adds one object per card. EnumName's result is copied into a std::string to be stored
    // as a JSON string.
    list.push_back({{"card", std::string(EnumName(c->GetCardNum()))}, {"open", c->IsOpen()}, {"x", p.x}, {"y", p.y}});
  }
  return list;
}

json Table(const CardManager& table) {
  json piles = json::object();
  // The cast relies on the EField values for the piles running from 0 to kFieldCount - 1 without
  // gaps. The library's default object sorts its keys, so the piles are written in name order, not
  // in enum order; readers should look them up by name.
  for (int f = 0; f < CardManager::kFieldCount; ++f) {
    const EField field = static_cast<EField>(f);
    piles[std::string(EnumName(field))] = CardList(table.GetCardList(field));
  }
  // Without a BagDeck the count is 0 and both stock and waste are empty lists, so the keys are
  // present either way.
  return {{"drag", table.IsCardDrag()},
          {"cardPoint", table.GetCardPoint()},
          {"openCount", table.BagDeck ? table.BagDeck->OpenCount : 0},
          {"autoButton", table.IsAutoCompleteShowing()},
          {"piles", piles},
          {"stock", table.BagDeck ? CardList(table.BagDeck->remain) : json::array()},
          {"waste", table.BagDeck ? CardList(table.BagDeck->open) : json::array()}};
}

// write may take only part of the data, so the loop drops what was accepted and goes on: of 10
// bytes with 4 written, the next call gets the remaining 6. A call interrupted by a signal before
// writing anything is simply repeated.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too; otherwise a descriptor that accepts nothing would keep the loop
    // running forever.
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A regular file is replaced at once, so a full disk or a crash keeps the old
// dump rather than leaving half of a new one; a device or a pipe is written as
// it stands. Answers the error, or "".
std::string WriteWholeFile(const std::string& path, std::string_view data) {
  struct stat st {};
  // stat follows symbolic links, so a link to a device counts as the device. When stat fails, as
  // for a path that does not exist yet, the file is treated as regular and the atomic write has to
  // create it.
  const bool special = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
  if (!special) {
    std::string error;
    return engine::platform::WriteFileAtomically(path, data, error) ? std::string() : error;
  }
  // There is no O_CREAT because this branch is reached only when stat has just found the path.
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  const bool ok = WriteAll(fd, data);
  // Saved before close, which may overwrite errno.
  const int writeErrno = errno;
  // close stands first in the condition, so the descriptor is closed even after a failed write.
  // The write error wins; close's own errno is reported only when all the data went out.
  if (::close(fd) != 0 || !ok) return std::strerror(ok ? errno : writeErrno);
  return {};
}

// The game services as the options' buttons meet them: the sign-in and the cloud save.
json Services(GameManager& game) {
  const GameLoginSystem* login = game.LoginSystem.get();
  // A null pointer converts to JSON null, so the dump then holds "services": null.
  if (!login) return nullptr;
  const AndroidSaveSystem& cloud = login->cloud;
  const std::string request = cloud.LastRequest();
  // Stays null until a request has been recorded, so the status is never shown without the request
  // it belongs to.
  json last = nullptr;
  if (!request.empty()) last = {{"request", request}, {"status", std::string(EnumName(cloud.LastStatus()))}};
  return {{"signedIn", login->Authenticated()},
          {"cloud", {{"busy", cloud.IsBusy()}, {"last", last}, {"lastSync", AndroidSaveSystem::LastSyncTime()}}}};
}

json Player(PlayerData& p) {
  json currency = json::object();
  // The currencies are listed by hand; a new ECurrency value appears in the dump only once it is
  // added here.
  for (ECurrency c : {ECurrency::Fish, ECurrency::Heart, ECurrency::Skill_Revert, ECurrency::Skill_BottomDeal,
                      ECurrency::Skill_Shuffle})
    currency[std::string(EnumName(c))] = p.GetCurrency(c);
  return {{"TutorialStep", p.TutorialStep()},
          {"Wins", p.Wins()},
          {"ThreeCard", p.ThreeCard()},
          {"Language", std::string(EnumName(p.Language()))},
          {"CardFront", std::string(EnumName(p.CardFront()))},
          {"CardBack", std::string(EnumName(p.CardBack()))},
          {"CardTablo", std::string(EnumName(p.CardTablo()))},
          {"landStep", p.CurrentLandStep()},
          {"currency", currency}};
}

json Island(GameManager& game) {
  // Stays an empty object when there is no WorldCam.
  json camera = json::object();
  if (game.WorldCam) {
    const engine::Vec3 p = game.WorldCam->Position();
    camera = {{"x", p.x}, {"y", p.y}, {"size", game.WorldCam->Size()}, {"mini", game.WorldCam->Mini}};
  }
  size_t regions = 0, nodes = 0, objects = 0;
  if (game.MapMgr && game.MapMgr->land) {
    // Only open regions are walked, so an open object inside a closed region is not counted.
    // Without a land all three counts stay 0, and "loaded" tells that case from a land with
    // nothing open.
    for (NaviRegion* r : game.MapMgr->OpenRegionList()) {
      ++regions;
      nodes += r->GetOpenNodeList(true).size();
      for (NaviObject* o : r->Objects) objects += o->IsOpen() ? 1 : 0;
    }
  }
  json island = {{"landStep", game.playerData.CurrentLandStep()},
                 {"loaded", game.MapMgr && game.MapMgr->land},
                 {"camera", camera},
                 {"open", {{"regions", regions}, {"nodes", nodes}, {"objects", objects}}}};
  // gauge, altar, presentBox and balloon are added only when their objects exist, so a reader must
  // expect these keys to be missing.
  if (UIManager::IsValid() && UIManager::instance().Develop) {
    const UIDevelop& d = *UIManager::instance().Develop;
    island["gauge"] = {{"shown", d.IsShown()},
                       {"value", d.GaugeValue()},
                       {"label", d.LabelText()},
                       {"clickable", d.IsClickable()},
                       {"developing", d.IsDeveloping()}};
  }
  if (game.MapMgr && game.MapMgr->land && game.MapMgr->land->altar) {
    const Altar& altar = *game.MapMgr->land->altar;
    // The level is worked out from the fish the player holds at this moment.
    island["altar"] = {{"level", altar.LevelFor(game.playerData.GetCurrency(ECurrency::Fish))},
                       {"offerings", altar.offeringList.size()},
                       {"raining", altar.IsRaining()}};
  }
  if (game.MapMgr && game.MapMgr->presentBox) {
    const PresentBox& box = *game.MapMgr->presentBox;
    const PresentBalloon& b = *box.balloon;
    island["presentBox"] = {{"usable", box.IsUsable()}, {"slot", box.Time}, {"force", box.ForceMode}};
    island["balloon"] = {
        {"active", b.IsActive()}, {"landed", b.IsLanded()}, {"x", b.position().x}, {"y", b.position().y}};
  }
  return island;
}

// The island's cats: where each belongs in the graph, what it does, whether it sits or is held.
json Cats(GameManager& game) {
  json cats = json::array();
  if (!game.CharMgr) return cats;
  // Fetched once for all cats. Without a land the list is empty, so each cat gets a null node and
  // is not seated.
  std::vector<NaviNode*> nodes;
  if (game.MapMgr && game.MapMgr->land) nodes = game.MapMgr->land->AllNodes();
  for (NormalCat* cat : game.CharMgr->normalPool) {
    // The pool also holds cats that are not in use; they are left out.
    if (!cat->Active()) continue;
    json node = nullptr;
    bool seated = false;
    for (NaviNode* n : nodes) {
      // A cat found in no node keeps null; if several nodes listed it, the last one in the list
      // would be named.
      if (std::find(n->cats.begin(), n->cats.end(), cat) != n->cats.end()) node = n->name();
      // Seats are searched under every node, not just the cat's own, and one match is enough:
      // seated stays true once set. A cat can therefore be seated while its node is null.
      for (NaviObject* o : n->Objects)
        for (NaviSit* seat : o->Seats) seated = seated || seat->cat == cat;
    }
    const engine::Vec3 p = cat->position();
    cats.push_back({{"id", cat->GetID()},
                    {"node", node},
                    {"action", std::string(EnumName(cat->state))},
                    {"pose", std::string(EnumName(cat->eAnim))},
                    {"seated", seated},
                    {"carried", cat->state == EState::Touching},
                    {"heart", cat->HasHeart()},
                    {"x", p.x},
                    {"y", p.y}});
  }
  return cats;
}

json Portal(GameManager& game) {
  const Potal* potal = game.LandPotal;
  // With no LandPotal the whole entry is null. The priest key is added only when there is a
  // priest, so a reader has to test for both.
  if (!potal) return nullptr;
  json out = {{"doing", potal->doing},
              {"requested", potal->ForceMode},
              {"visits", potal->visits},
              {"lastDeparted", potal->lastDeparted},
              {"lastArrived", potal->lastArrived},
              {"balloon", potal->balloon && potal->balloon->activeSelf()}};
  if (game.CharMgr && game.CharMgr->priest) {
    const Priest& priest = *game.CharMgr->priest;
    out["priest"] = {{"shown", priest.activeSelf()}, {"anim", priest.anim}};
  }
  return out;
}

// The scheduled reminders (id and due time as a local tick count) and those shown in this run.
json Reminders() {
  json pending = json::array(), shown = json::array();
  // IsValid comes first so that instance() is not called without a LocalNotification. Without it
  // or its manager, both lists are written empty.
  if (LocalNotification::IsValid() && LocalNotification::instance().manager) {
    const engine::platform::NotificationService& service = *LocalNotification::instance().manager;
    for (const auto& p : service.pending())
      pending.push_back({{"id", p.notification.id}, {"due", p.notification.deliveryTicks}});
    for (int id : service.shown()) shown.push_back(id);
  }
  return {{"pending", pending}, {"shown", shown}};
}

// The subtitle box, the hand shown and the first scene's cat.
json Tutorial(GameManager& game) {
  // The three keys are present in every dump and stay null until something fills them, so a reader
  // can tell "nothing shown" without testing for a key.
  json out = {{"subtitle", nullptr}, {"pointer", nullptr}, {"cat", nullptr}};
  if (UIManager::IsValid() && UIManager::instance().Subtitle) {
    const UISubtitle& box = *UIManager::instance().Subtitle;
    // The text of a hidden box is not reported; subtitle stays null.
    if (box.IsShown())
      out["subtitle"] = {
          {"text", box.ShownText()}, {"complete", box.IsLineComplete()}, {"img", std::string(EnumName(box.Img()))}};
  }
  const TutorialManager* tutorial = game.TutorialMgr;
  if (tutorial && tutorial->pointer) out["pointer"] = tutorial->pointer->name();
  // Runs after the TutorialManager's pointer and overwrites it, so if both exist the one of
  // Develop is named.
  if (UIManager::IsValid() && UIManager::instance().Develop && UIManager::instance().Develop->pointer)
    out["pointer"] = UIManager::instance().Develop->pointer->name();
  if (tutorial && tutorial->tutorialCat) {
    const TutorialCat& cat = *tutorial->tutorialCat;
    out["cat"] = {{"x", cat.position().x},
                  {"y", cat.position().y},
                  {"action", std::string(EnumName(cat.state))},
                  {"dragComplete", cat.IsDragComplete()},
                  {"done", cat.IsDone()}};
  }
  return out;
}

}  // namespace

// The order of the steps below does not show in the output, because the library sorts the keys of
// an object.
std::string DumpState(engine::Engine& engine) {
  json dump = {{"frame", engine.time().frameCount()}};
  // A null ui carries through to a null play, so the later tests cover a missing UIManager as well
  // as a missing GamePlay.
  UIManager* ui = UIManager::IsValid() ? &UIManager::instance() : nullptr;
  UIGamePlay* play = ui ? ui->GamePlay : nullptr;
  // Without a GamePlay the step reads as Initialize, the same as a game that is really in that
  // step.
  dump["step"] = std::string(EnumName(play ? play->step : EGameStep::Initialize));
  json popups = json::array();
  if (ui && ui->PopUpMgr)
    for (const PopUp* p : ui->PopUpMgr->pool)
      if (p->Active()) {
        json entry = {{"kind", std::string(EnumName(p->type))}, {"depth", p->Depth()}};
        // Only a PopUpShop has a selected tab; for other kinds the cast gives null and the entry
        // has no tab key.
        if (const auto* shop = dynamic_cast<const PopUpShop*>(p)) entry["tab"] = std::string(EnumName(shop->selected));
        popups.push_back(entry);
      }
  dump["popups"] = popups;
  // Fetched without an IsValid test, unlike the other singletons here, so a dump may only be asked
  // for once the GameManager exists.
  GameManager& game = GameManager::instance();
  if (game.CardMgr) dump["table"] = Table(*game.CardMgr);
  dump["player"] = Player(game.playerData);
  const LocalCardData& hand = game.playerData.GetPlayCardData();
  dump["hand"] = {{"time", hand.time}, {"point", hand.point}};
  // timer and clear, like table above, are left out when their objects do not exist.
  if (play && play->time) dump["timer"] = {{"start", play->time->start}, {"hold", play->time->hold}};
  if (play && play->gameClear)
    dump["clear"] = {{"shown", play->gameClear->activeSelf()},
                     {"headline", play->gameClear->headline ? play->gameClear->headline->text() : ""},
                     {"basicPoint", play->gameClear->basicPoint},
                     {"fish_point", play->gameClear->fish_point},
                     {"heart_point", play->gameClear->heart_point},
                     {"adWatched", play->gameClear->adWatched}};
  dump["island"] = Island(game);
  dump["cats"] = Cats(game);
  dump["portal"] = Portal(game);
  dump["tutorial"] = Tutorial(game);
  // A missing AdvertisementManager counts as not busy; the && keeps instance() from being called
  // then.
  dump["ad"] = {{"busy", AdvertisementManager::IsValid() && AdvertisementManager::instance().IsADShow()}};
  dump["reminders"] = Reminders();
  dump["services"] = Services(game);
  dump["load"] = game.load;
  // The argument asks for line breaks and one space of indent per level. The library throws on a
  // string that is not valid UTF-8, so names and label texts put into the dump must be UTF-8.
  return dump.dump(1);
}

bool WriteStateDump(engine::Engine& engine, const std::string& path) {
  // The complete text exists before the file is touched, so an exception while building the dump
  // leaves an earlier file as it was. The added newline ends the last line.
  const std::string error = WriteWholeFile(path, DumpState(engine) + '\n');
  if (!error.empty()) {
    engine::Log::Errorf("State dump: cannot write {}: {}", path, error);
    return false;
  }
  return true;
}

}  // namespace app
