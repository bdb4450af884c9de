/*
 * Keeps the list of ad listeners and passes each report from a subclass to the live ones, in the
 * order they were added. The four protected methods differ only in the callback they invoke; they
 * share one private Notify, which drops dead references, copies the list and then calls. The calls
 * are direct, so listeners run inside the client's own call.
 */
#include "framework/services/ads/ad_client.h"

#include <algorithm>

namespace corvant::plinth::services::ads {

void AdClient::AddListener(IAdListener& listener) {
    for (const auto& l : listeners_)
        if (l.Get() == &listener) return;
    listeners_.emplace_back(&listener);
}

void AdClient::RemoveListener(IAdListener& listener) {
    std::erase_if(listeners_,
                  [&](const engine::Ref<IAdListener>& l) { return !l || l.Get() == &listener; });
}

template <class F>
void AdClient::Notify(F&& call) {
    std::erase_if(listeners_, [](const engine::Ref<IAdListener>& l) { return !l; });
    // A copy, so that listeners may add or remove listeners while they are told.
    std::vector<engine::Ref<IAdListener>> snapshot = listeners_;
    // The copy holds weak references too, so a listener destroyed by an earlier callback is
    // skipped, while one merely removed during this round is still told.
    for (const auto& l : snapshot)
        if (IAdListener* listener = l.Get()) call(*listener);
}

void AdClient::NotifyReady(std::string_view placementId) {
    Notify([&](IAdListener& l) { l.OnAdReady(placementId); });
}
void AdClient::NotifyError(std::string_view message) {
    Notify([&](IAdListener& l) { l.OnAdDidError(message); });
}
void AdClient::NotifyStart(std::string_view placementId) {
    Notify([&](IAdListener& l) { l.OnAdDidStart(placementId); });
}
void AdClient::NotifyFinish(std::string_view placementId, ShowResult result) {
    Notify([&](IAdListener& l) { l.OnAdDidFinish(placementId, result); });
}

}  // namespace corvant::plinth::services::ads
