/*
 * Reduces several watched flags to one count of conditions that hold, and calls back when that
 * count leaves or reaches zero. Start registers with the flags through the service and takes the
 * initial count from their current states; from then on the flags call the shared core directly,
 * without going through the listener or the service. Dispose unregisters, and the destructor also
 * silences the core, which a flag in the middle of a notification may still hold.
 */
#include "framework/services/flags/internal/flag_listener.h"

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth::services::flags::internal {

void FlagListenerCore::OnRaised(Flag&) {
    if (destroyed) return;
    // Only the step from 0 to 1 calls back: when a second watched flag rises the count goes from 1
    // to 2 and nothing is reported.
    if (raisedFlags++ == 0) DoRaise();
}

void FlagListenerCore::OnLowered(Flag&) {
    if (destroyed) return;
    if (--raisedFlags == 0) DoLower();
}

// A callback may destroy the listener that owns this core; the core stays alive until it returns.
void FlagListenerCore::DoRaise() {
    if (!risenCallback || destroyed) return;
    auto keep = shared_from_this();
    risenCallback();
}

void FlagListenerCore::DoLower() {
    if (!loweredCallback || destroyed) return;
    auto keep = shared_from_this();
    loweredCallback();
}

namespace {
FlagService& ServiceFromRegistry() {
    FlagService* service = ServiceManager::Get<FlagService>();
    if (!service)
        throw engine::InvalidOperationError(
            "a FlagListener needs the FlagService, which is not created yet");
    return *service;
}
}  // namespace

FlagListener::FlagListener(Callback raisedCallback, Callback loweredCallback,
                           std::vector<std::string> flagIds,
                           std::vector<std::string> invertedFlagIds, bool autoStart, bool autoFire)
    : FlagListener(ServiceFromRegistry(), std::move(raisedCallback), std::move(loweredCallback),
                   std::move(flagIds), std::move(invertedFlagIds), autoStart, autoFire) {}

FlagListener::FlagListener(FlagService& service, Callback raisedCallback, Callback loweredCallback,
                           std::vector<std::string> flagIds,
                           std::vector<std::string> invertedFlagIds, bool autoStart, bool autoFire)
    : core_(std::make_shared<FlagListenerCore>()),
      flagIDs_(std::move(flagIds)),
      flagIDsInverted_(std::move(invertedFlagIds)),
      flagService_(&service) {
    core_->risenCallback = std::move(raisedCallback);
    core_->loweredCallback = std::move(loweredCallback);
    // With autoFire a callback runs before this constructor returns, so it must not rely on the
    // creator's pointer to the listener.
    if (autoStart) Start(autoFire);
}

FlagListener::~FlagListener() {
    // Set before Dispose because removal from a locked list is deferred: a notification under way
    // may still reach the core, which then ignores it.
    core_->destroyed = true;
    Dispose();
}

void FlagListener::Start(bool autoFire) {
    // Dispose leaves started_ set, so a disposed listener cannot be started again.
    if (started_) return;
    started_ = true;
    FlagService* service = flagService_.Get();
    if (!service)
        throw engine::InvalidOperationError("FlagListener.Start: the FlagService is gone");
    // An id listed twice is registered and counted twice. When that flag falls the count goes from
    // 2 through 1 to 0, so the lowered callback still runs once.
    for (const std::string& id : flagIDs_) {
        service->AddListener(id, *this, false);
        if (service->IsRaised(id)) core_->raisedFlags++;
    }
    for (const std::string& id : flagIDsInverted_) {
        service->AddListener(id, *this, true);
        // An inverted flag counts while it is lowered. With normal flag A raised and inverted flag
        // B lowered the count starts at 2, and it reaches 0 only once A is lowered and B is
        // raised.
        if (!service->IsRaised(id)) core_->raisedFlags++;
    }
    if (autoFire) {
        if (core_->raisedFlags > 0)
            core_->DoRaise();
        else
            core_->DoLower();
    }
}

void FlagListener::Dispose() {
    // The destructor calls this again after an explicit Dispose; disposed_ makes the second call
    // do nothing.
    if (!started_ || disposed_) return;
    disposed_ = true;
    FlagService* service = flagService_.Get();
    if (!service) return;  // the flags went with it
    for (const std::string& id : flagIDs_) service->RemoveListener(id, *this);
    for (const std::string& id : flagIDsInverted_) service->RemoveListener(id, *this);
}

void FlagListener::LogStatus() const {
    FlagService* service = flagService_.Get();
    auto line = [&](const std::string& id, bool inverted) {
        const bool raised = service && service->IsRaised(id);
        // Green means the condition holds: a raised normal flag or a lowered inverted one. Without
        // a service every flag reads as lowered.
        const char* colour = raised != inverted ? "green" : "red";
        return engine::Format("{0}, <color={2}>{1}</color>\n", id, raised ? "Raised" : "Lowered",
                              colour);
    };
    std::string text = "Normal Flags\n";
    for (const std::string& id : flagIDs_) text += line(id, false);
    text += "Inverted Flags\n";
    for (const std::string& id : flagIDsInverted_) text += line(id, true);
    engine::Log::Info(text);
}

}  // namespace corvant::plinth::services::flags::internal
