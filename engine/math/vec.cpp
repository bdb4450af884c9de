/*
 * Writes vectors and integer cells as text, their components in parentheses and separated by
 * commas, through Format.
 */
#include "engine/math/vec.h"

#include "engine/core/format.h"

namespace engine {
std::string ToString(Vec2 v) {
    return Format("({0}, {1})", v.x, v.y);
}
std::string ToString(Vec3 v) {
    return Format("({0}, {1}, {2})", v.x, v.y, v.z);
}
std::string ToString(Vec2Int v) {
    return Format("({0}, {1})", v.x, v.y);
}
}  // namespace engine
