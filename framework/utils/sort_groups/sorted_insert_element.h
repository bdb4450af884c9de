// SortedInsertElement: a child of a SortedInsertGroup with the priority that orders it.
#pragma once

#include <cstdint>

#include "engine/assets/fields.h"
#include "engine/core/component.h"

namespace corvant::plinth::utils::sort_groups {

class SortedInsertElement : public engine::Component {
  public:
    int32_t Priority() const { return priority; }
    void SetPriority(int32_t value) { priority = value; }

    void Describe(engine::Fields& f) override { f("priority", priority); }

    int32_t priority = 0;
};

}  // namespace corvant::plinth::utils::sort_groups
