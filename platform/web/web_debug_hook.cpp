// WebDebugHook: the state the browser tests read from the page, and the calls they make into it.
// In order: state helpers (phase names, JSON pairs); the exported C functions (state,
// preferences, vibration, sharing); the hook that refreshes the state after each frame.
#include "platform/web/web_debug_hook.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/text.h"
#include "platform/web/console_sink.h"
#include "platform/web/web_app.h"
#include "platform/web/web_platform.h"

namespace {

// clang-format off
EM_JS(void, tessel_install_debug_hook, (), {
    var text = function(s) {
        // The extra byte is for the terminating zero, which lengthBytesUTF8 leaves out: "é" takes
        // two bytes, so three are allocated. The caller frees the copy.
        var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
        stringToUTF8(s, p, n);
        return p;
    };
    var call = function(fn, args) {
        // Null stays a null pointer, which the C functions read as "no value"; other arguments
        // become text, so the number 5 arrives as "5".
        var ptrs = args.map(function(a) { return a === null ? 0 : text(String(a)); });
        // The copies live only for the call and are freed even when it throws, so a C function
        // must copy whatever it wants to keep.
        try { return fn.apply(null, ptrs); } finally { ptrs.forEach(function(p) { if (p) _free(p); }); }
    };
    window.tessel = {
        state: function() {
            // UTF8ToString copies the text out at once, so the next call may overwrite the C++
            // buffer.
            var s = JSON.parse(UTF8ToString(_tessel_debug_state()));
            // The state of the Web Audio contexts is known only on the JavaScript side, so it is
            // added here and not in WebDebugHook::State.
            s.audio.contexts = [];
            if (typeof AL !== "undefined" && AL.contexts)
                for (var id in AL.contexts)
                    if (AL.contexts[id] && AL.contexts[id].audioCtx)
                        s.audio.contexts.push(AL.contexts[id].audioCtx.state);
            return s;
        },
        preference: function(key) {
            var p = call(_tessel_debug_preference, [key]);
            // A null pointer means the key is not stored. A stored empty text comes back as a
            // pointer to a lone zero byte and gives "", so a test can tell the two apart.
            if (!p) return null;
            var v = UTF8ToString(p);
            // tessel_debug_preference hands over a malloc'd copy, which is released once it has
            // been decoded.
            _free(p);
            return v;
        },
        setPreference: function(key, value) {
            return call(_tessel_debug_set_preference, [key, value]) !== 0;
        },
        vibrate: function(pattern, repeat) {
            // A plain number becomes a one-step list marked with repeat -2: vibrate(50) sends
            // [50], count 1, repeat -2, while vibrate([100, 50, 100], -1) sends three steps with
            // repeat -1.
            var steps = typeof pattern === "number" ? [pattern] : pattern;
            // Room for at least one double, so an empty pattern still has a real address to pass
            // and free.
            var p = _malloc(8 * Math.max(1, steps.length));
            // HEAPF64 is indexed in doubles of 8 bytes, so the byte address is divided by 8:
            // address 4096 is index 512, and the next step goes to 513.
            for (var i = 0; i < steps.length; ++i) HEAPF64[(p >> 3) + i] = steps[i];
            try {
                _tessel_debug_vibrate(p, steps.length, typeof pattern === "number" ? -2 : repeat);
            } finally {
                _free(p);
            }
        },
        cancelVibration: function() { _tessel_debug_vibrate(0, 0, -3); },
        setVibrationEnabled: function(on) { _tessel_debug_set_vibration_enabled(on ? 1 : 0); },
        share: function(text, url) { return call(_tessel_debug_share, [text, url]) !== 0; }
    };
});
EM_JS(void, tessel_remove_debug_hook, (), { delete window.tessel; });
// clang-format on

const char* PhaseName(engine::TouchPhase p) {
    // There is no default case, so compilers that check enum switches can point out a phase added
    // later; an unlisted value falls through to the empty text.
    switch (p) {
        case engine::TouchPhase::Began:
            return "Began";
        case engine::TouchPhase::Moved:
            return "Moved";
        case engine::TouchPhase::Stationary:
            return "Stationary";
        case engine::TouchPhase::Ended:
            return "Ended";
        case engine::TouchPhase::Canceled:
            return "Canceled";
    }
    return "";
}

nlohmann::json Pair(float x, float y) {
    // The floats are widened to double, so 0.1f is written as 0.10000000149011612; tests should
    // compare with a tolerance.
    return nlohmann::json::array({x, y});
}

// Every text and button that the last frame drew visibly on a screen canvas: its object, its
// rectangle on the screen in pixels from the lower left ([left, bottom, right, top]) and, for
// texts, the laid-out text's size against its rectangle's (both in canvas units), so a test
// can tell what lies off the screen or does not fit its box.
class UiRectangles {
  public:
    // Entries are appended straight to the caller's array, which must outlive this object.
    explicit UiRectangles(nlohmann::json& out) : out_(out) {}

