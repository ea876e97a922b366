#include "ui/UISubtitle.h"

#include <algorithm>

#include "audiovisual/SoundManager.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/Widget.h"
#include "ui/UIBasicButton.h"
#include "ui/UIDepth.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

// [SECTIONS] text units · building · showing · printing

namespace {

// The box is laid out for the design width; the UI manager scales it on narrower screens.
constexpr engine::Vec2 kFrameSize{600, 250};
constexpr float kFrameY = -640 + 24 + kFrameSize.y / 2;
constexpr engine::Vec2 kPictureSize{210, 210};
constexpr engine::Vec3 kPictureShown{-196, kFrameY + kFrameSize.y / 2 + 78, 0};
constexpr engine::Vec3 kPictureHidden{-560, kFrameY + kFrameSize.y / 2 + 78, 0};
constexpr float kSlideTime = 0.3f;
constexpr float kTextLeft = -262;
constexpr float kTextTop = kFrameY + kFrameSize.y / 2 - 34;
constexpr float kTextSize = uistyle::kTextSize + 2;
constexpr engine::Vec2 kSkillIconSize{76, 76};
constexpr engine::Vec3 kSkillIconAt{236, kFrameY + kFrameSize.y / 2 + 8, 0};

// Reads one code point of UTF-8 at `i` and moves past it; a malformed byte counts as one unit.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t c = extra == 3 ? b & 0x07u : extra == 2 ? b & 0x0Fu : extra == 1 ? b & 0x1Fu : b;
  ++i;
  for (; extra > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; --extra, ++i)
    c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
  return c;
}

}  // namespace

// --- text units ------------------------------------------------------------------------------

size_t UISubtitle::Utf16Length(std::string_view _utf8) {
  size_t units = 0;
  for (size_t i = 0; i < _utf8.size();) units += NextCodePoint(_utf8, i) > 0xFFFF ? 2 : 1;
  return units;
}

std::string UISubtitle::FirstUnits(std::string_view _utf8, size_t _units) {
  return std::string(_utf8.substr(0, FirstUnitsSize(_utf8, _units)));
}

size_t UISubtitle::FirstUnitsSize(std::string_view _utf8, size_t _units) {
  size_t i = 0, units = 0;
  while (i < _utf8.size()) {
    size_t next = i;
    const size_t width = NextCodePoint(_utf8, next) > 0xFFFF ? 2 : 1;
    // Half of a pair would print as a broken glyph: the pair shows when both halves are in.
    if (units + width > _units) break;
    units += width;
    i = next;
  }
  return i;
}

// --- building ------------------------------------------------------------------------------

void UISubtitle::Build() {
  if (box) return;
  box = AddChild<engine::Panel>("Box");
  box->SetDepth(UIDepth::Subtitle);
  catcher = box->AddChild<UIBasicButton>("Subtitle", uistyle::kCoverSprite);
  catcher->SetSize({4000, 4000});  // the whole screen at any aspect, until the screen is fitted
  catcher->SetColor(engine::Color::Hex(0x1B2A33, 0.18f));
  catcher->SetCollider(true);
  catcher->fx = EFx::None;
  catcher->Init([this] { OnClick(); });

  auto* frame = box->AddChild<engine::Sprite>("Frame", uistyle::kFrame);
  frame->SetSize(kFrameSize);
  frame->SetLocalPosition({0, kFrameY, 0});
  frame->SetDepth(2);

  priestTexture = box->AddChild<engine::Sprite>("Priest", Imgs[0]);
  priestTexture->SetSize(kPictureSize);
  priestTexture->SetLocalPosition(kPictureHidden);
  priestTexture->SetDepth(1);
  PriestTween = priestTexture->AddChild<engine::TweenPosition>();
  PriestTween->from = kPictureHidden;
  PriestTween->to = kPictureShown;
  PriestTween->duration = kSlideTime;
  PriestTween->curve = engine::TweenCurve::BackOut;

  text = box->AddChild<UILabelFixedSize>("Line");
  text->SetLocalPosition({kTextLeft, kTextTop, 0});
  auto* label = text->AddChild<engine::Label>("Text");
  label->SetFontSize(kTextSize);
  label->SetColor(uistyle::kText);
  label->SetWrapWidth(0);  // LayOut breaks the lines: the label reveals them
  label->SetAlign(engine::TextAlign::Left);
  label->SetPivot({0, 1});
  label->SetDepth(3);
  text->label = label;
  // Room for a long line, made with the box: printing a line then costs no allocation.
  line_.reserve(kLineRoom);
  printed_.reserve(kLineRoom + kMaxBreaks);
  label->ReserveText(kLineRoom + kMaxBreaks);

  auto* next = box->AddChild<engine::Sprite>("Next", "ui_subtitle_next");
  next->SetSize({34, 26});
  next->SetLocalPosition({kFrameSize.x / 2 - 44, kFrameY - kFrameSize.y / 2 + 34, 0});
  next->SetDepth(4);
  auto* bob = next->AddChild<engine::TweenPosition>();
  bob->from = next->localPosition();
  bob->to = next->localPosition() + engine::Vec3{0, -8, 0};
  bob->duration = 0.45f;
  bob->style = engine::TweenStyle::PingPong;
  bob->curve = engine::TweenCurve::EaseInOut;
  bob->PlayForward();
  NextObj = next;
  NextObj->SetActive(false);

  skillIcon = box->AddChild<engine::Sprite>("SkillIcon", "icon_skill1");
  skillIcon->SetSize(kSkillIconSize);
  skillIcon->SetLocalPosition(kSkillIconAt);
  skillIcon->SetDepth(4);
  skillIcon->SetActive(false);
  box->SetActive(false);
}

