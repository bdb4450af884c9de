// Replay: a recorded run (seed, frame times, input events, checkpoints) read from and written to
// JSON. In order: reading helpers that name the bad member; number and frame-time text; input
// events to and from JSON; Replay's summary, writing, parsing and loading; the hash of an asset
// folder that tells a replay which assets it was recorded with.
#include "engine/replay/replay.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

using JsonValue = nlohmann::ordered_json;

constexpr const char* kMagic = "tessel-replay";

// Fills from the last digit backwards, so the text has leading zeros: 255 gives fourteen zeros and
// then "ff". No NUL is written; callers must pass the length 16 along.
void HexDigits(uint64_t v, char (&out)[16]) {
    for (int i = 15; i >= 0; --i, v >>= 4) out[i] = "0123456789abcdef"[v & 15];
}

std::string Hex(uint64_t v) {
    char buf[16];
    HexDigits(v, buf);
    return std::string(buf, 16);
}

// `where` is the path of the bad member, such as "/screen/0"; it is empty when the file as a whole
// is at fault.
[[noreturn]] void Fail(const std::string& where, const std::string& why) {
    throw ReplayError(where.empty() ? why : "at " + where + ": " + why);
}

// Rejects nesting deeper than a replay has before the parser sees it, so that no file can make
// parsing or freeing recurse deeply.
void CheckDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that \" does not end the string. Brackets
            // inside strings must not count towards the depth.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > Replay::kMaxDepth)
                Fail("", "nested deeper than a replay is (byte " + std::to_string(i) + ")");
        } else if (c == ']' || c == '}') {
            // A stray closer can take the depth below zero; the parser then rejects the text at
            // that closer, before it gets to anything nested after it.
            --depth;
        }
    }
}

// Returns a reference into `o`, good only as long as the parsed document lives. Members that may
// be absent ("options", "summary") are looked up with find() instead.
const JsonValue& Member(const JsonValue& o, const char* key, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) Fail(where, std::string("missing \"") + key + "\"");
    return *it;
}

int64_t Int(const JsonValue& v, int64_t lo, int64_t hi, const std::string& where) {
    if (!v.is_number_integer()) Fail(where, "expected a whole number");
    // An unsigned value above INT64_MAX would wrap negative in get<int64_t>() (2^64-1 becomes -1)
    // and might pass the range check. It is held at INT64_MAX instead, which any `hi` below that
    // refuses.
    const int64_t n = v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX)
                          ? INT64_MAX
                          : v.get<int64_t>();
    if (n < lo || n > hi)
        Fail(where, std::to_string(n) + " is outside " + std::to_string(lo) + ".." +
                        std::to_string(hi));
    return n;
}

float Float(const JsonValue& v, double limit, const std::string& where) {
    if (!v.is_number()) Fail(where, "expected a number");
    const double d = v.get<double>();
    // Checked as a double, before narrowing: the limits callers pass lie well inside float's
    // range, so the cast below cannot overflow.
    if (!std::isfinite(d) || std::fabs(d) > limit)
        Fail(where, "number outside -" + std::to_string(limit) + ".." + std::to_string(limit));
    return static_cast<float>(d);
}

const std::string& String(const JsonValue& v, std::size_t maxBytes, const std::string& where) {
    if (!v.is_string()) Fail(where, "expected a string");
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() > maxBytes) Fail(where, "longer than " + std::to_string(maxBytes) + " bytes");
    return s;
}

const JsonValue& Array(const JsonValue& v, std::size_t maxSize, const std::string& where) {
    if (!v.is_array()) Fail(where, "expected an array");
    if (v.size() > maxSize)
        Fail(where, std::to_string(v.size()) + " entries, more than " + std::to_string(maxSize));
    return v;
}

uint64_t ParseU64(const std::string& s, int base, const std::string& where) {
    uint64_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, base);
    // from_chars takes no leading space, plus sign or "0x", and reports overflow in r.ec. It stops
    // quietly at the first foreign character, so comparing r.ptr with the end is what refuses
    // "12a".
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size())
        Fail(where, "expected a " + std::string(base == 16 ? "hexadecimal" : "decimal") +
                        " number in a string, got \"" + s.substr(0, 40) + "\"");
    return v;
}