    void OnGraphic(engine::Graphic& g, const engine::UIState& st) {
        // The walker's alpha and the graphic's own multiply: 0.1 times 0.1 is 0.01 and is skipped
        // as invisible, 0.5 times 0.5 is 0.25 and is listed.
        if (st.alpha * g.color().a < 0.02f) return;
        engine::SceneObject& o = g.sceneObject();
        auto* text = dynamic_cast<engine::Text*>(&g);
        const bool button = o.GetComponent<engine::Button>() != nullptr;
        // An empty text is dropped unless its object is also a button. Other graphics, such as
        // plain images, are listed only when their object has a Button.
        if ((!text || text->text().empty()) && !button) return;
        auto* rt = o.GetComponent<engine::RectTransform>();
        if (!rt) return;
        const engine::Rect r = rt->rect();
        // Two opposite corners are carried through the canvas transform. A negative scale can swap
        // them, so the minimum and maximum below put left and bottom first again.
        const engine::Vec3 a = st.world.MultiplyPoint({r.x, r.y, 0});
        const engine::Vec3 b = st.world.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
        nlohmann::json e = {
            {"name", Path(o)},
            {"kind", text ? "text" : "button"},
            {"rect", nlohmann::json::array({std::min(a.x, b.x), std::min(a.y, b.y),
                                            std::max(a.x, b.x), std::max(a.y, b.y)})}};
        if (text) {
            // These sizes stay in the element's own units, without the world transform, so the two
            // can be compared directly.
            e["text"] = text->text();
            e["textSize"] = Pair(text->renderedSize().x, text->renderedSize().y);
            e["boxSize"] = Pair(r.width, r.height);
        }
        out_.push_back(std::move(e));
    }
    // The walker's other callback has nothing to add, since buttons are found through their
    // graphics in OnGraphic.
    void OnSelectable(engine::Selectable&) {}

