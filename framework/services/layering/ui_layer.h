// UILayer: one named layer of a layered canvas; UI objects are parented to its object. Its place
// among the canvas's layers is kept by its SortedInsertElement.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/utils/sort_groups/sorted_insert_element.h"

namespace corvant::plinth::services::layering {

class UILayer : public engine::Component {
  public:
    // The element on the same object, looked up on first use and then kept.
    utils::sort_groups::SortedInsertElement& SortElement();

  private:
    engine::Ref<utils::sort_groups::SortedInsertElement> sortElement_;
};

}  // namespace corvant::plinth::services::layering