// The fewest significant digits (at most 9, which always suffice) that read back to `v`.
std::string FloatText(float v) {
    char buf[32];
    // Starting at six digits loses nothing, as %g drops trailing zeros: 0.25 comes out as "0.25"
    // at once. A step of 1/60 fails to read back at six and seven digits and ends as
    // "0.016666668". The stop at nine also ends the loop for NaN, which never equals itself.
    for (int digits = 6;; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (digits >= 9 || std::strtof(buf, nullptr) == v) return buf;
    }
}

// Frame steps as text: the shortest digits that read back to the same float, runs as "v*n".
void WriteDts(const std::vector<float>& dts, std::ostream& out) {
    // Steps join a run only when exactly equal, so no timing is lost: 0.02, 0.02, 0.02, 0.01
    // becomes "0.02*3 0.01".
    for (std::size_t i = 0; i < dts.size();) {
        std::size_t run = 1;
        while (i + run < dts.size() && dts[i + run] == dts[i]) ++run;
        if (i > 0) out << ' ';
        out << FloatText(dts[i]);
        if (run > 1) out << '*' << run;
        i += run;
    }
}

// The reverse of WriteDts. `frames` must already be range-checked, because it sizes the
// reservation and bounds each repeat count. `out` must come in empty, since its size is taken as
// the number of steps read so far.
void ParseDts(const std::string& text, int64_t frames, std::vector<float>& out) {
    const std::string where = "/frameDts";
    out.reserve(static_cast<std::size_t>(frames));
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        char* stop = nullptr;
        const float v = std::strtof(p, &stop);  // the text ends in a NUL, so this stops there
        // stop == p means no number was found; without that test the loop would never move on.
        if (stop == p || !std::isfinite(v) || v < 0 || v > 1)
            Fail(where, "expected steps from 0 to 1 s at character " + std::to_string(p - text.data()));
        p = stop;
        int64_t run = 1;
        if (p < end && *p == '*') {
            auto rr = std::from_chars(p + 1, end, run);
            if (rr.ec != std::errc() || run < 1 || run > frames)
                Fail(where, "bad repeat count at character " + std::to_string(p - text.data()));
            p = rr.ptr;
        }
        // Tested before the insert, so a short text with a huge count cannot make the vector grow
        // past `frames`. Subtracting avoids the overflow that adding could bring. With 10 frames
        // and 8 steps read, "0.02*3" fails because 3 is more than the 2 left.
        if (run > frames - static_cast<int64_t>(out.size()))
            Fail(where, "more steps than the " + std::to_string(frames) + " frames");
        out.insert(out.end(), static_cast<std::size_t>(run), v);
    }
    if (static_cast<int64_t>(out.size()) != frames)
        Fail(where, std::to_string(out.size()) + " steps for " + std::to_string(frames) + " frames");
}

// Writes events and checkpoints without building JSON values: a long run has a great many, and
// writing them allocates nothing. Numbers are the shortest text that reads back the same.
class LineWriter {
  public:
    // Puts the commas in by itself: Open() starts a list and each value after the first gets a
    // comma before it. There is one flag and no stack, so the caller must write the comma before a
    // nested list.
    explicit LineWriter(std::ostream& out) : out_(out) {}
    LineWriter& Int(int64_t v) { return Span(std::to_chars(buf_, buf_ + sizeof buf_, v).ptr); }
    // The JSON library's own shortest digits (the same text as a dumped value, and there is no
    // floating-point std::to_chars in every standard library this builds with).
    LineWriter& Float(float v) {
        if (!std::isfinite(v)) return Put("null");
        // The float is widened first, so the digits are those of the double: 0.1f is written as
        // 0.10000000149011612 and narrows back to the same float.
        return Span(nlohmann::detail::to_chars(buf_, buf_ + sizeof buf_, static_cast<double>(v)));
    }
    // Names and digits only: nothing to escape.
    LineWriter& Text(std::string_view s) {
        Sep();
        out_ << '"' << s << '"';
        return *this;
    }
    void Open() {
        out_ << '[';
        first_ = true;
    }
    void Close() { out_ << ']'; }

  private:
    void Sep() {
        if (!first_) out_ << ',';
        first_ = false;
    }
    LineWriter& Span(const char* end) { return Put(std::string_view(buf_, static_cast<std::size_t>(end - buf_))); }
    LineWriter& Put(std::string_view text) {
        Sep();
        out_ << text;
        return *this;
    }
    std::ostream& out_;
    char buf_[32];
    bool first_ = true;
};

