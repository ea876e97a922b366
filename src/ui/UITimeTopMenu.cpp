#include "ui/UITimeTopMenu.h"

void UITimeTopMenu::CheckTimer() {}
