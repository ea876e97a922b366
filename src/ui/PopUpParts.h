#pragma once
// PopUpParts: small builders the pop-up templates of the shops and reward
// pop-ups share: a fixed-size label, a sprite, a labelled button and a close
// button, all in the interface's style, placed in a pop-up's window.

#include <functional>
#include <string>

#include "core/GameEnums.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Widget.h"

class UILabelButton;
class UILabelFixedSize;
class PopUp;

namespace popupparts {

// A fixed-size label of `size` units; `width` 0 lets it grow.
UILabelFixedSize* AddText(engine::SceneObject* parent, const char* name, float size, engine::Color color,
                          engine::Vec2 at, int depth, int width = 0, engine::FontKind font = engine::FontKind::Text);
engine::Sprite* AddSprite(engine::SceneObject* parent, const char* name, const std::string& sprite, engine::Vec2 size,
                          engine::Vec2 at, int depth);
// A text that wraps at `wrap` units (long explanations in either language).
UILabelFixedSize* AddWrappedText(engine::SceneObject* parent, const char* name, float size, engine::Color color,
                                 engine::Vec2 at, int depth, float wrap);
// A labelled button bound to `click`; the label shows the localised `key` (none when empty).
UILabelButton* AddButton(engine::SceneObject* parent, const char* name, const char* sprite, engine::Vec2 size,
                         engine::Vec2 at, int depth, const char* key, std::function<void()> click,
                         engine::Color textColor);
// The red round close button inside the window's top right corner, as the options have it.
UILabelButton* AddCloseButton(engine::SceneObject* window, const char* name, engine::Vec2 windowSize,
                              std::function<void()> click);
// The title line under the window's band.
UILabelFixedSize* AddTitle(engine::SceneObject* window, engine::Vec2 windowSize, int width);
// A notice's window: the pop-up's frame with its band in `band`, the title of
// `titleKey` and the Confirm button `closeName` at `closeY`, bound to `close`.
engine::SceneObject* BuildNotice(PopUp& popUp, engine::Vec2 windowSize, engine::Color band, const char* titleKey,
                                 int titleWidth, const char* closeName, float closeY, std::function<void()> close);

}  // namespace popupparts

namespace popupparts {
// Clears `*flag` after `seconds` of frame time; the notices use it so the tap
// that opened one cannot also close it. The flag lives in a pooled pop-up.
engine::Routine ClearAfter(bool* flag, float seconds);
// The heart display of the top bar after hearts changed.
void RefreshCurrency(ECurrency currency);
// The box that tells the player that hearts are short; yes leads to the heart shop.
void OpenNotEnoughHearts();
}  // namespace popupparts
