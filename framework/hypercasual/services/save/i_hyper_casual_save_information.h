// IHyperCasualSaveInformation: a read-only view of the stored high score and balance.
#pragma once

#include <cstdint>

namespace corvant::plinth::hypercasual::services::save {

class IHyperCasualSaveInformation {
  public:
    virtual ~IHyperCasualSaveInformation() = default;
    virtual int32_t HighScore() const = 0;
    virtual int32_t Currency() const = 0;
};

}  // namespace corvant::plinth::hypercasual::services::save
