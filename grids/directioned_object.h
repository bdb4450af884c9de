// DirectionedObject<T>: one value per grid direction plus a neutral one, read by an optional
// direction or by a free 2D vector (through GetDirection).
#pragma once

#include <optional>

#include "engine/core/errors.h"
#include "engine/math/vec.h"
#include "grids/direction.h"
#include "grids/vector_extensions.h"

namespace corvant::grids {

template <class T>
struct DirectionedObject {
    T left{}, right{}, up{}, down{}, neutral{};

    // `neutral` for none; NotImplementedError for Forward and Back.
    T& operator[](std::optional<Direction> direction) {
        if (!direction) return neutral;
        switch (*direction) {
            case Direction::Left:
                return left;
            case Direction::Right:
                return right;
            case Direction::Up:
                return up;
            case Direction::Down:
                return down;
            default:
                throw engine::NotImplementedError("direction " +
                                                  std::to_string(static_cast<int>(*direction)) +
                                                  " is not a grid direction");
        }
    }
    T& operator[](engine::Vec2 vec) {
        return (*this)[plinth::utils::extensions::VectorExtensions::GetDirection(vec)];
    }
};

}  // namespace corvant::grids
