// Missing dependencies of a component read the same wherever they are checked: the component,
// its object and what is missing.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/requirements.h"

using namespace engine;

namespace {

struct Lamp : Component {};
struct Impeller : Component {};
struct Switch : Component {};

// Turns the outcome of a call into text that can be compared. A call that throws nothing yields
// the fallback text and so fails the comparison, while an exception of another type passes through
// to the test framework.
std::string MessageOf(const Function<void()>& fn) {
    try {
        fn();
    } catch (const InvalidOperationError& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

TEST(RequirementsTest, NameTheComponentItsObjectAndWhatIsMissing) {
    auto& registry = ComponentRegistry::Global();
    registry.Register<Lamp>();
    registry.Register<Impeller>();
    registry.Register<Switch>();
    Engine engine;
    SceneObject* panel = engine.CreateObject("Panel");
    Switch& sw = *panel->AddComponent<Switch>();
    Lamp* lamp = panel->AddComponent<Lamp>();

    EXPECT_EQ(&RequireSibling<Lamp>(sw), lamp);
    // Impeller starts with a vowel, so the expected text also fixes the article as "an".
    EXPECT_EQ(MessageOf([&] { RequireSibling<Impeller>(sw); }),
              "Switch on 'Panel' needs an Impeller on its object");
    EXPECT_EQ(&Require(sw, lamp, "its lamp"), lamp);
    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_EQ(MessageOf([&] { Require<Lamp>(sw, nullptr, "its lamp"); }),
              "Switch on 'Panel' needs its lamp");
}

}  // namespace
