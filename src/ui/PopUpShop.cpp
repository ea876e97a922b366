/*
 * Runs two shops with one pop-up class: one for hearts and skill packs, one for card fronts, backs
 * and tableaus. Each builder makes a common frame, fills one content object per tab and then adds
 * the tabs that switch between them. The selected tab is the shared state: InitTab applies it to
 * every tab, opening the matching content, closing the others and tinting the buttons. It runs on
 * each colour change and each accepted tab tap. Small helpers build the cells, and some of them
 * also serve other pop-ups as plain displays.
 */
#include "ui/PopUpShop.h"

#include <memory>

#include "core/EnumNames.h"
#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "engine/TemplateRegistry.h"
#include "engine/Widget.h"
#include "services/PurchaseObject.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpParts.h"
#include "ui/UICardShopCell.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"
#include "ui/UIShopCell.h"
#include "ui/UIStyle.h"

// --- tabs ---------------------------------------------------------------------------------------

void TabButton::SetSelect(EShopTab _selected) {
  // A tab without content still takes part in the colouring; there is just nothing to open.
  if (!Content) return;
  if (_selected == tabName)
    Content->Open();
  else
    Content->Close();
}

void TabButton::ChangeTabColor(EShopTab _selected, engine::Color _on, engine::Color _off) {
  if (Tab) Tab->SetColor(_selected == tabName ? _on : _off);
}

// Alpha is set to 1 whatever c had. A factor of 0.8 turns (1, 0.5, 0.25) into (0.8, 0.4, 0.2);
// results are not clamped, so a factor above 1 can leave the usual range.
engine::Color DarkenValue(engine::Color c, float factor) {
  // Scaling every channel keeps hue and saturation and scales the value.
  return {c.r * factor, c.g * factor, c.b * factor, 1};
}

// --- the shop -----------------------------------------------------------------------------------

void PopUpShop::Init(const PopUpParams& _params) {
  // The current tab is the fallback, so a shop opened without a tab keeps the one chosen last. It
  // is set before the base Init so that a colour change during opening already works with the
  // right tab.
  if (!_params.empty()) selected = _params[0].As(selected);
  PopUp::Init(_params);
}

// Does more than recolour: it also applies the interface scale to the window and refreshes the
// tabs. Both colours must be stored before InitTab, which reads them.
void PopUpShop::ChangeBGColor(engine::Color _color) {
  if (offset && UIManager::IsValid()) offset->SetLocalScale(UIManager::instance().Scale);
  basicColor = _color;
  darkColor = DarkenValue(_color, darkValue);
  for (engine::Sprite* sprite : BG) sprite->SetColor(_color);
  InitTab();
}

void PopUpShop::ChangeDepth(int _depth) {
  PopUp::ChangeDepth(_depth);
  // Child panels keep one step above the pop-up: at depth 10 they get 11. Without this they would
  // stay at their old depth when the pop-up moves.
  for (engine::Panel* p : childPanels) p->SetDepth(_depth + 1);
}

void PopUpShop::InitTab() {
  for (TabButton* tab : Tabs) {
    tab->SetSelect(selected);
    tab->ChangeTabColor(selected, basicColor, darkColor);
  }
}

void PopUpShop::OnClick_RequestChangeTab(EShopTab _tab) {
  // Tapping the open tab does nothing, so its content is not opened a second time.
  if (_tab == selected) return;
  selected = _tab;
  InitTab();
}

// --- templates ----------------------------------------------------------------------------------

