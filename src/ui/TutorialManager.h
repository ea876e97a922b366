#pragma once
// TutorialManager: the priest's six tutorial scenes and the priest's lines
// after each development step. Progress is the player's tutorial step alone:
// each scene raises it when it ends and stores it, so a scene interrupted
// before that runs again from its beginning the next time its trigger comes.
//
//   step 0  the first scene: rescue the cat, meet the priest, the guide, the tutorial hand
//   step 2  the skill scene, on the tutorial hand            -> 3
//   step 3  the building scene, when the develop button fills -> 4 (the hand stays on the button)
//   step 4  the portal scene, when the portal's balloon is in -> 5
//   step 5  the cat scene, with the portal's first newcomer   -> 6, then the menu scene -> 7

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

class NaviCat;
class NormalCat;
class TouchObserver;
class TutorialCat;
class TutorialPointer;
class UISubtitle;
enum class EPriestImg : int32_t;

namespace engine {
class Collider;
}

class TutorialManager : public engine::SceneObject {
 public:
  static constexpr int kFirstSkillItems = 5;
  // The tutorial cat, then the pointers: dragging the cat, the develop button, a cat's heart, the extend button.
  static constexpr const char* kPrefabFolder = "Prefabs/Tutorial";
  static constexpr std::array<const char*, 5> prefabs = {"TutorialCat", "DragPointer", "DevelopPointer", "HeartPointer",
                                                         "ExtendPointer"};

  TutorialManager() : engine::SceneObject("TutorialManager") {}

  engine::Vec3 startPos;  // where the tutorial cat swims; found in the first region's water
  TouchObserver* touch = nullptr;
  std::vector<engine::Vec3> CamPos;  // the first scene's opening view
  std::string Catfilter;
  std::vector<engine::Collider*> Cats;  // reused by every ray cast
  engine::Vec2 lastScreenPos;
  NaviCat* touchCat = nullptr;
  TutorialCat* tutorialCat = nullptr;  // while the first scene holds it
  TutorialPointer* pointer = nullptr;  // the hand shown now, if any

  void OnEnable() override;

  engine::Routine ProcessTutorial_First();
  engine::Routine ProcessTutorial_Skill();
  engine::Routine ProcessTutorial_Building();
  engine::Routine ProcessTutorial_Potal();
  engine::Routine ProcessTutorial_Cat(NormalCat* _cat);
  engine::Routine ProcessTutorial_Menu();
  // The priest's lines of a development step that has just become the land step.
  engine::Routine ProcessCheckSubtitle(int _gameStep);

  // The island's touches come to OnTouchEvent (no panning, zooming or objects meanwhile).
  void SetTouchEvent();
  void OnTouchEvent(ETouchState _eState);

  // A scene or the priest's lines of a step are under way: what would open
  // over them (the day's gift) waits for their end.
  bool InScene() const { return scenes_ > 0; }

  // A pointing hand from one of the prefabs under `_parent`; removes the one shown before.
  TutorialPointer* ShowPointer(int _prefab, engine::SceneObject* _parent);
  void RemovePointer();

 private:
  // Counts its routine as a running scene until End() or the routine's frame
  // goes, so a scene stopped half-way (a reload) ends as well.
  class SceneMark {
   public:
    explicit SceneMark(TutorialManager* tutorial) : tutorial_(tutorial) { ++tutorial->scenes_; }
    ~SceneMark() { End(); }
    SceneMark(const SceneMark&) = delete;
    SceneMark& operator=(const SceneMark&) = delete;
    void End() {
      if (TutorialManager* t = tutorial_.Get()) --t->scenes_;
      tutorial_.Reset();
    }

   private:
    engine::Handle<TutorialManager> tutorial_;
  };
  int scenes_ = 0;

  UISubtitle* Subtitle() const;
  // ReadyToPlay, ChangeImg, ImgTweenPlay.
  void StartBox(EPriestImg _img);
  // Prints the localised text of a key and waits for the player's taps.
  engine::Routine Line(std::string_view _key);
  void SetStep(int _step);
  engine::Vec3 FindStartPos() const;
  void UpdateDragPointer();
  // Lets go of the tutorial cat everywhere a finger could hold it, then destroys it.
  void RemoveTutorialCat();
};
