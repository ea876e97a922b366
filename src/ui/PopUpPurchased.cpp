/*
 * Shows what was just received as an icon and a "+amount" text, filled in anew by Init on each
 * opening. For a balloon present both values come from the caller; for other products they are
 * looked up from the product. The flag wait is raised in Init and lowered by a timed routine, and
 * OnClick_Close does nothing until then.
 */
#include "ui/PopUpPurchased.h"

#include <memory>

#include "core/GameDefine.h"
#include "engine/TemplateRegistry.h"
#include "engine/TextFormat.h"
#include "engine/Widget.h"
#include "services/PurchaseManager.h"
#include "ui/PopUpParts.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

void PopUpPurchased::Init(const PopUpParams& _params) {
  wait = true;
  const EProduct product = _params.empty() ? EProduct::None : _params[0].As(EProduct::None);
  std::string sprite;
  int64_t count = 0;
  // A balloon's reward is drawn at random, so the product alone cannot tell it. A list such as
  // {ad_item_balloon, false, icon name, 1} shows "+1"; missing entries give an empty name and 0.
  if (product == EProduct::ad_item_balloon) {
    sprite = _params.size() > 2 ? _params[2].AsText() : std::string();
    count = _params.size() > 3 ? _params[3].AsInt() : 0;
  } else {
    sprite = product == EProduct::ad_heart ? "shop_heart_1" : GameDefine::GetProductIconName(product);
    const PurchaseManager* catalogue = PurchaseManager::Get();
    // Without a catalogue the notice still opens, showing "+0".
    count = catalogue ? catalogue->GetRewardValue(product) : 0;
  }
  if (icon) {
    icon->SetSpriteName(sprite);
    icon->SetActive(true);
  }
  if (label) {
    label->SetText(engine::FormatText("+{0}", {count}));
    label->SetActive(true);
  }
  PopUp::Init(_params);
  StartRoutine(popupparts::ClearAfter(&wait, 0.2f), "ClearAfter");
}

void PopUpPurchased::OnClick_Close() {
  if (wait) return;
  // Init activates both again, so hiding them here does not affect the next opening.
  if (icon) icon->SetActive(false);
  if (label) label->SetActive(false);
  Close();
}

namespace {

std::unique_ptr<engine::SceneObject> BuildPurchased() {
  using namespace popupparts;
  auto p = std::make_unique<PopUpPurchased>("Purchased");
  p->type = EPopUp::Purchased;
  constexpr engine::Vec2 kWindow{440, 440};
  // The close button goes through OnClick_Close and not straight to Close, otherwise the wait
  // would have no effect.
  PopUpPurchased* raw = p.get();
  engine::SceneObject* window = BuildNotice(*p, kWindow, uistyle::kSun, "Purchased_Title", 360, "Purchased_Close",
                                            -150, [raw] { raw->OnClick_Close(); });
  p->icon = AddSprite(window, "icon", "icon_skill1", {120, 120}, {0, 30}, 5);
  p->label = AddText(window, "label", uistyle::kTitleSize, uistyle::kText, {0, -62}, 5, 0, engine::FontKind::Title);
  return p;
}

}  // namespace

void RegisterPurchasedTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/Purchased", BuildPurchased);
}
