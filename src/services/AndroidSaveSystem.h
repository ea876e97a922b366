#pragma once
// AndroidSaveSystem: moves the cloud document (UserDataJSON) to and from the
// saved game "Userdata" of the game services. One request at a time: a
// request made while another is under way is refused (answered Error) and
// the one under way keeps its answer.
//
// The commit stores the save time in the saved game's metadata. A save that
// finds a cloud copy saved after the one this device last wrote or accepted
// (another machine wrote it) does not overwrite it: it answers NewerInCloud
// and the player decides (SaveToCloud again with `overwriteNewer`).

#include <functional>
#include <string>

#include "core/GameEnums.h"
#include "engine/Handle.h"
#include "engine/platform/LocalGameServices.h"
#include "services/UserDataJSON.h"

class AndroidSaveSystem {
 public:
  using Result = std::function<void(CloudStatus)>;
  static constexpr const char* kDescription = "Solitaire Isle progress";

  inline static const std::string m_saveName = "Userdata";

  void SetServices(engine::platform::LocalGameServices* services) { services_ = services; }

  void SaveToCloud(Result callback, bool overwriteNewer = false);
  void LoadFromCloud(Result callback);
  // The save time of the document read (local ticks); 0 (the earliest) without one.
  int64_t GetJSONTime() const;
  // Copies the document read into local storage; false when there is none.
  bool CloudToLocal();
  // The save time of the newer cloud copy a save refused to overwrite.
  int64_t NewerCloudTime() const { return newerCloudTime_; }

  bool Authenticated() const;
  bool IsFailed() const { return m_failed; }
  bool IsLoaded() const { return m_loaded; }
  bool IsNoData() const { return m_nodata; }
  bool IsBusy() const { return busy_; }
  // The last answered request ("save" or "load"; empty before the first) and its answer.
  const char* LastRequest() const { return lastRequest_; }
  CloudStatus LastStatus() const { return lastStatus_; }
  void Clear() { m_failed = m_loaded = m_nodata = false; }

  // The save time of the document this device last wrote or accepted (kept in local storage).
  static int64_t LastSyncTime();

  bool m_failed = false;
  bool m_loaded = false;
  bool m_nodata = false;
  bool m_saving = false;
  std::string saveString;
  UserDataJSON userData;
  Result LoadResult;
  Result SaveResult;

 private:
  engine::platform::LocalGameServices* Services() const { return services_.Get(); }
  void OnSavedGameOpened(engine::platform::ServiceStatus status, const engine::platform::SavedGameHandle& game,
                         bool overwriteNewer);
  void OnSavedGameWritten(engine::platform::ServiceStatus status, const engine::platform::SavedGameHandle& game);
  void OnSavedGameRead(engine::platform::ServiceStatus status, const std::optional<std::string>& data);
  void AnswerSave(CloudStatus status);
  void AnswerLoad(CloudStatus status);
  void Answer(const char* request, Result& pending, CloudStatus status);
  static void SetLastSyncTime(int64_t ticks);

  engine::Handle<engine::platform::LocalGameServices> services_;
  bool busy_ = false;
  int64_t newerCloudTime_ = 0;
  const char* lastRequest_ = "";
  CloudStatus lastStatus_ = CloudStatus::Complete;
};
