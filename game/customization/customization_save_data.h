// The customization section of the save document: the id of the skin in use, where the empty
// text means the default skin. It is CustomizationService::SaveData; it lives in its own header
// so the save document can hold it without the service.
#pragma once

#include <string>

#include "engine/assets/fields.h"

namespace corvant::tessel::customization {

struct CustomizationSaveData {
    std::string activeSkinId;
    void Describe(engine::Fields& f) { f("activeSkinId", activeSkinId); }
};

}  // namespace corvant::tessel::customization
