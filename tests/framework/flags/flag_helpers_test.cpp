/*
 * Drives two helpers on top of the flag service: one selects a value from the flags that are up,
 * the other turns switches into callbacks. Each test raises and lowers flags through the service,
 * and the helpers react within that same call, so results are checked straight away with no frame
 * in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "framework/services/flags/flag_listeners/callback_flag_listener.h"
#include "framework/services/flags/flag_listeners/select_by_flags.h"
#include "framework/services/flags/flag_service.h"
#include "framework/support/service_fixture.h"

namespace {

using corvant::plinth::services::flags::FlagService;
using corvant::plinth::services::flags::flag_listeners::CallbackFlagListener;
using corvant::plinth::services::flags::flag_listeners::SelectByFlags;

class FlagHelpersTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    fwtest::TempAssets assets{engine};
    // Members are initialised in declaration order, so the engine and the assets must stand above
    // this line, which uses both.
    FlagService* flags = fwtest::StartRegistry(engine, assets, {R"({"type": "FlagService"})"})
                             .SafeInitializeService<FlagService>();
    // Its address alone serves as the identity of the holder that raises and lowers flags; the
    // number is not used.
    int owner = 0;
};

TEST_F(FlagHelpersTest, SelectByFlagsPicksTheFirstRaisedOptionElseTheDefault) {
    // The lists run in parallel: value "A" goes with flag "a", "B" with "b", neither has inverted
    // flags, and "D" applies when no option holds.
    SelectByFlags<std::string> select({"A", "B"}, {{"a"}, {"b"}}, {{}, {}}, "D");
    std::vector<std::pair<std::string, std::string>> changes;
    select.ValueChanged.Add(
        [&](const std::string& from, const std::string& to) { changes.emplace_back(from, to); });
    EXPECT_EQ(select.ActiveValue(), "D");
    flags->SetFlagToRaisedBy("b", &owner);
    EXPECT_EQ(select.ActiveValue(), "B");
    // Both flags are now up, and "A" wins because it is listed first, not because it was raised
    // last.
    flags->SetFlagToRaisedBy("a", &owner);
    EXPECT_EQ(select.ActiveValue(), "A");
    flags->SetFlagToLoweredBy("a", &owner);
    EXPECT_EQ(select.ActiveValue(), "B");
    EXPECT_EQ(changes.back(), (std::pair<std::string, std::string>{"A", "B"}));
    // A switch that leaves the selection as it is reports nothing.
    flags->SetFlagToRaisedBy("a", &owner);
    const std::size_t before = changes.size();
    flags->SetFlagToRaisedBy("b", &owner);   // b already held: no switch at all
    flags->SetFlagToLoweredBy("b", &owner);  // A still wins
    EXPECT_EQ(changes.size(), before);
    EXPECT_EQ(select.ActiveValue(), "A");

    // After Dispose the selection is frozen: no flag is raised any more, yet the value stays "A"
    // instead of falling back to "D".
    select.Dispose();
    flags->SetFlagToLoweredBy("a", &owner);
    EXPECT_EQ(select.ActiveValue(), "A");
}

TEST_F(FlagHelpersTest, SelectByFlagsHonoursInvertedFlags) {
    flags->SetFlagToRaisedBy("menu", &owner);
    // Option "Play" holds while "menu" is lowered.
    SelectByFlags<int> select({1, 2}, {{}, {"store"}}, {{"menu"}, {}}, 0);
    // Neither option holds: "menu" is raised, which blocks 1, and "store" is down, which 2 needs.
    // The default 0 is therefore chosen from the flags' state at construction.
    EXPECT_EQ(select.ActiveValue(), 0);
    flags->SetFlagToLoweredBy("menu", &owner);
    EXPECT_EQ(select.ActiveValue(), 1);
}

TEST_F(FlagHelpersTest, CallbackFlagListenerHearsLaterSwitchesOnly) {
    flags->SetFlagToRaisedBy("a", &owner);
    std::vector<std::string> heard;
    CallbackFlagListener listener([&] { heard.push_back("raised"); },
                                  [&] { heard.push_back("lowered"); }, {"a", "b"});
    EXPECT_TRUE(listener.IsRaised());
    EXPECT_TRUE(heard.empty());
    // One raised flag is enough for this listener, so raising "b" and then lowering "a" changes
    // nothing. It hears "lowered" once, when the last of the two goes down.
    flags->SetFlagToRaisedBy("b", &owner);
    flags->SetFlagToLoweredBy("a", &owner);
    flags->SetFlagToLoweredBy("b", &owner);
    EXPECT_EQ(heard, (std::vector<std::string>{"lowered"}));
}

}  // namespace
