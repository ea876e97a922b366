#pragma once
// PurchaseManager: the product catalogue. It answers the shop's questions
// about prices and rewards, performs a purchase (hearts taken at once, or a
// rewarded advertisement watched first) and grants what was bought.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "engine/SceneObject.h"
#include "services/PurchaseData.h"

class PlayerData;

class PurchaseManager : public engine::SceneObject {
 public:
  using PurchaseCallback = std::function<void(EPurchaseResult)>;

  PurchaseManager() : engine::SceneObject("PurchaseManager") {}

  std::vector<PurchaseData> productList;
  bool bStart = false;

  // Builds the catalogue once; a second build does nothing.
  void Init();
  void OnEnable() override { Init(); }

  const PurchaseData* GetData(EProduct _type) const;
  // By the product's enumeration name, exactly ("ad_heart").
  const PurchaseData* GetData(std::string_view _strType) const;
  int64_t GetRewardValue(EProduct _type) const;
  ECurrency GetPriceType(EProduct _type) const;
  int64_t GetPriceValue(EProduct _type) const;
  // "RequestAD" (localised) for advertisement products, else the price with digit groups.
  std::string GetPriceString(EProduct _type) const;

  // Hearts: taken and granted at once. Advertisement: granted when it was watched.
  void BuyProduct(EProduct _type, PurchaseCallback _PurchaseCallBack);
  // Grants one purchase of the product named so; unknown names are ignored.
  void OnConsumeProcess(std::string_view _strProductID);
  void OnConsumeProcess(EProduct _product);

  // The catalogue of the running game, or none.
  static PurchaseManager* Get();

 private:
  static PlayerData& Player();
  static void RefreshHearts();
  static void SaveNow();
};
