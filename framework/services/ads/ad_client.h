// AdClient: the scene component that stands for a rewarded-video ad network. It is initialized
// with the game's identifier at the network, says which placements are ready, shows one, and
// reports to its listeners: ready, error, started and finished (with the result).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace corvant::plinth::services::ads {

enum class ShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

class IAdListener {
  public:
    virtual ~IAdListener() = default;
    virtual void OnAdReady(std::string_view placementId) = 0;
    virtual void OnAdDidError(std::string_view message) = 0;
    virtual void OnAdDidStart(std::string_view placementId) = 0;
    virtual void OnAdDidFinish(std::string_view placementId, ShowResult result) = 0;
};

class AdClient : public engine::Component {
  public:
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(std::string_view placementId) const = 0;
    virtual void Show(std::string_view placementId) = 0;
    // The ad network's name, as analytics reports it.
    virtual std::string_view NetworkName() const = 0;

    // Listeners are held weakly: a destroyed listener is skipped. Adding one twice adds it once.
    void AddListener(IAdListener& listener);
    void RemoveListener(IAdListener& listener);

  protected:
    void NotifyReady(std::string_view placementId);
    void NotifyError(std::string_view message);
    void NotifyStart(std::string_view placementId);
    void NotifyFinish(std::string_view placementId, ShowResult result);

  private:
    template <class F>
    void Notify(F&& call);
    std::vector<engine::Ref<IAdListener>> listeners_;
};

}  // namespace corvant::plinth::services::ads
