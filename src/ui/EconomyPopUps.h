#pragma once
// The templates of the shops and of the reward and confirmation pop-ups.

namespace engine {
class TemplateRegistry;
}

void RegisterEconomyPopUpTemplates(engine::TemplateRegistry& registry);
