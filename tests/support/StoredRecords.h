#pragma once
// What a data folder's preference store holds, read straight from the file the
// way the next start would find it: the file parses, each record decodes.

#include <string>
#include <vector>

#include "data/BasicData.h"
#include "data/CurrencyData.h"
#include "data/LocalCardData.h"

namespace testsupport {

struct StoredRecords {
  bool exists = false;                  // the store's file is there
  bool parsed = false;                  // it is a JSON object of texts
  std::vector<std::string> unreadable;  // keys whose text does not decode
  bool hasBasic = false, hasCurrency = false, hasHand = false;
  BasicData basic;
  std::vector<CurrencyData> currency;
  LocalCardData hand;

  int64_t Balance(ECurrency c) const;
  // The stored hand has no card in any pile.
  bool HandIsEmpty() const;
  int HandCards() const;
};

StoredRecords ReadStoredRecords(const std::string& dataDir);

}  // namespace testsupport