namespace {

using namespace popupparts;

// Both shops use this size. Positions count from the window's centre, so its edges lie at x = ±320
// and y = ±520.
constexpr engine::Vec2 kWindow{640, 1040};
constexpr float kTabsY = 400;

// The tab row: `n` tabs across the window, each showing its own content.
TabButton* AddTab(PopUpShop* shop, engine::SceneObject* window, EShopTab tab, const char* key, int index, int n,
                  UIContents* content) {
  const float width = n == 2 ? 270 : 172;
  // Centres the row for any n. Three tabs of 172 with gaps of 12 land at x = -184, 0 and 184; two
  // tabs of 270 land at -141 and 141.
  const float x = (static_cast<float>(index) - (n - 1) / 2.0f) * (width + 12);
  const std::string name = "Tab_" + std::string(EnumName(tab));
  auto* b = window->AddChild<TabButton>(name, "ui_btn_cream");
  b->SetSize({width, 80});
  b->SetLocalPosition({x, kTabsY, 0});
  b->SetDepth(6);
  b->tabName = tab;
  // The button is itself the sprite that ChangeTabColor tints.
  b->Tab = b;
  b->Content = content;
  auto* label = b->AddChild<UILabelFixedSize>("Label");
  auto* text = label->AddChild<engine::Label>("Text");
  text->SetFont(engine::FontKind::Title);
  text->SetFontSize(uistyle::kButtonSize - 4);
  text->SetColor(engine::Color::White());  // on the tableau colour and on its darker shade
  text->SetDepth(7);
  label->FixedWidth = static_cast<int>(width - 24);
  label->SetLocalize(key);
  b->label = label;
  b->Init([shop, tab] { shop->OnClick_RequestChangeTab(tab); });
  // InitTab walks this list, so a tab not added here would never change its colour or content.
  shop->Tabs.push_back(b);
  return b;
}

// Takes the owning pointer by reference but leaves ownership with the caller. The returned plain
// pointer stays valid when the caller later returns the shop, because only ownership moves.
PopUpShop* BuildShopFrame(std::unique_ptr<PopUpShop>& shop, EPopUp kind) {
  shop->type = kind;
  const PopUpFrame frame = BuildPopUpFrame(*shop, kWindow);
  shop->BG = {frame.band};
  // The builders hang their content on this window, and ChangeBGColor scales it as a whole.
  shop->offset = frame.window;
  PopUpShop* raw = shop.get();
  AddCloseButton(frame.window, "Close", kWindow, [raw] { raw->Close(); });
  return raw;
}

// Gives the centre of a cell, filling rows from left to right and downwards from `top`. Index 5 in
// 4 columns of 138 x 270 cells with top 340 is column 1, row 1: x = (1 - 1.5) * 138 = -69 and y =
// 340 - 135 - 270 = -65.
engine::Vec2 GridAt(int index, int columns, engine::Vec2 cell, float top) {
  const int col = index % columns;
  const int row = index / columns;
  return {(static_cast<float>(col) - (columns - 1) / 2.0f) * cell.x,
          top - cell.y / 2 - static_cast<float>(row) * cell.y};
}

// The price shown on a buy button: a heart and the amount, or the advertisement text alone.
UILabelFixedSize* AddPrice(engine::SceneObject* button, bool withHeart, int width) {
  // On a button 116 wide the heart sits at x = -58 + 24 = -34, and the text moves 12 to the right
  // with a width limit of 116 - 48 = 68. Without the heart the text is centred and may use 106.
  if (withHeart) AddSprite(button, "heart", "menu_heart", {28, 28}, {-width / 2.0f + 24, 2}, 12);
  // "Watch ad" in either language fits the narrow offer buttons at a smaller size.
  return AddText(button, "price", withHeart ? uistyle::kTextSize : uistyle::kTextSize - 5, engine::Color::White(),
                 {withHeart ? 12.0f : 0.0f, 2}, 12, width - (withHeart ? 48 : 10), engine::FontKind::Title);
}

void AddShopCell(engine::SceneObject* content, EProduct product, engine::Vec2 at, engine::Vec2 size) {
  // Depends on the order of EProduct: everything from ad_heart onwards is treated as an
  // advertisement product. A product paid in hearts must therefore be declared before it.
  const bool ad = product >= EProduct::ad_heart;
  const std::string name = std::string(EnumName(product));
  UIShopCell* cell =
      ad ? content->AddChild<UIShopCell_Ad>("Cell_" + name) : content->AddChild<UIShopCell>("Cell_" + name);
  cell->SetLocalPosition({at, 0});
  AddSprite(cell, "back", "ui_btn_cream", {size.x - 10, size.y - 10}, {0, 0}, 3);
  const std::string iconName = product == EProduct::ad_heart ? "shop_heart_1" : GameDefine::GetProductIconName(product);
  cell->icon = AddSprite(cell, "icon", iconName, {84, 84}, {0, size.y / 2 - 62}, 4);
  cell->content =
      AddText(cell, "content", uistyle::kButtonSize, uistyle::kText, {0, -4}, 5, 0, engine::FontKind::Title);
  auto* purchase = cell->AddChild<PurchaseObject>();
  purchase->eProduct = product;
  cell->product = purchase;
  // Only products paid in hearts ask for the payment question; an advertisement costs nothing that
  // needs confirming.
  purchase->NeedRequestPaymentUI = !ad;
  const int buttonWidth = static_cast<int>(size.x - 22);
  UILabelButton* buy = BuildLabelButton(cell, ("Buy_" + name).c_str(), ad ? uistyle::kButtonSea : uistyle::kButtonYes,
                                        {static_cast<float>(buttonWidth), 58}, engine::Color::White());
  buy->SetLocalPosition({0, -size.y / 2 + 44, 0});
  buy->SetDepth(10);
  // The price label added next takes the place of the button's own caption.
  buy->label->SetActive(false);
  purchase->txtPrice = AddPrice(buy, !ad, buttonWidth);
  purchase->btnImg = buy;
  if (ad) {
    // The cast holds because the same `ad` flag chose UIShopCell_Ad when the cell was created.
    auto* adCell = static_cast<UIShopCell_Ad*>(cell);
    adCell->value = AddText(cell, "value", uistyle::kTextSize - 4, uistyle::kTextSoft, {0, -44}, 5);
    buy->Init([adCell] { adCell->RequestBuy(); });
  } else {
    buy->Init([cell] { cell->OnClick_RequestBuy(); });
  }
}

std::unique_ptr<engine::SceneObject> BuildShop() {
  auto shop = std::make_unique<PopUpShop>("Shop");
  PopUpShop* raw = BuildShopFrame(shop, EPopUp::Shop);
  engine::SceneObject* window = raw->offset;

  auto* heart = window->AddChild<UIShopContent>();
  heart->SetName("Content_Heart");
  AddWrappedText(heart, "explain", uistyle::kTextSize, uistyle::kTextSoft, {0, 300}, 5, 540)
      ->SetLocalize("Shop_Heart_Explain");
  AddShopCell(heart, EProduct::ad_heart, {0, 60}, {260, 320});

  auto* item = window->AddChild<UIShopContent>();
  item->SetName("Content_Item");
  // One row per skill: three packs, then the advertisement variant.
  const EProduct rows[3][4] = {
      {EProduct::item_bottomdeal_1, EProduct::item_bottomdeal_2, EProduct::item_bottomdeal_3,
       EProduct::ad_item_bottomdeal},
      {EProduct::item_shuffle_1, EProduct::item_shuffle_2, EProduct::item_shuffle_3, EProduct::ad_item_shuffle},
      {EProduct::item_revert_1, EProduct::item_revert_2, EProduct::item_revert_3, EProduct::ad_item_revert}};
  // Four cells a row stay clear of the window's inner edge.
  constexpr engine::Vec2 kCell{138, 270};
  // r * 4 + c is split by GridAt into row r and column c again. Row centres fall at 205, -65 and
  // -335, so the last row ends at -470, above the window's lower edge at -520.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) AddShopCell(item, rows[r][c], GridAt(r * 4 + c, 4, kCell, 340), kCell);

  AddTab(raw, window, EShopTab::Heart, "Shop_Tab_Heart", 0, 2, heart);
  AddTab(raw, window, EShopTab::Item, "Shop_Tab_Item", 1, 2, item);
  // Contents start hidden; the first InitTab opens the selected one.
  heart->SetActive(false);
  item->SetActive(false);
  return shop;
}

// --- the card shop ---

// A buy, use and in-use button set of a decoration cell, all named after the decoration.
void AddDecoButtons(UICardShopCell* cell, const std::string& name, float y, float width, const char* buyKey) {
  UILabelButton* used = BuildLabelButton(cell, name.c_str(), uistyle::kButtonNo, {width, 54}, uistyle::kTextSoft);
  UILabelButton* use = BuildLabelButton(cell, name.c_str(), uistyle::kButtonSea, {width, 54}, engine::Color::White());
  UILabelButton* buy = BuildLabelButton(cell, name.c_str(), uistyle::kButtonYes, {width, 54}, engine::Color::White());
  used->label->SetLocalize("Deco_Used");
  use->label->SetLocalize("Deco_Use");
  // The three buttons share one place and one action, so the cell has to decide which of them
  // shows and what a tap means in its present state.
  for (UILabelButton* b : {used, use, buy}) {
    b->SetLocalPosition({0, y, 0});
    b->SetDepth(10);
    b->label->FindInChildren<engine::Label>()->SetFontSize(uistyle::kTextSize);
    b->label->FindInChildren<engine::Label>()->SetDepth(11);
    b->Init([cell] { cell->RequestBuy(); });
  }
  // A key stands for a way of getting the decoration without hearts. With null the button shows a
  // heart and a price label instead, which is handed to the cell.
  if (buyKey) {
    buy->label->SetLocalize(buyKey);
  } else {
    buy->label->SetActive(false);
    cell->priceLabel = AddPrice(buy, true, static_cast<int>(width));
  }
  // Keep the order used, use, buy: code that picks a button by index depends on it.
  cell->Btns = {used, use, buy};
}

// The sprites of a sample card in a box of `size`, as the table's cards lay them out.
void AddSampleCard(UICardShopCell_Front* cell, engine::SceneObject* parent, engine::Vec2 size, int depth) {
  // Fractions of the card, measured from its top left corner with y pointing down.
  struct Box {
    float x, y, w, h;
  };
  auto part = [&](const char* n, Box b, int d) {
    auto* s = parent->AddChild<engine::Sprite>(n, "");
    s->SetSize({b.w * size.x, b.h * size.y});
    // Turns a top-left box into a centre position with y pointing up. On a 104 x 152 card the
    // number box gives x = (0.055 + 0.28 - 0.5) * 104 = -17.16 and y = (0.5 - 0.022 - 0.079) *
    // 152, about 60.6.
    s->SetLocalPosition({(b.x + b.w / 2 - 0.5f) * size.x, (0.5f - b.y - b.h / 2) * size.y, 0});
    s->SetDepth(d);
    return s;
  };
  cell->cardImg = part("cardImg", {0, 0, 1, 1}, depth);
  cell->number = part("number", {0.055f, 0.022f, 0.56f, 0.158f}, depth + 1);
  cell->simbol_S = part("simbol_S", {0.715f, 0.025f, 0.225f, 0.1575f}, depth + 1);
  cell->simbol_B = part("simbol_B", {0.1f, 0.255f, 0.8f, 0.69f}, depth + 1);
}

UICardShopCell_Front* AddFrontCell(engine::SceneObject* content, ECardFront front, engine::Vec2 at,
                                   engine::Vec2 cellSize) {
  const std::string name = "Deco_" + std::string(EnumName(front));
  UICardShopCell_Front* cell = nullptr;
  const char* buyKey = nullptr;
  // The front decides both the cell type and the buy text: card_1_ by advertisement, card_7_ and
  // card_8_ by link. The rest keep a null key and so get a heart price.
  if (front == ECardFront::card_1_) {
    cell = content->AddChild<UICardShopCell_Front_Ad>("Cell_" + name);
    buyKey = "RequestAD";
  } else if (front == ECardFront::card_7_ || front == ECardFront::card_8_) {
    auto* link = content->AddChild<UICardShopCell_Front_Link>("Cell_" + name);
    link->LinkURL = engine::Engine::Get().settings().GetString(front == ECardFront::card_8_ ? "links.Brackenhop"
                                                                                            : "links.Quillstar");
    cell = link;
    buyKey = "Deco_Link";
  } else {
    cell = content->AddChild<UICardShopCell_Front>("Cell_" + name);
  }
  cell->product = front;
  cell->SetLocalPosition({at, 0});
  AddSprite(cell, "back", "ui_btn_cream", {cellSize.x - 8, cellSize.y - 8}, {0, 0}, 3);
  // The sample card's sprites are children of this button, so turning flipObj turns the whole
  // card. Its lower edge at 34 - 76 = -42 stays above the decoration buttons, so the two kinds of
  // tap do not mix.
  auto* flip = cell->AddChild<UIBasicButton>("Flip_" + std::string(EnumName(front)));
  flip->SetSize({104, 152});
  flip->SetLocalPosition({0, 34, 0});
  flip->SetDepth(4);
  flip->sound = ESound_FX::None;
  flip->Init([cell] { cell->RequestFlip(); });
  cell->flipObj = flip;
  AddSampleCard(cell, flip, {104, 152}, 5);
  AddDecoButtons(cell, name, -cellSize.y / 2 + 40, cellSize.x - 18, buyKey);
  return cell;
}

// Here flipObj is a plain object, so a tap does not flip the card. Btns and priceLabel are not
// filled either, and cell code that runs for a display must not count on them.
UICardShopCell_Front* MakeDisplayFront(engine::SceneObject* parent) {
  auto* cell = parent->AddChild<UICardShopCell_Front>("front");
  auto* flip = cell->AddChild<engine::SceneObject>("flip");
  cell->flipObj = flip;
  AddSampleCard(cell, flip, {150, 220}, 6);
  return cell;
}

}  // namespace

