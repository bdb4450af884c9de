// TutorialServiceConfigs: the designer's list of tutorial segments started by events, in the
// order the service builds them.
//
//   { "eventTriggeredTutorials": [ "asset:tutorials/first_turn.json", ... ] }
#pragma once

#include <span>
#include <vector>

#include "engine/assets/asset_database.h"

namespace corvant::plinth::services::tutorials {

template <class TContext, class TSequenceAsset>
class TutorialServiceConfigs : public engine::DataAsset {
  public:
    std::vector<engine::AssetRef<TSequenceAsset>> eventTriggeredTutorials;

    std::span<const engine::AssetRef<TSequenceAsset>> EventTriggeredTutorials() const {
        return eventTriggeredTutorials;
    }

    void Describe(engine::Fields& f) override {
        f("eventTriggeredTutorials", eventTriggeredTutorials);
    }
    void Validate() override {
        for (std::size_t i = 0; i < eventTriggeredTutorials.size(); ++i)
            if (!eventTriggeredTutorials[i])
                throw engine::InvalidOperationError("eventTriggeredTutorials[" + std::to_string(i) +
                                                    "] names no asset");
    }
};

}  // namespace corvant::plinth::services::tutorials
