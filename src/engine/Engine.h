#pragma once
// The engine: the scene tree, the frame, and the services every object reaches
// (clock, random source, local wall clock, input, cameras, colliders,
// templates, preference store, localisation, settings, backends).
//
// One frame, in this order: advance the clock; deliver input; Update of active
// objects (Start first); resume routines whose wait is over; deferred
// destruction; end-of-frame hooks; draw.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/DrawList.h"
#include "engine/Input.h"
#include "engine/LocalClock.h"
#include "engine/Localization.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/TemplateRegistry.h"
#include "engine/Time.h"

namespace engine {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; there is one at a time.
  static Engine& Get();
  static bool Exists();

  // --- the frame ---------------------------------------------------------------
  void Step(double realDt);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // The app's pause (window minimised, focus lost) and quit: every object hears them.
  void NotifyPause(bool paused);
  void NotifyQuit();
  bool paused() const { return paused_; }

  using Hook = std::function<void()>;
  int AddEndOfFrameHook(Hook hook);
  void RemoveEndOfFrameHook(int id);

  // --- scene ---------------------------------------------------------------------
  SceneObject& root() { return *root_; }
  // Interface objects live under uiRoot (interface units), world objects under worldRoot.
  SceneObject& uiRoot() { return *uiRoot_; }
  SceneObject& worldRoot() { return *worldRoot_; }
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) {
    return root_->FindInChildren<T>(includeInactive);
  }

  // --- services --------------------------------------------------------------------
  Time& time() { return time_; }
  Random& random() { return random_; }
  LocalClock& localClock() { return *localClock_; }
  void SetLocalClock(std::unique_ptr<LocalClock> clock) { localClock_ = std::move(clock); }
  RoutineScheduler& routines() { return routines_; }
  Input& input() { return input_; }
  Physics& physics() { return physics_; }
  OrthoCamera& worldCamera() { return worldCamera_; }
  InterfaceCamera& interfaceCamera() { return interfaceCamera_; }
  TemplateRegistry& templates() { return templates_; }
  PreferenceStore& prefs() { return prefs_; }
  Localization& localization() { return localization_; }
  Settings& settings() { return settings_; }
  const std::string& dataDir() const { return dataDir_; }
  void SetDataDir(std::string dir) { dataDir_ = std::move(dir); }

  // --- backends --------------------------------------------------------------------
  // Null renderer = headless: frames run, nothing is drawn.
  void SetRenderer(RenderBackend* renderer) { renderer_ = renderer; }
  RenderBackend* renderer() const { return renderer_; }
  void SetTextMeasurer(TextMeasurer* m) { textMeasurer_ = m; }
  TextMeasurer& textMeasurer() { return textMeasurer_ ? *textMeasurer_ : approximateMeasurer_; }
  void SetAudio(AudioBackend* audio) { audio_ = audio; }
  AudioBackend& audio() { return audio_ ? *audio_ : nullAudio_; }
  // The window's size in pixels; cameras follow it.
  void SetScreenSize(Vec2 pixels);
  Vec2 screenSize() const { return screenSize_; }
  // The next drawn frame is written to this PNG.
  void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
  const DrawList& lastDrawList() const { return drawList_; }
  void SetClearColor(Color c) { drawList_.clearColor = c; }
  // Builds the draw list without a renderer (tests look at what would be drawn).
  void BuildDrawList();
  // Whether the last frame handed a picture to the renderer: a frame that
  // draws what the screen already shows presents nothing.
  bool presentedLastFrame() const { return presented_; }
  size_t presentedFrames() const { return presentedFrames_; }
  // Nobody touched the game lately and the last frame changed nothing but
  // ambient objects: the app may step it less often.
  bool quiet() const { return quiet_; }
  // The next frame is drawn even if nothing changed (the window was exposed,
  // the renderer lost its textures).
  void RequestRedraw() { drawnList_.Forget(); }
  // Frames per second of ambient changes while nobody touches the game.
  void SetAmbientRate(double fps) { ambientPeriod_ = fps > 0 ? 1 / fps : 0; }
  static constexpr double kAmbientRate = 10;
  // Ambient changes wait this long after the last touch or key.
  static constexpr double kQuietAfterInput = 0.5;
  // The top-most active widget with a collider under an interface point, or null.
  Widget* PickWidget(Vec2 uiPoint);

  // --- object registry (handles) ---------------------------------------------------
  ObjectId Register(SceneObject* object);
  void Unregister(ObjectId id);
  SceneObject* Resolve(ObjectId id) const;
  void QueueDestroy(SceneObject* object);
  size_t objectCount() const { return liveObjects_; }

 private:
  void RunUpdates();
  void CollectUpdates(SceneObject* node);
  void RunDestroys();
  void Draw();
  void CollectWorld(SceneObject* node, bool ambient, uint32_t& order);
  void CollectInterface(SceneObject* node, int panelDepth, bool ambient, uint32_t& order);
  void PickIn(SceneObject* node, int panelDepth, Vec2 ui, uint32_t& order);

  struct RegistrySlot {
    SceneObject* object = nullptr;
    uint32_t generation = 0;
    uint32_t nextFree = UINT32_MAX;
  };
  std::vector<RegistrySlot> registry_;
  uint32_t registryFree_ = UINT32_MAX;
  size_t liveObjects_ = 0;

  Time time_;
  Random random_;
  std::unique_ptr<LocalClock> localClock_;
  RoutineScheduler routines_;
  Input input_;
  Physics physics_;
  OrthoCamera worldCamera_;
  InterfaceCamera interfaceCamera_;
  TemplateRegistry templates_;
  PreferenceStore prefs_;
  Localization localization_;
  Settings settings_;
  std::string dataDir_;

  std::unique_ptr<SceneObject> root_;
  SceneObject* uiRoot_ = nullptr;
  SceneObject* worldRoot_ = nullptr;
  std::vector<SceneObject*> updateList_;
  std::vector<ObjectId> destroyQueue_, destroying_;
  struct HookEntry {
    int id;
    Hook hook;
  };
  std::vector<HookEntry> endOfFrameHooks_;
  int nextHookId_ = 1;

  RenderBackend* renderer_ = nullptr;
  TextMeasurer* textMeasurer_ = nullptr;
  ApproximateTextMeasurer approximateMeasurer_;
  AudioBackend* audio_ = nullptr;
  NullAudioBackend nullAudio_;
  Vec2 screenSize_{540, 960};
  std::string screenshotPath_;
  DrawList drawList_;
  DrawListMemory drawnList_;
  bool presented_ = false;
  bool quiet_ = false;
  double ambientPeriod_ = 1 / kAmbientRate;
  double lastPresent_ = -1e9;
  double lastInput_ = -1e9;
  size_t presentedFrames_ = 0;
  struct SortKey {
    int64_t major;
    int64_t minor;
    uint32_t order;
    uint32_t index;
  };
  std::vector<SortKey> sortKeys_;
  std::vector<DrawCommand> unsorted_;
  Widget* picked_ = nullptr;
  SortKey pickedKey_{};
  bool quitRequested_ = false;
  bool paused_ = false;
};

}  // namespace engine
