/*
 * Start records a position in the chosen space; each LateUpdate reads the current one, puts back
 * the locked axes and writes the result in the same space.
 */
#include "framework/utils/scripts/lock_transform_position.h"

#include <string>

#include "engine/assets/fields.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::utils::scripts {

void LockTransformPosition::Describe(engine::Fields& f) {
    f.Enum("mode", mode, {{"Local", 0}, {"World", 1}});
    f("lockX", lockX);
    f("lockY", lockY);
    f("lockZ", lockZ);
}

engine::Vec3 LockTransformPosition::Read() const {
    switch (mode) {
        case Mode::Local:
            return sceneObject().localPosition();
        case Mode::World:
            return sceneObject().position();
    }
    throw engine::NotImplementedError("LockTransformPosition mode " +
                                      std::to_string(static_cast<int>(mode)));
}

void LockTransformPosition::Start() {
    // An unknown mode is passed over here, so its error first appears in LateUpdate.
    if (mode == Mode::Local || mode == Mode::World) startPos_ = Read();
}

void LockTransformPosition::LateUpdate() {
    // Read throws on an unknown mode, so the else branch below can only mean World.
    engine::Vec3 p = Read();
    if (lockX) p.x = startPos_.x;
    if (lockY) p.y = startPos_.y;
    if (lockZ) p.z = startPos_.z;
    if (mode == Mode::Local)
        sceneObject().SetLocalPosition(p);
    else
        sceneObject().SetPosition(p);
}

}  // namespace corvant::plinth::utils::scripts
