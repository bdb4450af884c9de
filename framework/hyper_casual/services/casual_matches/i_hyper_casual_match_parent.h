// IHyperCasualMatchParent: what a running match calls, exactly once, when it is over.
#pragma once

namespace corvant::plinth::hyper_casual::services::casual_matches {

class IHyperCasualMatch;

class IHyperCasualMatchParent {
  public:
    virtual ~IHyperCasualMatchParent() = default;
    virtual void OnCompleted(IHyperCasualMatch& match) = 0;
};

}  // namespace corvant::plinth::hyper_casual::services::casual_matches
