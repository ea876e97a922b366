/*
 * Sets up the sprite and its label; a release clicks only if the press began on the button as
 * well.
 */
#include "table/TableButton.h"

#include "engine/Input.h"

TableButton::TableButton(std::string name, std::string sprite) : engine::Sprite(std::move(name), std::move(sprite)) {
  SetCollider(true);
  label = AddChild<engine::Label>("label");
  label->SetFontSize(26);
  label->SetColor(engine::Color::Hex(0x2F2A3A));
}

void TableButton::OnTouchRelease(const engine::Touch& touch, bool over) {
  if (over && HitTest(touch.pressUi)) Click();
}
