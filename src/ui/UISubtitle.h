#pragma once
// UISubtitle: the priest's subtitle box at the foot of the screen. The
// priest's picture slides in beside it, a line is printed one UTF-16 unit at a
// time, a tap shows the whole line at once and a second tap goes on. While
// the box is shown it covers the screen, so nothing under it takes a touch.
// A line is broken into the box's width and rendered once; printing reveals
// more of it each step, so a printing frame makes no new text.

#include <string>
#include <string_view>

#include "core/GameEnums.h"
#include "data/DataBase_Step.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine {
class Label;
class Panel;
class Sprite;
class TemplateRegistry;
class TweenPosition;
}  // namespace engine
class UIBasicButton;
class UILabelFixedSize;

class UISubtitle : public engine::SceneObject {
 public:
  static constexpr float WaitChar = 0.01f;
  static constexpr float kLineWidth = 524;  // interface units a printed line may take
  static constexpr int kImgCount = 5;

  explicit UISubtitle(std::string name = "UISubtitle") : engine::SceneObject(std::move(name)) {}

  // The priest's pictures by EPriestImg.
  const char* Imgs[kImgCount] = {"priest_face_normal", "priest_face_happy", "priest_face_sad", "priest_face_fright",
                                 "priest_face_think"};
  engine::Panel* box = nullptr;      // everything the box shows
  UIBasicButton* catcher = nullptr;  // the whole screen while the box is up; scripts name it "Subtitle"
  engine::Sprite* priestTexture = nullptr;
  engine::TweenPosition* PriestTween = nullptr;
  UILabelFixedSize* text = nullptr;
  engine::SceneObject* NextObj = nullptr;
  engine::Sprite* skillIcon = nullptr;
  bool m_bClick = false;

  // Makes the box's widgets (once); the box starts hidden.
  void Build();
  // Picture hidden at the start of its slide, no text, no skill icon, box shown.
  void ReadyToPlay();
  void ChangeImg(EPriestImg to);
  // The catcher covers a screen of `size` interface units (in the box's own
  // units), with a margin: no larger, since every pixel of it is blended.
  void FitCatcher(engine::Vec2 size);
  // The cat voice, then the picture slides in.
  void ImgTweenPlay();
  // Prints one line and waits until the player has tapped through it. The line is kept before the
  // routine's first wait (a routine takes its first step when it is started).
  engine::Routine PrientText(std::string_view _strContents);
  void SetSkillIcon(ECardSkill _skill);
  void EndSkillIcon();
  void OnClick();
  // Picture and box hidden.
  void End();

  bool IsShown() const;
  // The text shown now (part of a line while it prints).
  std::string ShownText() const;
  bool IsLineComplete() const;
  EPriestImg Img() const { return img_; }

  // The first `_units` UTF-16 units of a UTF-8 text, as UTF-8; a unit that
  // opens a surrogate pair waits for its partner.
  static std::string FirstUnits(std::string_view _utf8, size_t _units);
  // The same, as the number of its bytes.
  static size_t FirstUnitsSize(std::string_view _utf8, size_t _units);
  static size_t Utf16Length(std::string_view _utf8);

 private:
  static constexpr size_t kLineRoom = 512;  // bytes; a longer line only grows the buffers once
  static constexpr size_t kMaxBreaks = 16;  // breaks inside words; a line has far fewer

  // Breaks the line into the box's width and shows none of it.
  void LayOut(std::string_view _line);
  // Shows the line's first `_bytes` (npos: all of it).
  void Reveal(size_t _bytes);

  EPriestImg img_ = EPriestImg::normal;
  std::string line_;     // the line being printed, as given
  std::string printed_;  // the same broken into lines: a space at a break became '\n', a word too long got one
  size_t inserted_[kMaxBreaks] = {};  // where in line_ a word too long was broken
  size_t insertedCount_ = 0;
  size_t shown_ = 0;  // bytes of line_ shown
};

// The priest's subtitle box under the interface root, as the UI manager holds it.
UISubtitle* BuildSubtitle(engine::SceneObject& _uiRoot);
