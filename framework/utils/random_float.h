// RandomFloat: designer data for a number drawn anew at every read, uniformly between min and max
// (both included), or always max.
#pragma once

namespace engine {
class Fields;
}

namespace corvant::plinth::utils {

struct RandomFloat {
    bool AlwaysMax = false;
    float min = 0;
    float max = 1;

    float Value() const;
    void Describe(engine::Fields& f);
};

}  // namespace corvant::plinth::utils
