// RectMask: clips everything under its object (drawing and pointer hits) to its rectangle.
#pragma once

#include "engine/core/component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
