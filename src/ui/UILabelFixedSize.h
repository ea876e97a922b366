#pragma once
// UILabelFixedSize: every text of the interface goes through it. It writes a
// text or the localised text of a key into its toolkit label, squeezes the
// label horizontally to FixedWidth when the text is wider, and re-reads the
// key each time it becomes active, so a hidden and shown label follows a new
// language.

#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace engine {
class Label;
}

class UILabelFixedSize : public engine::SceneObject {
 public:
  explicit UILabelFixedSize(std::string name = "UILabelFixedSize") : engine::SceneObject(std::move(name)) {}

  engine::Label* label = nullptr;  // the toolkit label; found among the children when not set
  int FixedWidth = 0;              // 0 = no limit
  engine::Vec3 startScale{1, 1, 1};
  bool bInit = false;
  std::string localizeKey;
  engine::Vec3 localScale{1, 1, 1};

  // The label's text; empty without a label. Writing fits the label to FixedWidth.
  std::string text() const;
  void SetText(std::string_view text);
  // The label's colour; white without a label.
  engine::Color color() const;
  void SetColor(engine::Color color);

  // Stores the key and shows its localised text; an empty key is ignored.
  void SetLocalize(const std::string& _localize);
  // Re-applies the stored key, if any.
  void SetLocalize();

  // Finds the label, records its scale and applies the stored key.
  void InitObj();
  void OnEnable() override;

 private:
  void FindLabel();
  void EnsureLabel();
  void Fit();
};
