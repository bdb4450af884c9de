/*
 * Reads a JSON script into SimScript and refuses it with an AssetError at the first mistake, so
 * that the player can rely on what it gets. Parse fills the structs through their Describe
 * methods, checks the input kind, the event count and then each event, and last sorts the events
 * by frame. Both lastFrame and the player depend on that order.
 */
#include "platform/headless/sim_script.h"

#include <algorithm>

#include "engine/assets/json_io.h"
#include "engine/core/errors.h"
#include "engine/input/key_code.h"

namespace platform::headless {

// Only the frame is required; a field left out keeps its default, which Parse reads as not given.
void SimScriptEvent::Describe(engine::Fields& f) {
    f.Required("frame", frame);
    f("swipe", swipe);
    f("from", from);
    f("stroke", stroke);
    f("duration", duration);
    f("lead", lead);
    f("key", key);
    f("hold", hold);
    f("touch", touch);
    f("mouse", mouse);
    f("position", position);
    f("finger", finger);
    f("button", button);
    f("click", click);
    f("clock", clock);
    f("clockAdvance", clockAdvance);
    f("quit", quit);
}

void SimScript::Describe(engine::Fields& f) {
    f("input", input);
    f.Required("events", events);
}

namespace {
bool OneOf(const std::string& v, std::initializer_list<const char*> options) {
    return std::any_of(options.begin(), options.end(), [&](const char* o) { return v == o; });
}
}  // namespace

// Range checks also cover fields the event's action does not use, so a click with button 5 is
// refused.
SimScript SimScript::Parse(const std::string& text, const std::string& source) {
    SimScript script;
    engine::ReadJson(script, text, source);
    if (!OneOf(script.input, {"touch", "keyboard"}))
        throw engine::AssetError(source, "/input", "expected \"touch\" or \"keyboard\"");
    if (script.events.size() > kMaxEvents)
        throw engine::AssetError(source, "/events",
                                 "at most " + std::to_string(kMaxEvents) + " events, not " +
                                     std::to_string(script.events.size()));
    for (std::size_t i = 0; i < script.events.size(); ++i) {
        const SimScriptEvent& e = script.events[i];
        const std::string at = "/events/" + std::to_string(i);
        // Either field makes a stroke: a duration of 0.2 alone is a finger held still for that
        // long.
        const bool stroke = e.stroke != engine::Vec2{} || e.duration != 0;
        // Each test adds 0 or 1. A key together with a click gives 2, an event with only a lead
        // gives 0, and both are refused.
        int actions = stroke + !e.swipe.empty() + !e.key.empty() + !e.touch.empty() + !e.mouse.empty() +
                      !e.click.empty() + !e.clock.empty() + (e.clockAdvance != 0) + e.quit;
        if (actions != 1)
            throw engine::AssetError(
                source, at,
                "expected exactly one of swipe, stroke, key, touch, mouse, click, clock, "
                "clockAdvance, quit");
        if (e.frame < 1 || e.frame > kMaxFrames)
            throw engine::AssetError(source, at + "/frame",
                                     "frames count from 1 to " + std::to_string(kMaxFrames));
        if (!e.swipe.empty() && !OneOf(e.swipe, {"left", "right", "up", "down"}))
            throw engine::AssetError(source, at + "/swipe", "expected left, right, up or down");
        // KeyCode::None stands for an unknown name here, so the player can convert the name again
        // without a check.
        if (!e.key.empty() && engine::KeyCodeFromName(e.key) == engine::KeyCode::None)
            throw engine::AssetError(source, at + "/key", "no key named \"" + e.key + "\"");
        if (e.duration < 0 || e.duration > 60)
            throw engine::AssetError(source, at + "/duration", "a stroke lasts 0 to 60 seconds");
        if (e.lead < 0 || e.lead >= 1)
            throw engine::AssetError(source, at + "/lead", "expected a share of a frame, 0 to below 1");
        // A hold of 0 would schedule the release for a frame whose scheduled feeds the player has
        // already delivered, and the key would stay down.
        if (e.hold < 1 || e.hold > kMaxFrames)
            throw engine::AssetError(
                source, at + "/hold",
                "a key is held for 1 to " + std::to_string(kMaxFrames) + " frames");
        if (!e.touch.empty() && !OneOf(e.touch, {"began", "moved", "ended", "canceled"}))
            throw engine::AssetError(source, at + "/touch",
                                     "expected began, moved, ended or canceled");
        if (!e.mouse.empty() && !OneOf(e.mouse, {"down", "up", "move"}))
            throw engine::AssetError(source, at + "/mouse", "expected down, up or move");
        if (e.button < 0 || e.button > 2)
            throw engine::AssetError(source, at + "/button", "mouse buttons are 0, 1 and 2");
        // Only whether the time parses matters here; the player parses the text again when the
        // event starts.
        engine::DateTime unused;
        if (!e.clock.empty() && !engine::DateTime::ParseIso(e.clock, unused))
            throw engine::AssetError(source, at + "/clock",
                                     "expected a local time \"YYYY-MM-DDTHH:MM:SS\"");
    }
    // Sorting comes after the checks so that the index in an error is the event's place in the
    // script text. It is stable so that events of the same frame keep their written order, such as
    // a mouse move before a press.
    std::stable_sort(
        script.events.begin(), script.events.end(),
        [](const SimScriptEvent& a, const SimScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

// Relies on the sorted order. Follow-ups can run later: a swipe in last frame 10 lifts in frame
// 17.
int64_t SimScript::lastFrame() const {
    return events.empty() ? 0 : events.back().frame;
}

}  // namespace platform::headless
