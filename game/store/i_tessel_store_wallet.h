// ITesselStoreWallet: what pays for store items: the balance, and taking an amount from it.
#pragma once

#include <cstdint>

namespace corvant::tessel::store {

class ITesselStoreWallet {
  public:
    virtual ~ITesselStoreWallet() = default;
    virtual int32_t Currency() const = 0;
    virtual void SpendCurrency(int32_t amount) = 0;
};

}  // namespace corvant::tessel::store