  private:
    static std::string Path(const engine::SceneObject& o) {
        // The root's name is left out for everything below it: Play under Menu under the root
        // Canvas gives "Menu/Play", while the root itself gives "Canvas".
        return o.parent() && o.parent()->parent() ? Path(*o.parent()) + "/" + o.name() : o.name();
    }
    nlohmann::json& out_;
};

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tessel_debug_state() {
    // Static, so the returned pointer stays valid after the return, until the next call replaces
    // the text.
    static std::string text;
    auto* hook = platform::web::WebDebugHook::Current();
    text = hook ? hook->State() : "{}";
    return text.c_str();
}

// A malloc'd copy of the stored text (the caller frees it), or null.
EMSCRIPTEN_KEEPALIVE char* tessel_debug_preference(const char* key) {
    auto* hook = platform::web::WebDebugHook::Current();
    if (!hook || !key) return nullptr;
    const auto value = hook->platform().preferences().GetString(key);
    if (!value) return nullptr;
    // Allocated with malloc because the page releases it with _free; the extra byte holds the
    // terminator written below.
    char* out = static_cast<char*>(std::malloc(value->size() + 1));
    std::copy(value->begin(), value->end(), out);
    out[value->size()] = '\0';
    return out;
}

EMSCRIPTEN_KEEPALIVE int tessel_debug_set_preference(const char* key, const char* value) {
    auto* hook = platform::web::WebDebugHook::Current();
    if (!hook || !key) return 0;
    engine::PreferencesStore& store = hook->platform().preferences();
    if (value)
        store.SetString(key, value);
    else
        store.DeleteKey(key);
    // The result is that of the flush, so 1 means the change was written out and not just held in
    // memory.
    return store.Flush() ? 1 : 0;
}

// Plays `count` milliseconds from `steps` through the platform's vibrator: a duration when
// `repeat` is -2, a pattern otherwise; -3 cancels.
EMSCRIPTEN_KEEPALIVE void tessel_debug_vibrate(const double* steps, int count, int repeat) {
    auto* hook = platform::web::WebDebugHook::Current();
    if (!hook) return;
    engine::Vibrator& vibrator = hook->platform().vibrator();
    // Cancelling comes first and never touches steps, which is null in that call.
    if (repeat == -3) {
        vibrator.Cancel();
    } else if (repeat == -2) {
        // steps[0] exists only when count is above zero; an empty duration does nothing.
        if (count > 0) vibrator.Vibrate(static_cast<int64_t>(steps[0]));
    } else {
        // The page sends doubles because it writes through HEAPF64. Fractions of a millisecond are
        // cut off: 16.7 becomes 16.
        std::vector<int64_t> pattern;
        for (int i = 0; i < count; ++i) pattern.push_back(static_cast<int64_t>(steps[i]));
        vibrator.Vibrate(pattern, repeat);
    }
}

EMSCRIPTEN_KEEPALIVE void tessel_debug_set_vibration_enabled(int on) {
    auto* hook = platform::web::WebDebugHook::Current();
    // Does nothing when there is no hook or the game has set no switch.
    if (hook && hook->setVibrationEnabled) hook->setVibrationEnabled(on != 0);
}

EMSCRIPTEN_KEEPALIVE int tessel_debug_share(const char* text, const char* url) {
    auto* hook = platform::web::WebDebugHook::Current();
    // A null text or url is passed on as an empty one. The && binds tighter than ?:, so a missing
    // hook gives 0.
    return hook && hook->platform().share().Share(text ? text : "", url ? url : "") ? 1 : 0;
}

}  // extern "C"

namespace platform::web {

// The exported C functions carry no object, so they reach the hook through this pointer; null
// means none is alive.
WebDebugHook* WebDebugHook::current_ = nullptr;

WebDebugHook::WebDebugHook(engine::Engine& engine, WebApp& app, WebPlatform& platform,
                           const ConsoleSink& log)
    : engine_(engine), app_(app), platform_(platform), log_(log) {
    // The newest hook becomes the one the page talks to. It holds only references, so the engine,
    // app, platform and log must outlive it.
    current_ = this;
    tessel_install_debug_hook();
}

WebDebugHook::~WebDebugHook() {
    tessel_remove_debug_hook();
    if (current_ == this) current_ = nullptr;
}

// Must run once after each engine frame: a second call in the same frame would count the same
// Began or Ended phase again, and a skipped one would miss it.
void WebDebugHook::AfterFrame() {
    const engine::InputSystem& input = engine_.GetSystem<engine::InputSystem>();
    // The highest number of touches seen in any one frame so far, canceled and ended ones included
    // while the input still lists them.
    mostTouches_ = std::max(mostTouches_, input.touchCount());
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch& t = input.GetTouch(i);
        if (t.phase == engine::TouchPhase::Began) {
            ++touchesBegan_;
            lastBegan_ = t.position;
        } else if (t.phase == engine::TouchPhase::Ended) {
            ++touchesEnded_;
            lastEnded_ = t.position;
        } else if (t.phase == engine::TouchPhase::Canceled) {
            ++touchesCanceled_;
        }
    }
}

