#include "ui/UICurrencyTopMenu.h"

void UICurrencyTopMenu::ChangeCurrency(ECurrency, bool, bool) {}
