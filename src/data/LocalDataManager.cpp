/*
 * Moves record texts into the preference store and decides when they reach the disk. Writes and
 * deletions only set isChanged; the end-of-frame hook first runs a due game save, then flushes in
 * the background if anything changed. Pausing and quitting take the same two steps at once, with a
 * blocking flush.
 */
#include "data/LocalDataManager.h"

#include "engine/Engine.h"

namespace {

engine::PreferenceStore& Store() {
  return engine::Engine::Get().prefs();
}

}  // namespace

LocalDataManager::~LocalDataManager() {
  // The hook captures this object, so it must not outlive it.
  if (endOfFrameHook_ && engine::Engine::Exists()) engine::Engine::Get().RemoveEndOfFrameHook(endOfFrameHook_);
}

void LocalDataManager::Init() {
  endOfFrameHook_ = engine::Engine::Get().AddEndOfFrameHook([this] { EndOfFrame(); });
}

std::string LocalDataManager::KeyName(Key _eKey) {
  return std::string(EnumName(_eKey));
}

std::string LocalDataManager::SaveData_Get(Key _eKey) const {
  return Store().GetString(KeyName(_eKey)).value_or(std::string());
}

void LocalDataManager::SaveData_Set(Key _eKey, std::string_view _data) {
  if (_data.empty()) {
    // A deletion is a change too: without the flush the disk would keep the old
    // value beside newer values of other keys.
    if (Store().HasKey(KeyName(_eKey))) {
      Store().DeleteKey(KeyName(_eKey));
      isChanged = true;
    }
    return;
  }
  StoreText(_eKey, _data);
}

void LocalDataManager::StoreText(Key _eKey, std::string_view text) {
  Store().SetString(EnumName(_eKey), text);
  isChanged = true;
}

void LocalDataManager::KeepAside(Key _eKey, const std::string& text) const {
  Store().KeepAside(KeyName(_eKey), text);
}

void LocalDataManager::DeleteAll(bool) {
  for (const auto& entry : EnumEntries<Key>()) Store().DeleteKey(std::string(entry.name));
  isChanged = true;
}

void LocalDataManager::DeleteKey(std::span<const Key> Keys) {
  if (Keys.empty()) return;
  for (Key key : Keys) Store().DeleteKey(KeyName(key));
  isChanged = true;
}

double LocalDataManager::Now() const {
  return engine::Engine::Get().time().realtimeSinceStartup();
}

void LocalDataManager::NoteHandProgress() {
  // Only the first unsaved change sets the clock; later ones do not push the save back.
  if (unsavedChanges_++ == 0) firstUnsavedAt_ = Now();
}

bool LocalDataManager::IsSaveDue() const {
  // The third change makes the save due at once; one or two wait until three seconds after the
  // first.
  if (saveRequested_ || unsavedChanges_ >= kHandSaveChanges) return true;
  return unsavedChanges_ > 0 && Now() - firstUnsavedAt_ >= kHandSaveSeconds;
}

void LocalDataManager::EndOfFrame() {
  // While the game disallows saving, the request and the counters stay, so the next frame tries
  // again.
  if (IsSaveDue() && (!hooks_.SaveAllowed || hooks_.SaveAllowed())) {
    saveRequested_ = false;
    unsavedChanges_ = 0;
    if (hooks_.PauseSave) hooks_.PauseSave();
  }
  // Tested after the save, so that what PauseSave wrote goes out in this same frame.
  if (!isChanged) return;
  // The fsync takes milliseconds: the store's writer thread writes this frame's image.
  Store().FlushInBackground(true);
  isChanged = false;
}

void LocalDataManager::PauseSaveAndFlush() {
  // SaveAllowed is not asked here; pending requests are cleared because this save covers them.
  saveRequested_ = false;
  unsavedChanges_ = 0;
  if (hooks_.PauseSave) hooks_.PauseSave();
  Store().Flush(true);
  isChanged = false;
}

void LocalDataManager::OnPause(bool pause) {
  if (pause) {
    PauseSaveAndFlush();
  } else if (hooks_.Resume) {
    hooks_.Resume();
  }
}

void LocalDataManager::OnQuit() {
  // Saves before the base class handles the quit.
  PauseSaveAndFlush();
  MonoSingleton<LocalDataManager>::OnQuit();
}
