#pragma once
// Interface widgets, laid out in the logical interface space (1280 units high,
// y up, origin at the screen centre). Panels order their widgets by depth.

#include <string>
#include <string_view>

#include "engine/Visual.h"

namespace engine {

struct Touch;

enum class FontKind { Text, Title };  // NanumGothic, NanumSquareRound
enum class TextAlign { Left, Center, Right };

class Widget : public Visual {
 public:
  using Visual::Visual;
  DrawRole drawRole() const override { return DrawRole::Widget; }
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; }
  float width() const { return size_.x; }
  float height() const { return size_.y; }
  // 0..1 within the rectangle; (0.5, 0.5) is the centre.
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 p) { pivot_ = p; }
  int depth() const { return depth_; }
  void SetDepth(int d) { depth_ = d; }

  // A widget with a collider takes touches that land on it.
  bool hasCollider() const { return collider_; }
  void SetCollider(bool on) { collider_ = on; }
  // The collider's rectangle in the widget's local space; defaults to the widget's own.
  void SetColliderSize(Vec2 s) { colliderSize_ = s; }
  Vec2 colliderSize() const { return colliderSize_.x > 0 ? colliderSize_ : size_; }
  bool HitTest(Vec2 uiPoint) const;

  // Local rectangle (pivot applied), in local units.
  virtual Rect localRect() const;

  // Touch routing: the top-most widget with a collider under the finger gets all three.
  virtual void OnTouchPress(const Touch&) {}
  virtual void OnTouchDrag(const Touch&) {}
  // `over` tells whether the finger is still over this widget.
  virtual void OnTouchRelease(const Touch&, bool /*over*/) {}

  // Draw-list hooks; a plain widget draws nothing.
  virtual bool drawsSprite() const { return false; }
  virtual bool drawsText() const { return false; }

 private:
  Vec2 size_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 colliderSize_{0, 0};
  int depth_ = 0;
  bool collider_ = false;
};

// A depth group: panels draw by depth, then their widgets by depth.
class Panel : public Visual {
 public:
  using Visual::Visual;
  DrawRole drawRole() const override { return DrawRole::Panel; }
  int depth() const { return depth_; }
  void SetDepth(int d) { depth_ = d; }

 private:
  int depth_ = 0;
};

enum class SpriteFill { Simple, Sliced, FilledHorizontal, FilledRadial };

class Sprite : public Widget {
 public:
  explicit Sprite(std::string name = "Sprite", std::string sprite = {})
      : Widget(std::move(name)), sprite_(std::move(sprite)) {}
  const std::string& spriteName() const { return sprite_; }
  // Written into the kept name: a new name no longer than an earlier one costs no allocation.
  void SetSpriteName(std::string_view s) { sprite_.assign(s); }
  void ReserveSpriteName(size_t bytes) { sprite_.reserve(bytes); }
  SpriteFill fill() const { return fill_; }
  void SetFill(SpriteFill f) { fill_ = f; }
  // 0..1, for the filled kinds.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f) { fillAmount_ = Clamp01(f); }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool drawsSprite() const override { return !sprite_.empty(); }

 private:
  std::string sprite_;
  SpriteFill fill_ = SpriteFill::Simple;
  float fillAmount_ = 1;
  bool flipX_ = false;
};

class Label : public Widget {
 public:
  explicit Label(std::string name = "Label") : Widget(std::move(name)) {}
  const std::string& text() const { return text_; }
  // Written into the kept text: a text no longer than an earlier one costs no allocation.
  void SetText(std::string_view t);
  // Room for a text of `bytes` from the start.
  void ReserveText(size_t bytes) { text_.reserve(bytes); }
  FontKind font() const { return font_; }
  void SetFont(FontKind f);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float s);
  TextAlign align() const { return align_; }
  void SetAlign(TextAlign a) { align_ = a; }
  // 0 means one line of any width.
  float wrapWidth() const { return wrapWidth_; }
  void SetWrapWidth(float w);
  // Only the first `bytes` of the text show, the rest keeping its place (a line
  // printed letter by letter is rendered once). The hidden part is found by the
  // text's own '\n' lines: a text to reveal breaks its lines itself (wrap width 0).
  // npos (the default) shows it all; a new text keeps the reveal.
  size_t reveal() const { return reveal_; }
  void SetReveal(size_t bytes) { reveal_ = bytes; }
  // A soft outline that keeps text readable on busy backgrounds; alpha 0 is none.
  Color outline() const { return outline_; }
  void SetOutline(Color c) { outline_ = c; }
  // The measured size of the text at its font size, in interface units.
  Vec2 printedSize() const;
  // A label is as large as its text.
  Rect localRect() const override;
  bool drawsText() const override { return !text_.empty(); }

 private:
  std::string text_;
  FontKind font_ = FontKind::Text;
  float fontSize_ = 28;
  float wrapWidth_ = 0;
  TextAlign align_ = TextAlign::Center;
  Color outline_ = Color::Clear();
  size_t reveal_ = std::string::npos;
  mutable Vec2 measured_{0, 0};
  mutable bool measureDirty_ = true;
};

class ProgressBar : public Widget {
 public:
  explicit ProgressBar(std::string name = "ProgressBar");
  float value() const { return value_; }
  void SetValue(float v);
  Sprite* background() const { return background_; }
  Sprite* foreground() const { return foreground_; }
  void SetSprites(const std::string& back, const std::string& front);
  void Awake() override;

 private:
  float value_ = 0;
  Sprite* background_ = nullptr;
  Sprite* foreground_ = nullptr;
};

}  // namespace engine
