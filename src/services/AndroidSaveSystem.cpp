/*
 * Saves and loads one cloud document through chained callbacks of the game services. Both
 * directions open the saved game first; OnSavedGameOpened then uses m_saving to commit or to read.
 * Each accepted request ends in Answer, which frees busy_ before calling back. The sync time in
 * local storage links the two directions: a finished save or an accepted load sets it, and the
 * next save compares the cloud copy with it.
 */
#include "services/AndroidSaveSystem.h"

#include "core/GameDefine.h"
#include "data/DataString.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"

namespace {

using engine::platform::ServiceStatus;
using engine::platform::ServiceStatusName;

void Warn(const std::string& text) {
  GameDefine::Log(EDebugType::Warning, text);
}
void Note(const std::string& text) {
  GameDefine::Log(EDebugType::Normal, text);
}

// Valid UTF-8 (no overlong forms, no surrogates): a document is text.
bool IsUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else {
      // This refuses a continuation byte without a lead, such as 0x80, and lead bytes from 0xF8
      // up.
      return false;
    }
    // A sequence cut off by the end of the text is refused before its bytes are read: with i = 0,
    // extra = 2 and a size of 2, 2 >= 2 holds.
    if (i + static_cast<size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((n & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits. For E2 82 AC, cp starts at 2, becomes 2 * 64 + 2 =
      // 130, then 130 * 64 + 44 = 8364, which is U+20AC.
      cp = (cp << 6) | (n & 0x3F);
    }
    // Indexed by extra, this is the smallest code point that needs that many continuation bytes.
    // C0 80 decodes to 0, which is below 0x80, so it is refused as overlong.
    const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

}  // namespace

bool AndroidSaveSystem::Authenticated() const {
  const auto* services = Services();
  return services && services->IsAuthenticated();
}

int64_t AndroidSaveSystem::GetJSONTime() const {
  return userData.GetJSONTime();
}

// Missing or unreadable text gives 0, so on a device that has never synced, any cloud copy with a
// positive save time counts as newer.
int64_t AndroidSaveSystem::LastSyncTime() {
  if (!LocalDataManager::IsValid()) return 0;
  const std::string text = LocalDataManager::instance().SaveData_Get(LocalDataManager::Key::CloudSync);
  if (text.empty()) return 0;
  return GameDefine::StringToData<int64_t>(text).value_or(0);
}

void AndroidSaveSystem::SetLastSyncTime(int64_t ticks) {
  if (LocalDataManager::IsValid())
    LocalDataManager::instance().SaveData_Set(LocalDataManager::Key::CloudSync, GameDefine::DataToString(ticks));
}

// --- save ----------------------------------------------------------------------------------

void AndroidSaveSystem::SaveToCloud(Result callback, bool overwriteNewer) {
  // The refusal calls its own callback directly. Going through Answer would clear busy_ and take
  // the callback of the request under way.
  if (busy_) {
    Warn("Cloud request refused: another one is under way");
    if (callback) callback(CloudStatus::Error);
    return;
  }
  SaveResult = std::move(callback);
  // This also covers missing services, so Services() can be used without a check further down.
  if (!Authenticated()) {
    Note("Not authenticated!");
    m_failed = true;
    AnswerSave(CloudStatus::Error);
    return;
  }
  Note("Saving progress to the cloud... filename: " + m_saveName);
  // Set before the open call, because OnSavedGameOpened depends on it to tell a save from a load.
  m_saving = true;
  busy_ = true;
  Services()->OpenSavedGame(m_saveName, [this, overwriteNewer](ServiceStatus status, const auto& game) {
    OnSavedGameOpened(status, game, overwriteNewer);
  });
}

void AndroidSaveSystem::OnSavedGameOpened(ServiceStatus status, const engine::platform::SavedGameHandle& game,
                                          bool overwriteNewer) {
  if (status != ServiceStatus::Success) {
    Warn(std::string("Error opening game: ") + ServiceStatusName(status));
    m_failed = true;
    if (m_saving)
      AnswerSave(CloudStatus::Error);
    else
      AnswerLoad(CloudStatus::Error);
    return;
  }
  if (!m_saving) {
    Services()->ReadSavedGame(
        game, [this](ServiceStatus s, const std::optional<std::string>& data) { OnSavedGameRead(s, data); });
    return;
  }
  // With a last sync at 5000, a cloud copy from 6000 is left alone, while one from exactly 5000 is
  // this device's own and may be replaced.
  if (!overwriteNewer && game.metadata.saveTime > LastSyncTime()) {
    // Written since this device last saved or loaded: another machine's progress.
    Warn("Cloud copy is newer than this device's last cloud save; not overwritten");
    newerCloudTime_ = game.metadata.saveTime;
    AnswerSave(CloudStatus::NewerInCloud);
    return;
  }
  // A clock set back must not make the new copy look older than the one it replaces.
  const int64_t now = std::max(engine::Engine::Get().localClock().NowTicks(), game.metadata.saveTime + 1);
  // The same time goes into the document and the metadata. CloudToLocal records the document's
  // time and the next save compares the metadata's, so the two must agree. With the clock at 900
  // and a cloud copy from 1000, both get 1001.
  saveString = userData.SaveJSON(now);
  Services()->CommitSavedGame(game, saveString, {now, kDescription},
                              [this](ServiceStatus s, const auto& written) { OnSavedGameWritten(s, written); });
}

void AndroidSaveSystem::OnSavedGameWritten(ServiceStatus status, const engine::platform::SavedGameHandle& game) {
  if (status != ServiceStatus::Success) {
    Warn(std::string("Error saving game: ") + ServiceStatusName(status));
    m_failed = true;
    AnswerSave(CloudStatus::Error);
    return;
  }
  Note("Game " + game.metadata.description + " written");
  // Recorded only after a successful write; a failed one leaves the old time, and the comparison
  // in the next save still holds.
  SetLastSyncTime(game.metadata.saveTime);
  AnswerSave(CloudStatus::Complete);
}

void AndroidSaveSystem::AnswerSave(CloudStatus status) {
  Answer("save", SaveResult, status);
}

// The request ends before its caller hears of it, so the caller may start the next one.
void AndroidSaveSystem::Answer(const char* request, Result& pending, CloudStatus status) {
  busy_ = false;
  lastRequest_ = request;
  lastStatus_ = status;
  // The callback may start a new request that stores its own callback in the same member, so the
  // member is emptied before the call, not after it.
  Result callback = std::move(pending);
  pending = nullptr;
  if (callback) callback(status);
}

// --- load ----------------------------------------------------------------------------------

void AndroidSaveSystem::LoadFromCloud(Result callback) {
  // The refusal comes before ClearLoad, so it leaves the document already read untouched.
  if (busy_) {
    Warn("Cloud request refused: another one is under way");
    if (callback) callback(CloudStatus::Error);
    return;
  }
  // An earlier document must never be offered for this load.
  userData.ClearLoad();
  LoadResult = std::move(callback);
  if (!Authenticated()) {
    Note("Not authenticated!");
    m_failed = true;
    AnswerLoad(CloudStatus::Error);
    return;
  }
  Note("Loading game progress from the cloud.");
  m_saving = false;
  busy_ = true;
  Services()->OpenSavedGame(m_saveName,
                            [this](ServiceStatus status, const auto& game) { OnSavedGameOpened(status, game, false); });
}

void AndroidSaveSystem::OnSavedGameRead(ServiceStatus status, const std::optional<std::string>& data) {
  if (status != ServiceStatus::Success) {
    Warn(std::string("Error reading game: ") + ServiceStatusName(status));
    m_failed = true;
    AnswerLoad(CloudStatus::Error);
    return;
  }
  Note(std::string("SaveGameLoaded, success=") + ServiceStatusName(status));
  // A saved game without data and one with empty text both answer ErrorNoData, but only the first
  // also sets m_failed.
  if (!data) {
    Note("No data saved to the cloud yet...");
    m_failed = m_nodata = true;
    AnswerLoad(CloudStatus::ErrorNoData);
    return;
  }
  Note("Decoding cloud data from bytes.");
  if (!IsUtf8(*data)) {
    Warn("Cloud data is not UTF-8 text; refused");
    m_failed = true;
    AnswerLoad(CloudStatus::Error);
    return;
  }
  Note("Merging with existing game progress.");
  if (data->empty()) {
    Note("Loaded save string doesn't have any content");
    m_nodata = true;
    AnswerLoad(CloudStatus::ErrorNoData);
    return;
  }
  saveString = *data;
  std::string why;
  // Reading only holds the document in userData; local progress changes when CloudToLocal is
  // called after a Complete answer.
  if (!userData.LoadJSON(saveString, &why)) {
    Warn("Cloud document refused: " + why);
    m_failed = true;
    AnswerLoad(CloudStatus::Error);
    return;
  }
  m_loaded = true;
  AnswerLoad(CloudStatus::Complete);
}

void AndroidSaveSystem::AnswerLoad(CloudStatus status) {
  Answer("load", LoadResult, status);
}

// When JSONToLocal fails, the sync time stays as it was, so a later save can still recognise the
// cloud copy as newer.
bool AndroidSaveSystem::CloudToLocal() {
  if (!userData.HasLoad()) return false;
  if (!userData.JSONToLocal()) return false;
  // Accepted: this copy is the one the device's progress now stems from.
  SetLastSyncTime(userData.GetJSONTime());
  return true;
}
