/*
 * Holds the geometry, touch test and alpha rules of widgets. Label setters only mark the
 * measurement stale; printedSize measures again when next asked, and localRect builds on it, so
 * HitTest follows a label's text. ProgressBar keeps its own value and copies it, with its size, to
 * two child sprites.
 */
#include "engine/Widget.h"

#include "engine/Engine.h"

namespace engine {

Color Visual::finalColor() const {
  Color c = color_;
  // Ancestors that are not visuals are passed over, not stopped at; 0.5 inside a 0.5 panel gives
  // 0.25.
  for (const SceneObject* p = parent(); p; p = p->parent()) {
    if (auto* v = dynamic_cast<const Visual*>(p)) c.a *= v->color_.a;
  }
  return c;
}

Rect Widget::localRect() const {
  return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

bool Widget::HitTest(Vec2 uiPoint) const {
  const Vec2 local = InverseTransformPoint(uiPoint);
  const Rect r = localRect();
  // The width alone decides whether a custom collider applies. It is centred on the rectangle, not
  // on the pivot.
  const Vec2 c = colliderSize_.x > 0 ? colliderSize_ : Vec2{r.w, r.h};
  const Vec2 center = r.Center();
  return Rect{center.x - c.x / 2, center.y - c.y / 2, c.x, c.y}.Contains(local);
}

// --- Label ---------------------------------------------------------------------

void Label::SetText(std::string_view t) {
  if (t == text_) return;
  text_.assign(t);
  measureDirty_ = true;
}

void Label::SetFont(FontKind f) {
  if (f == font_) return;
  font_ = f;
  measureDirty_ = true;
}

void Label::SetFontSize(float s) {
  if (s == fontSize_) return;
  fontSize_ = s;
  measureDirty_ = true;
}

void Label::SetWrapWidth(float w) {
  if (w == wrapWidth_) return;
  wrapWidth_ = w;
  measureDirty_ = true;
}

Vec2 Label::printedSize() const {
  if (measureDirty_) {
    measured_ =
        text_.empty() ? Vec2{0, fontSize_} : engine().textMeasurer().Measure(font_, fontSize_, text_, wrapWidth_);
    measureDirty_ = false;
  }
  return measured_;
}

Rect Label::localRect() const {
  const Vec2 s = printedSize();
  return {-pivot().x * s.x, -pivot().y * s.y, s.x, s.y};
}

// --- ProgressBar -------------------------------------------------------------------

ProgressBar::ProgressBar(std::string name) : Widget(std::move(name)) {
  background_ = AddChild<Sprite>("Background");
  foreground_ = AddChild<Sprite>("Foreground");
  foreground_->SetFill(SpriteFill::FilledHorizontal);
  foreground_->SetDepth(1);
}

void ProgressBar::Awake() {
  background_->SetSize(size());
  foreground_->SetSize(size());
  foreground_->SetFillAmount(value_);
}

void ProgressBar::SetSprites(const std::string& back, const std::string& front) {
  background_->SetSpriteName(back);
  foreground_->SetSpriteName(front);
}

void ProgressBar::SetValue(float v) {
  value_ = Clamp01(v);
  // Resizing the bar does not reach its children, so each new value copies the size again.
  background_->SetSize(size());
  foreground_->SetSize(size());
  foreground_->SetFillAmount(value_);
}

}  // namespace engine