// The entries and their order must match what ParseEvent expects for the same kind, including the
// number of entries. Pressing button 0 in frame 12 gives [12,"button",0,1].
void WriteEvent(const ReplayEvent& e, LineWriter& w) {
    w.Open();
    w.Int(e.frame);
    switch (e.type) {
        case ReplayEvent::Type::Input: {
            const InputEvent& in = e.input;
            switch (in.kind) {
                case InputEventKind::Touch:
                    w.Text("touch").Int(in.id).Int(static_cast<int>(in.phase)).Float(in.position.x).Float(in.position.y);
                    break;
                case InputEventKind::MouseButton:
                    w.Text("button").Int(in.id).Int(in.down ? 1 : 0);
                    break;
                case InputEventKind::MousePosition:
                    w.Text("mouse").Float(in.position.x).Float(in.position.y);
                    break;
                case InputEventKind::Key:
                    // Keys are written by name, so a replay does not depend on the numbers behind
                    // KeyCode.
                    w.Text("key").Text(KeyCodeName(static_cast<KeyCode>(in.id))).Int(in.down ? 1 : 0);
                    break;
                case InputEventKind::FocusLost:
                    w.Text("focus");
                    break;
            }
            break;
        }
        case ReplayEvent::Type::Clock: {
            // Enough for an int64_t, whose longest text is 20 characters with its sign. The value
            // goes out as a string because JSON readers that hold numbers as doubles lose digits
            // above 2^53.
            char digits[24];
            w.Text("clock").Text(std::string_view(digits, std::to_chars(digits, digits + sizeof digits, e.value).ptr - digits));
            break;
        }
        case ReplayEvent::Type::Screen:
            w.Text("screen").Int(e.value).Int(e.value2);
            break;
        case ReplayEvent::Type::Pause:
            w.Text("pause").Int(e.value);
            break;
    }
    w.Close();
}

ReplayEvent ParseEvent(const JsonValue& a, int64_t frames, const std::string& where) {
    // Ensures that entries 0 and 1 exist. Each kind below then calls need() before it touches a
    // later entry, and a new kind must do the same.
    if (!a.is_array() || a.size() < 2 || a.size() > 6) Fail(where, "expected [frame, kind, ...]");
    ReplayEvent e;
    e.frame = Int(a[0], 1, frames, where + "/0");
    const std::string& kind = String(a[1], 16, where + "/1");
    auto need = [&](std::size_t n) {
        if (a.size() != n)
            Fail(where, "a \"" + kind + "\" event has " + std::to_string(n) + " entries");
    };
    auto at = [&](std::size_t i) { return where + "/" + std::to_string(i); };
    constexpr double kPixels = 1e6;
    if (kind == "touch") {
        need(6);
        e.input.kind = InputEventKind::Touch;
        e.input.id = static_cast<int>(Int(a[2], -1'000'000, 1'000'000, at(2)));
        // The range is checked before the cast, so no value outside 0..4 ever becomes a
        // TouchPhase. WriteEvent stores the phase as the same plain number.
        e.input.phase = static_cast<TouchPhase>(Int(a[3], 0, 4, at(3)));
        e.input.position = {Float(a[4], kPixels, at(4)), Float(a[5], kPixels, at(5))};
    } else if (kind == "button") {
        need(4);
        e.input.kind = InputEventKind::MouseButton;
        e.input.id = static_cast<int>(Int(a[2], 0, InputSystem::kMouseButtons - 1, at(2)));
        e.input.down = Int(a[3], 0, 1, at(3)) == 1;
    } else if (kind == "mouse") {
        need(4);
        e.input.kind = InputEventKind::MousePosition;
        e.input.position = {Float(a[2], kPixels, at(2)), Float(a[3], kPixels, at(3))};
    } else if (kind == "key") {
        need(4);
        e.input.kind = InputEventKind::Key;
        const KeyCode key = KeyCodeFromName(String(a[2], 32, at(2)));
        if (key == KeyCode::None) Fail(at(2), "no key is called \"" + a[2].get<std::string>() + "\"");
        e.input.id = static_cast<int>(key);
        e.input.down = Int(a[3], 0, 1, at(3)) == 1;
    } else if (kind == "focus") {
        need(2);
        e.input.kind = InputEventKind::FocusLost;
        // The phase is not in the file, so it is set again here.
        e.input.phase = TouchPhase::Canceled;
    } else if (kind == "clock") {
        need(3);
        e.type = ReplayEvent::Type::Clock;
        // The mask clears the top bit, so the result is never negative; for example 2^63 reads as
        // 0.
        e.value = static_cast<int64_t>(ParseU64(String(a[2], 24, at(2)), 10, at(2)) & INT64_MAX);
    } else if (kind == "screen") {
        need(4);
        e.type = ReplayEvent::Type::Screen;
        e.value = Int(a[2], 1, Replay::kMaxScreen, at(2));
        e.value2 = static_cast<int32_t>(Int(a[3], 1, Replay::kMaxScreen, at(3)));
    } else if (kind == "pause") {
        need(3);
        e.type = ReplayEvent::Type::Pause;
        e.value = Int(a[2], 0, 1, at(2));
    } else {
        Fail(at(1), "unknown event kind \"" + kind + "\"");
    }
    return e;
}

}  // namespace

