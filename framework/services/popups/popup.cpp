/*
 * Carries a popup through initialisation and hiding. Hide only asks the service, which comes back
 * through Handle::HidePopup to CompleteHiding, so the service can update its entry and flags
 * around the popup's own hooks.
 */
#include "framework/services/popups/popup.h"

#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/scope_exit.h"
#include "framework/services/popups/popup_service.h"

namespace corvant::plinth::services::popups {

void Popup::Handle::HidePopup() {
    if (Popup* p = popup()) p->CompleteHiding();
}

void Popup::Describe(engine::Fields& f) {
    f("fadesBG", fadesBG);
    f("blocksInput", blocksInput);
    f("canvasID", canvasID);
    f("layerID", layerID);
}

Popup::Handle Popup::Init(PopupService& service) {
    // Stored first, so that Verify and OnInit can already reach the service.
    service_ = &service;
    Verify();
    OnInit();
    return Handle(this);
}

void Popup::Hide() {
    PopupService* s = service();
    if (!s)
        throw engine::InvalidOperationError("popup '" + sceneObject().name() +
                                            "' was not shown by the popup service");
    // typeid(*this) yields the most derived class, which is the service's table key.
    s->HidePopup(typeid(*this));
}

void Popup::CompleteHiding() {
    // The popup goes whatever its hooks or subscribers do.
    engine::ScopeExit destroy([this] { engine::Destroy(&sceneObject()); });
    // If this hook throws, the subscribers are not called, but the destroy still runs.
    OnBeforeHide();
    OnHidden.Invoke(*this);
}

}  // namespace corvant::plinth::services::popups
