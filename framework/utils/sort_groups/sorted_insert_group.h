// SortedInsertGroup: keeps its object's children in ascending priority order, and among equal
// priorities in the order they were inserted. Later children draw above earlier ones, so a higher
// priority draws above a lower one. Every child must carry a SortedInsertElement.
#pragma once

#include "engine/core/component.h"

namespace corvant::plinth::utils::sort_groups {

class SortedInsertElement;

class SortedInsertGroup : public engine::Component {
  public:
    // Places the element's object among the children: before the first child whose priority is
    // strictly greater, else last. An element already in the group is moved to its place.
    void Insert(SortedInsertElement& element);
};

}  // namespace corvant::plinth::utils::sort_groups