std::string WebDebugHook::State() const {
    using nlohmann::json;
    engine::InputSystem& input = engine_.GetSystem<engine::InputSystem>();
    const WebFrameStats& s = app_.stats();
    const engine::DrawList& drawn = engine_.GetSystem<engine::RenderSystem>().drawList();
    json touches = json::array();
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch& t = input.GetTouch(i);
        touches.push_back({{"id", t.fingerId},
                           {"phase", PhaseName(t.phase)},
                           {"position", Pair(t.position.x, t.position.y)}});
    }
    json aside = json::array();
    for (const std::string& name : platform_.store().setAside()) aside.push_back(name);
    // nlohmann::json turns a braced list of pairs that start with a string into an object.
    // "paused" is the engine's own flag, so in a replay it can stay false while the page is hidden
    // and WebApp runs no frames.
    json state = {
        {"platform", platform_.Name()},
        {"frames", s.frames},
        {"engineFrames", engine_.time().frameCount},
        {"time", engine_.time().time},
        {"fps", s.framesPerSecond},
        {"workMs", s.workMs},
        {"drawCalls", s.drawCalls},
        {"paused", engine_.applicationPaused()},
        {"contextLost", s.contextLost},
        {"scene", engine_.activeSceneIndex()},
        {"drawn",
         {{"meshes", drawn.meshes.size()},
          {"particles", drawn.particles.size()},
          {"uiQuads", drawn.uiQuads.size()}}},
        {"rootObjects", engine_.RootCount()},
        {"canvas",
         {{"css", Pair(s.cssSize.x, s.cssSize.y)},
          {"pixels", json::array({s.pixels.x, s.pixels.y})},
          {"pixelRatio", s.pixelRatio}}},
        {"input",
         {{"touchDevice", app_.touchDevice()},
          {"touches", touches},
          {"touchesBegan", touchesBegan_},
          {"touchesEnded", touchesEnded_},
          {"touchesCanceled", touchesCanceled_},
          {"mostTouches", mostTouches_},
          {"lastBegan", Pair(lastBegan_.x, lastBegan_.y)},
          {"lastEnded", Pair(lastEnded_.x, lastEnded_.y)},
          {"mouse",
           {{"position", Pair(input.mousePosition().x, input.mousePosition().y)},
            {"buttons", json::array({input.GetMouseButton(0), input.GetMouseButton(1),
                                     input.GetMouseButton(2)})}}},
          {"horizontal", input.GetAxisRaw("Horizontal")},
          {"vertical", input.GetAxisRaw("Vertical")}}},
        {"log",
         {{"errors", log_.Count(engine::LogLevel::Error)},
          {"warnings", log_.Count(engine::LogLevel::Warning)}}},
        {"storage", {{"available", platform_.store().available()}, {"setAside", aside}}},
        {"audio", {{"device", engine_.GetSystem<engine::AudioSystem>().device().Name()}}},
    };
    // The rectangles are worked out afresh from the canvases at the time of the call. The walk has
    // to finish before ui is put into the state below, which takes a copy.
    nlohmann::json ui = json::array();
    UiRectangles rectangles(ui);
    std::vector<engine::Canvas*> canvases;
    engine::RenderSystem& render = engine_.GetSystem<engine::RenderSystem>();
    render.SortedRootCanvases(canvases);
    // World-space canvases are left out, because their points are positions in the scene and not
    // pixels on the screen.
    for (engine::Canvas* canvas : canvases)
        if (canvas->renderMode() != engine::RenderMode::WorldSpace)
            engine::CanvasWalker<UiRectangles>(rectangles).Walk(*canvas);
    state["ui"] = {{"screen", json::array({render.screenSize().x, render.screenSize().y})},
                   {"elements", ui}};
    // The game's text is parsed and not pasted in as a string, so tests can read its fields
    // directly; without gameState the key is absent.
    if (gameState) state["game"] = json::parse(gameState(), nullptr, false);
    return state.dump();
}

}  // namespace platform::web