// Also used by the reward pop-ups to show a decoration without buttons.
UICardShopCell_Front* BuildDisplayFrontCell(engine::SceneObject* parent) {
  // MakeDisplayFront is local to this source file; this wrapper makes it reachable from the other
  // pop-ups.
  return MakeDisplayFront(parent);
}

UICardShopCell_Back* BuildDisplayBackCell(engine::SceneObject* parent) {
  auto* cell = parent->AddChild<UICardShopCell_Back>("back");
  cell->backImg = AddSprite(cell, "backImg", "card_back_02", {150, 220}, {0, 0}, 6);
  return cell;
}

UICardShopCell_Tableau* BuildDisplayTableauCell(engine::SceneObject* parent) {
  auto* cell = parent->AddChild<UICardShopCell_Tableau>("tableau");
  AddSprite(cell, "frame", "ui_btn_cream", {200, 200}, {0, 0}, 6);
  // 180 inside a frame of 200 leaves a border of 10, and the higher depth keeps the picture in
  // front of the frame.
  cell->tableauImg = AddSprite(cell, "tableauImg", "tablo_01", {180, 180}, {0, 0}, 7);
  return cell;
}

namespace {

std::unique_ptr<engine::SceneObject> BuildCardShop() {
  auto shop = std::make_unique<PopUpShop>("CardShop");
  PopUpShop* raw = BuildShopFrame(shop, EPopUp::CardShop);
  // Gives Init a tab that exists in this shop to fall back on.
  raw->selected = EShopTab::Front;
  engine::SceneObject* window = raw->offset;

  auto addContent = [window](EShopTab tab, const char* name) {
    auto* c = window->AddChild<UICardShopContent>();
    c->SetName(name);
    c->shop = tab;
    // Tableau cells start at 350, where this text would lie, so their tab goes without one; the
    // front and back grids start at 290.
    if (tab != EShopTab::Tableau)
      c->explain = AddWrappedText(c, "explain", uistyle::kTextSize - 4, uistyle::kTextSoft, {0, 326}, 5, 540);
    return c;
  };
  UICardShopContent* fronts = addContent(EShopTab::Front, "Content_Front");
  constexpr engine::Vec2 kFrontCell{138, 300};
  // The index is cast straight to the enum, so the eight fronts must have the values 0 to 7. The
  // loops for backs and tableaus rely on the same for 0 to 8 and 0 to 11.
  for (int i = 0; i < 8; ++i)
    AddFrontCell(fronts, static_cast<ECardFront>(i), GridAt(i, 4, kFrontCell, 290), kFrontCell);

  UICardShopContent* backs = addContent(EShopTab::Back, "Content_Back");
  constexpr engine::Vec2 kBackCell{190, 255};
  for (int i = 0; i < 9; ++i) {
    const auto back = static_cast<ECardBack>(i);
    const std::string name = "Deco_" + std::string(EnumName(back));
    auto* cell = backs->AddChild<UICardShopCell_Back>("Cell_" + name);
    cell->product = back;
    cell->SetLocalPosition({GridAt(i, 3, kBackCell, 290), 0});
    AddSprite(cell, "back", "ui_btn_cream", {150, kBackCell.y - 8}, {0, 0}, 3);
    // The enumerator's name doubles as the sprite name, so renaming a back also changes which
    // image is requested. Tableaus work the same way.
    cell->backImg = AddSprite(cell, "backImg", std::string(EnumName(back)), {100, 146}, {0, 30}, 4);
    AddDecoButtons(cell, name, -kBackCell.y / 2 + 38, 132, nullptr);
  }

  UICardShopContent* tableaus = addContent(EShopTab::Tableau, "Content_Tableau");
  constexpr engine::Vec2 kTableauCell{138, 240};
  for (int i = 0; i < 12; ++i) {
    const auto tablo = static_cast<ECardTablo>(i);
    const std::string name = "Deco_" + std::string(EnumName(tablo));
    auto* cell = tableaus->AddChild<UICardShopCell_Tableau>("Cell_" + name);
    cell->product = tablo;
    cell->SetLocalPosition({GridAt(i, 4, kTableauCell, 350), 0});
    AddSprite(cell, "back", "ui_btn_cream", {kTableauCell.x - 8, kTableauCell.y - 8}, {0, 0}, 3);
    AddSprite(cell, "frame", "ui_btn_cream", {118, 118}, {0, 34}, 4);
    cell->tableauImg = AddSprite(cell, "tableauImg", std::string(EnumName(tablo)), {104, 104}, {0, 34}, 5);
    AddDecoButtons(cell, name, -kTableauCell.y / 2 + 38, kTableauCell.x - 18, nullptr);
  }

  AddTab(raw, window, EShopTab::Front, "CardFront", 0, 3, fronts);
  AddTab(raw, window, EShopTab::Back, "CardBack", 1, 3, backs);
  AddTab(raw, window, EShopTab::Tableau, "Table", 2, 3, tableaus);
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (UIContents* c :
       {static_cast<UIContents*>(fronts), static_cast<UIContents*>(backs), static_cast<UIContents*>(tableaus)})
    c->SetActive(false);
  return shop;
}

}  // namespace

void RegisterShopTemplates(engine::TemplateRegistry& registry) {
  // The builder functions are registered, not finished pop-ups; both produce a PopUpShop and
  // differ in type and content.
  registry.Register("Prefabs/PopUp/Shop", BuildShop);
  registry.Register("Prefabs/PopUp/CardShop", BuildCardShop);
}
