// Registers the audio service's scene components and their designer-callable methods.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace corvant::plinth::services::audio {

void RegisterAudioComponents(engine::ComponentRegistry& registry);

}  // namespace corvant::plinth::services::audio