// --- showing ----------------------------------------------------------------------------------

void UISubtitle::ReadyToPlay() {
  Build();
  PriestTween->ResetToBeginning();
  priestTexture->SetActive(false);
  LayOut("");
  Reveal(std::string::npos);
  NextObj->SetActive(false);
  EndSkillIcon();
  m_bClick = false;
  box->SetActive(true);
}

void UISubtitle::FitCatcher(engine::Vec2 size) {
  Build();
  catcher->SetSize({size.x + 50, size.y + 50});
}

void UISubtitle::ChangeImg(EPriestImg to) {
  Build();
  const int i = static_cast<int>(to);
  if (i < 0 || i >= kImgCount) return;
  img_ = to;
  priestTexture->SetSpriteName(Imgs[i]);
  priestTexture->SetSize(kPictureSize);  // every picture is drawn at the same size
}

void UISubtitle::ImgTweenPlay() {
  Build();
  SoundManager::instance().PlayCat();
  priestTexture->SetActive(true);
  PriestTween->ResetToBeginning();
  PriestTween->PlayForward();
}

void UISubtitle::SetSkillIcon(ECardSkill _skill) {
  Build();
  const char* sprite = _skill == ECardSkill::Revert       ? "icon_skill2"
                       : _skill == ECardSkill::BottomDeal ? "icon_skill1"
                                                          : "icon_skill3";
  skillIcon->SetSpriteName(sprite);
  skillIcon->SetActive(true);
}

void UISubtitle::EndSkillIcon() {
  if (skillIcon) skillIcon->SetActive(false);
}

void UISubtitle::OnClick() {
  m_bClick = true;
}

void UISubtitle::End() {
  if (!box) return;
  priestTexture->SetActive(false);
  NextObj->SetActive(false);
  box->SetActive(false);
}

bool UISubtitle::IsShown() const {
  return box && box->activeInHierarchy();
}

std::string UISubtitle::ShownText() const {
  return line_.substr(0, std::min(shown_, line_.size()));
}

bool UISubtitle::IsLineComplete() const {
  return NextObj && NextObj->activeSelf();
}

// --- printing ---------------------------------------------------------------------------------

// Greedy, as wrapped text breaks: as much of each line as fits the width, broken
// at its last space, or inside a word that alone is wider than the box.
void UISubtitle::LayOut(std::string_view _line) {
  Build();
  line_.assign(_line);
  printed_.assign(_line);
  insertedCount_ = 0;
  engine::TextMeasurer& measurer = engine().textMeasurer();
  auto wide = [&](size_t from, size_t to) {
    return measurer.Measure(text->label->font(), kTextSize, std::string_view(printed_).substr(from, to - from), 0).x >
           UISubtitle::kLineWidth;
  };
  size_t lineStart = 0, lastSpace = std::string::npos;
  for (size_t i = 0; i < printed_.size();) {
    size_t next = i;
    NextCodePoint(printed_, next);
    if (printed_[i] == '\n') {
      lineStart = next;
      lastSpace = std::string::npos;
    } else if (i > lineStart && wide(lineStart, next)) {
      // Broken before this letter; it is looked at again on its new line.
      if (lastSpace != std::string::npos && lastSpace > lineStart) {
        printed_[lastSpace] = '\n';
        lineStart = lastSpace + 1;
      } else if (insertedCount_ < kMaxBreaks) {
        inserted_[insertedCount_] = i - insertedCount_;  // line_ has none of the breaks made so far
        ++insertedCount_;
        printed_.insert(i, 1, '\n');
        lineStart = ++i;
      } else {
        lineStart = i;  // broken often enough: the rest of this word runs on
      }
      lastSpace = std::string::npos;
      continue;
    }
    if (printed_[i] == ' ') lastSpace = i;
    i = next;
  }
  text->SetText(printed_);
  Reveal(0);
}

void UISubtitle::Reveal(size_t _bytes) {
  shown_ = std::min(_bytes, line_.size());
  size_t at = shown_;
  for (size_t k = 0; k < insertedCount_; ++k) at += inserted_[k] < shown_ ? 1 : 0;
  text->label->SetReveal(shown_ == line_.size() ? std::string::npos : at);
}

engine::Routine UISubtitle::PrientText(std::string_view _strContents) {
  Build();
  // 1.
  m_bClick = false;
  NextObj->SetActive(false);
  // 2. One unit at a time; a tap shows the rest at once. The text is kept in line_ before the first
  // wait: the caller's text need only live until the routine has started.
  LayOut(_strContents);
  const size_t length = Utf16Length(line_);
  for (size_t i = 0; i < length; ++i) {
    if (m_bClick) {
      m_bClick = false;
      break;
    }
    Reveal(FirstUnitsSize(line_, i + 1));
    co_await engine::WaitSeconds(WaitChar);
  }
  Reveal(std::string::npos);
  // 3. The marker, then a tap goes on.
  NextObj->SetActive(true);
  while (!m_bClick) co_await engine::WaitSeconds(WaitChar);
  m_bClick = false;
  NextObj->SetActive(false);
}

UISubtitle* BuildSubtitle(engine::SceneObject& _uiRoot) {
  auto* subtitle = _uiRoot.AddChild<UISubtitle>();
  subtitle->Build();
  return subtitle;
}
