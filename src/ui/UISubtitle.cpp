#include "ui/UISubtitle.h"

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
constexpr float kTextWidth = 524;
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
  size_t i = 0, units = 0;
  while (i < _utf8.size()) {
    size_t next = i;
    const size_t width = NextCodePoint(_utf8, next) > 0xFFFF ? 2 : 1;
    // Half of a pair would print as a broken glyph: the pair shows when both halves are in.
    if (units + width > _units) break;
    units += width;
    i = next;
  }
  return std::string(_utf8.substr(0, i));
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
  label->SetWrapWidth(kTextWidth);
  label->SetAlign(engine::TextAlign::Left);
  label->SetPivot({0, 1});
  label->SetDepth(3);
  text->label = label;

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
  text->SetText("");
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
  return text ? text->text() : std::string();
}

bool UISubtitle::IsLineComplete() const {
  return NextObj && NextObj->activeSelf();
}

// --- printing ---------------------------------------------------------------------------------

engine::Routine UISubtitle::PrientText(std::string _strContents) {
  Build();
  // 1.
  m_bClick = false;
  NextObj->SetActive(false);
  // 2. One unit at a time; a tap shows the rest at once.
  const size_t length = Utf16Length(_strContents);
  for (size_t i = 0; i < length; ++i) {
    if (m_bClick) {
      text->SetText(_strContents);
      m_bClick = false;
      break;
    }
    text->SetText(FirstUnits(_strContents, i + 1));
    co_await engine::WaitSeconds(WaitChar);
  }
  text->SetText(_strContents);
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
