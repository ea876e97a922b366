/*
 * Ties one product to a button: it asks the running game's PurchaseManager for the price and
 * passes purchases on to it. Each query has a neutral answer for when there is no catalogue.
 */
#include "services/PurchaseObject.h"

#include "services/PurchaseManager.h"
#include "ui/UILabelFixedSize.h"

void PurchaseObject::OnEnable() {
  // Later activations leave the price text alone; after the first one it is rewritten only through
  // Init.
  if (initialised_) return;
  initialised_ = true;
  Init();
}

void PurchaseObject::Init() {
  if (txtPrice) txtPrice->SetText(GetPriceString());
}

std::string PurchaseObject::GetPriceString() const {
  const PurchaseManager* catalogue = PurchaseManager::Get();
  return catalogue ? catalogue->GetPriceString(eProduct) : std::string();
}

int64_t PurchaseObject::GetPriceValue() const {
  const PurchaseManager* catalogue = PurchaseManager::Get();
  return catalogue ? catalogue->GetPriceValue(eProduct) : 0;
}

ECurrency PurchaseObject::GetPriceype() const {
  const PurchaseManager* catalogue = PurchaseManager::Get();
  return catalogue ? catalogue->GetPriceType(eProduct) : ECurrency::End;
}

void PurchaseObject::RequestBuy(std::function<void(EPurchaseResult)> _callback) {
  if (PurchaseManager* catalogue = PurchaseManager::Get()) {
    catalogue->BuyProduct(eProduct, std::move(_callback));
  } else if (_callback) {
    // Without a catalogue the caller still gets an answer, the same one BuyProduct gives for an
    // unknown product.
    _callback(EPurchaseResult::PurchasingUnavailable);
  }
}

void PurchaseObject::OnClick_RequestBuy() {
  if (NeedRequestPaymentUI) return;
  // The callback captures this, so the object has to live until the purchase is answered. The
  // price is written again before the listener hears the result.
  RequestBuy([this](EPurchaseResult result) {
    Init();
    if (Callback_Result) Callback_Result(result);
  });
}