// A linear search: with a repeated key the first entry wins, and an absent key gives `otherwise`.
double Replay::SummaryValue(std::string_view key, double otherwise) const {
    for (const auto& [k, v] : summary)
        if (k == key) return v;
    return otherwise;
}

void Replay::Write(std::ostream& out, const ReplayCheckpoint* closing) const {
    JsonValue j = JsonValue::object();
    j["format"] = kMagic;
    j["version"] = formatVersion;
    j["build"] = build;
    j["assetsHash"] = assetsHash;
    j["seed"] = std::to_string(seed);
    j["clockTicks"] = std::to_string(clockTicks);
    j["input"] = touch ? "touch" : "keyboard";
    j["screen"] = {screen.x, screen.y};
    // The same split decides on "frameDts" further down: a fixed step is stored once, while
    // "variable" promises a list of steps, which Parse then demands.
    if (fixedDt > 0)
        j["dt"] = fixedDt;
    else
        j["dt"] = "variable";
    j["frames"] = frames;
    // ordered_json keeps its members in a vector, so adding another member to `j` can move this
    // one and leave `prefs` dangling. Fill it before the next new key; the same holds for `sum`.
    auto& prefs = j["preferences"] = JsonValue::object();
    for (const auto& [k, v] : preferences) prefs[k] = v;
    j["probe"] = probeNames;
    j["options"] = options;
    auto& sum = j["summary"] = JsonValue::object();
    for (const auto& [k, v] : summary) sum[k] = v;
    // The header is small; events, steps and checkpoints grow with the run, so they go out one
    // at a time and the whole file is never held in memory. One event or checkpoint a line: small
    // diffs, and readable in a bug report.
    out << "{\n";
    // Copies the header members out but leaves the object open. No comma follows the last one, so
    // each later section starts with its own. Keys pass through dump() to be quoted and escaped.
    for (auto it = j.begin(); it != j.end(); ++it)
        out << (it == j.begin() ? "" : ",\n") << "  " << JsonValue(it.key()).dump() << ": " << it->dump();
    // Events after the last frame (a pause before a frame not run yet) belong to a later replay.
    const auto eventsEnd = std::find_if(events.begin(), events.end(), [&](const ReplayEvent& e) { return e.frame > frames; });
    LineWriter line(out);
    out << ",\n  \"events\": [";
    for (auto e = events.begin(); e != eventsEnd; ++e) {
        out << (e == events.begin() ? "\n    " : ",\n    ");
        WriteEvent(*e, line);
    }
    out << (events.begin() == eventsEnd ? "]" : "\n  ]");
    if (fixedDt <= 0) {
        // Only digits, '.', 'e', '-', '*' and spaces: nothing to escape.
        out << ",\n  \"frameDts\": \"";
        WriteDts(dts, out);
        out << '"';
    }
    out << ",\n  \"checkpoints\": [";
    bool first = true;
    auto checkpoint = [&](const ReplayCheckpoint& c) {
        out << (first ? "\n    " : ",\n    ");
        first = false;
        char hex[16];
        HexDigits(c.hash, hex);
        // Gives a line like [60,"00000000000000ff",[1.5,2.0]]. The comma and the last bracket are
        // written by hand, because the inner Open() puts out no separator and Close() only ends
        // the inner list.
        line.Open();
        line.Int(c.frame).Text(std::string_view(hex, 16));
        out << ',';
        line.Open();
        // Stops at the shorter of the two, so values without a probe name are not written and
        // Parse never meets more values than names.
        for (std::size_t i = 0; i < probeNames.size() && i < c.probe.size(); ++i) line.Float(c.probe[i]);
        line.Close();
        out << ']';
    };
    for (const ReplayCheckpoint& c : checkpoints) checkpoint(c);
    // Comes last, and its frame must be above that of the last stored checkpoint, because Parse
    // refuses frames that do not rise.
    if (closing) checkpoint(*closing);
    out << (first ? "]" : "\n  ]") << "\n}\n";
}

