// TutorialSegmentAsset: the designer's description of one tutorial segment: the event that starts
// it and whether it may wait while another segment runs. A game derives one asset type per kind
// of segment and builds the segment object from it.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset_database.h"

namespace corvant::plinth::services::tutorials {

template <class TContext>
class TutorialSegment;

template <class TContext>
class TutorialSegmentAsset : public engine::DataAsset {
  public:
    std::string defaultEventID;
    bool allowsQueue = true;

    const std::string& DefaultEventID() const { return defaultEventID; }
    bool AllowsQueue() const { return allowsQueue; }

    // Makes a new segment working on `context`.
    virtual std::unique_ptr<TutorialSegment<TContext>> Build(TContext context) const = 0;

    void Describe(engine::Fields& f) override {
        f.Required("defaultEventID", defaultEventID);
        f("allowsQueue", allowsQueue);
    }
    void Validate() override {
        if (defaultEventID.empty())
            throw engine::InvalidOperationError(
                "defaultEventID: a tutorial segment needs the id "
                "of the event that starts it");
    }
};

}  // namespace corvant::plinth::services::tutorials
