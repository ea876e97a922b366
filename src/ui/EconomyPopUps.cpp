/*
 * Hands one registry to nine registration functions in turn, so a caller needs a single call for
 * all the shop, reward and confirmation templates; a new pop-up of this group has to be added to
 * this list to be registered with them.
 */
#include "ui/EconomyPopUps.h"

#include "ui/PopUpDailyReward.h"
#include "ui/PopUpDecoPurchased.h"
#include "ui/PopUpPresentBalloon.h"
#include "ui/PopUpPurchased.h"
#include "ui/PopUpRequestPurchase.h"
#include "ui/PopUpRequestPurchase_Explain.h"
#include "ui/PopUpRetryBox.h"
#include "ui/PopUpShop.h"
#include "ui/PopUpStopBox.h"

void RegisterEconomyPopUpTemplates(engine::TemplateRegistry& registry) {
  RegisterShopTemplates(registry);
  RegisterPurchasedTemplate(registry);
  RegisterDecoPurchasedTemplate(registry);
  RegisterRequestPurchaseTemplate(registry);
  RegisterRequestPurchaseExplainTemplate(registry);
  RegisterDailyRewardTemplate(registry);
  RegisterPresentBalloonTemplate(registry);
  RegisterStopBoxTemplate(registry);
  RegisterRetryBoxTemplate(registry);
}
