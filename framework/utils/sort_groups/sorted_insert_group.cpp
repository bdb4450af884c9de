/*
 * Finds an element's place in one walk over the children, then reparents it and sets its sibling
 * index. The walk ends before anything moves, so a child without the component raises the error
 * with the order untouched.
 */
#include "framework/utils/sort_groups/sorted_insert_group.h"

#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "framework/utils/sort_groups/sorted_insert_element.h"

namespace corvant::plinth::utils::sort_groups {

void SortedInsertGroup::Insert(SortedInsertElement& element) {
    engine::SceneObject& group = sceneObject();
    engine::SceneObject& obj = element.sceneObject();
    const std::size_t count = group.ChildCount();
    std::size_t index = count;
    for (std::size_t i = 0; i < count; ++i) {
        engine::SceneObject* child = group.GetChild(i);
        auto* other = child->GetComponent<SortedInsertElement>();
        if (!other)
            throw engine::InvalidOperationError("child '" + child->name() + "' of sort group '" +
                                                group.name() + "' has no SortedInsertElement");
        if (other->Priority() > element.Priority()) {
            index = i;
            break;
        }
    }
    // Read before SetParent, which would make it true for newcomers too. With priorities 4, 3, 5,
    // moving the first finds index 2, lowered to 1, which gives 3, 4, 5.
    const bool wasChild = obj.parent() == &group;
    // Leaving its old place shifts the later children down by one.
    if (wasChild && index != count && obj.SiblingIndex() < index) --index;
    obj.SetParent(&group, true);
    // The count now includes the element, so the last place is one less.
    obj.SetSiblingIndex(index == count ? group.ChildCount() - 1 : index);
}

}  // namespace corvant::plinth::utils::sort_groups
