/*
 * The handle is freed after the derived destructors have run, unless MarkDestroyed freed it
 * earlier.
 */
#include "engine/core/object.h"

namespace engine {

Object::~Object() { HandleTable::Free(handle_); }

}  // namespace engine