std::string Replay::Json() const {
    std::ostringstream out;
    Write(out);
    return std::move(out).str();
}

// Gives a complete replay or throws ReplayError. The order matters: size and depth are checked
// before the JSON parser runs, "frames" is read before the events, steps and checkpoints it
// bounds, and "probe" before the checkpoint values it counts.
Replay Replay::Parse(std::string_view text) {
    if (text.size() > kMaxFileBytes)
        Fail("", "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    if (text.empty()) Fail("", "empty file");
    CheckDepth(text);
    JsonValue j;
    try {
        j = JsonValue::parse(text.begin(), text.end());
    } catch (const JsonValue::parse_error& e) {
        Fail("", "not complete JSON (byte " + std::to_string(e.byte) +
                     (e.byte >= text.size() ? ", the file ends early)" : ")"));
    } catch (const JsonValue::exception& e) {  // a number beyond any range
        Fail("", std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) Fail("", "not a replay (expected a JSON object)");
    // contains() comes first because operator[] on a non-const object would add a missing "format"
    // as null.
    if (!j.contains("format") || !j["format"].is_string() || j["format"] != kMagic)
        Fail("/format", "not a replay (expected \"tessel-replay\")");
    Replay r;
    r.formatVersion = static_cast<int>(Int(Member(j, "version", ""), 1, 1'000'000, "/version"));
    if (r.formatVersion > kFormatVersion)
        Fail("/version", "format " + std::to_string(r.formatVersion) + " is newer than this build reads (" +
                             std::to_string(kFormatVersion) + ")");
    r.build = String(Member(j, "build", ""), kMaxNameBytes, "/build");
    r.assetsHash = String(Member(j, "assetsHash", ""), kMaxNameBytes, "/assetsHash");
    r.seed = ParseU64(String(Member(j, "seed", ""), 24, "/seed"), 10, "/seed");
    r.clockTicks = static_cast<int64_t>(
        ParseU64(String(Member(j, "clockTicks", ""), 24, "/clockTicks"), 10, "/clockTicks") & INT64_MAX);
    const std::string& input = String(Member(j, "input", ""), 16, "/input");
    if (input != "touch" && input != "keyboard") Fail("/input", "expected \"touch\" or \"keyboard\"");
    r.touch = input == "touch";
    const JsonValue& screen = Array(Member(j, "screen", ""), 2, "/screen");
    // Array() has already refused more than two entries, so this catches fewer and makes both
    // indexes below valid.
    if (screen.size() != 2) Fail("/screen", "expected [width, height]");
    r.screen = {static_cast<int>(Int(screen[0], 1, kMaxScreen, "/screen/0")),
                static_cast<int>(Int(screen[1], 1, kMaxScreen, "/screen/1"))};
    const JsonValue& dt = Member(j, "dt", "");
    if (dt.is_string() && dt == "variable") {
        r.fixedDt = 0;
    } else {
        r.fixedDt = Float(dt, 1, "/dt");
        // Tested after narrowing to float: 1e-60 is above 0 as a double but becomes 0 as a float,
        // and a zero step would mean "variable" to the rest of the code.
        if (!(r.fixedDt > 0)) Fail("/dt", "expected a step above 0 or \"variable\"");
    }
    r.frames = Int(Member(j, "frames", ""), 0, kMaxFrames, "/frames");

    const JsonValue& prefs = Member(j, "preferences", "");
    if (!prefs.is_object() || prefs.size() > kMaxPreferences)
        Fail("/preferences", "expected an object of at most " + std::to_string(kMaxPreferences) + " texts");
    r.preferences.reserve(prefs.size());
    for (auto it = prefs.begin(); it != prefs.end(); ++it) {
        if (it.key().size() > kMaxNameBytes) Fail("/preferences", "a key is too long");
        r.preferences.emplace_back(it.key(), String(*it, kMaxPreferenceBytes, "/preferences/" + it.key()));
    }
    const JsonValue& probe = Array(Member(j, "probe", ""), ReplayCheckpoint::kProbeValues, "/probe");
    for (std::size_t i = 0; i < probe.size(); ++i)
        r.probeNames.push_back(String(probe[i], kMaxNameBytes, "/probe/" + std::to_string(i)));
    if (auto it = j.find("options"); it != j.end()) {
        const JsonValue& options = Array(*it, kMaxOptions, "/options");
        for (std::size_t i = 0; i < options.size(); ++i)
            r.options.push_back(String(options[i], kMaxNameBytes, "/options/" + std::to_string(i)));
    }
    if (auto it = j.find("summary"); it != j.end()) {
        if (!it->is_object() || it->size() > kMaxSummary) Fail("/summary", "expected a small object");
        for (auto s = it->begin(); s != it->end(); ++s)
            r.summary.emplace_back(s.key(), static_cast<double>(Float(*s, 1e12, "/summary/" + s.key())));
    }

    const JsonValue& events = Array(Member(j, "events", ""), kMaxEvents, "/events");
    r.events.reserve(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        // With no frames run the range would be 1..0 and refuse every event; the max still admits
        // events for frame 1.
        r.events.push_back(ParseEvent(events[i], std::max<int64_t>(r.frames, 1), "/events/" + std::to_string(i)));
        // Equal frames are fine, since one frame can have several events, and they keep their
        // order in the file.
        if (i > 0 && r.events[i].frame < r.events[i - 1].frame)
            Fail("/events/" + std::to_string(i), "frames go backwards");
    }
    if (r.fixedDt <= 0) ParseDts(String(Member(j, "frameDts", ""), kMaxFileBytes, "/frameDts"), r.frames, r.dts);

    const JsonValue& cps = Array(Member(j, "checkpoints", ""), kMaxCheckpoints, "/checkpoints");
    r.checkpoints.reserve(cps.size());
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const std::string where = "/checkpoints/" + std::to_string(i);
        const JsonValue& c = cps[i];
        if (!c.is_array() || c.size() != 3) Fail(where, "expected [frame, hash, [values]]");
        ReplayCheckpoint cp;
        cp.frame = Int(c[0], 0, r.frames, where + "/0");
        // Stricter than for events: each frame has at most one checkpoint, so an equal frame is
        // refused too.
        if (i > 0 && cp.frame <= r.checkpoints.back().frame) Fail(where, "frames go backwards");
        cp.hash = ParseU64(String(c[1], 16, where + "/1"), 16, where + "/1");
        // The names were limited to kProbeValues above, so this limit also keeps `k` inside
        // cp.probe. A checkpoint may have fewer values than names; the rest stay as
        // ReplayCheckpoint sets them.
        const JsonValue& values = Array(c[2], r.probeNames.size(), where + "/2");
        for (std::size_t k = 0; k < values.size(); ++k)
            cp.probe[k] = Float(values[k], 1e9, where + "/2/" + std::to_string(k));
        r.checkpoints.push_back(cp);
    }
    return r;
}

Replay Replay::Load(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw ReplayError(path + ": cannot read the file");
    // Refused by size before any memory is taken for the text. Parse checks again, for text that
    // does not come from a file.
    if (size > kMaxFileBytes)
        throw ReplayError(path + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // Also fails when the file has become shorter since its size was taken, so a partly filled
    // text never reaches Parse.
    if (!in.read(text.data(), static_cast<std::streamsize>(size)))
        throw ReplayError(path + ": cannot read the file");
    try {
        return Parse(text);
    } catch (const ReplayError& e) {
        // Puts the path in front, giving messages such as "run.json: at /dt: expected a number".
        throw ReplayError(path + ": " + e.what());
    }
}

std::string HashFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), folder, ec));
    // Directory order is unspecified and can differ between machines; without sorting, equal
    // folders could give different hashes.
    std::sort(files.begin(), files.end());
    uint64_t h = 1469598103934665603ULL;
    // Each step depends on the bytes before it, so both content and order count. Changing the
    // constants or what is fed in makes the hashes in existing replays stop matching.
    auto add = [&h](const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ULL;
    };
    std::vector<char> buf(1 << 16);
    for (const fs::path& rel : files) {
        const std::string name = rel.generic_string();
        // The extra byte is the string's closing NUL, which parts the name from the content.
        // Without it, a file "a" holding "bc" would feed in the same bytes as a file "ab" holding
        // "c". generic_string() gives '/' on every platform, so the names match too.
        add(name.data(), name.size() + 1);
        std::ifstream in(fs::path(folder) / rel, std::ios::binary);
        // The last, short read sets the fail state but still delivers bytes, which gcount()
        // catches. A file of 70000 bytes is added as 65536 and then 4464; an empty file adds only
        // its name.
        while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0)
            add(buf.data(), static_cast<std::size_t>(in.gcount()));
    }
    return Hex(h);
}

}  // namespace engine
