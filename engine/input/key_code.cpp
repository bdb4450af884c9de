/*
 * Maps key codes to their text names and back through one table indexed by the numeric code. The
 * table is filled on first use, then shared by both directions: a code indexes it directly, while
 * a name is looked up by a linear scan. Input that matches no key comes back as None or "None"
 * instead of an error.
 */
#include "engine/input/key_code.h"

#include <array>
#include <string>

namespace engine {

namespace {
constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

// A slot that none of the steps below fills stays an empty string, so a key added to the enum also
// needs its name here.
const std::array<std::string, kKeyCount>& Names() {
    static const std::array<std::string, kKeyCount> names = [] {
        std::array<std::string, kKeyCount> n;
        n[0] = "None";
        // Relies on A to Z being consecutive in the enum: i = 2 fills the slot of C with "C".
        for (int i = 0; i < 26; ++i)
            n[static_cast<std::size_t>(KeyCode::A) + static_cast<std::size_t>(i)] =
                std::string(1, char('A' + i));
        for (int i = 0; i < 10; ++i)
            n[static_cast<std::size_t>(KeyCode::Alpha0) + static_cast<std::size_t>(i)] =
                "Alpha" + std::to_string(i);
        const std::pair<KeyCode, const char*> rest[] = {
            {KeyCode::LeftArrow, "LeftArrow"},
            {KeyCode::RightArrow, "RightArrow"},
            {KeyCode::UpArrow, "UpArrow"},
            {KeyCode::DownArrow, "DownArrow"},
            {KeyCode::Space, "Space"},
            {KeyCode::Return, "Return"},
            {KeyCode::Escape, "Escape"},
            {KeyCode::Backspace, "Backspace"},
            {KeyCode::Tab, "Tab"},
            {KeyCode::LeftShift, "LeftShift"},
            {KeyCode::RightShift, "RightShift"},
            {KeyCode::LeftControl, "LeftControl"},
            {KeyCode::RightControl, "RightControl"},
            {KeyCode::LeftAlt, "LeftAlt"},
            {KeyCode::RightAlt, "RightAlt"},
        };
        for (auto& [k, s] : rest) n[static_cast<std::size_t>(k)] = s;
        // Function keys count from one, so i = 0 fills F1 with "F1".
        for (int i = 0; i < 12; ++i)
            n[static_cast<std::size_t>(KeyCode::F1) + static_cast<std::size_t>(i)] =
                "F" + std::to_string(i + 1);
        return n;
    }();
    return names;
}
}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    const auto& n = Names();
    // The comparison is exact and case-sensitive: "space" does not find Space.
    for (std::size_t i = 1; i < kKeyCount; ++i)
        if (n[i] == name) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    // The view points into the static table, so it needs no copy to outlive this call.
    return i < kKeyCount ? std::string_view(Names()[i]) : std::string_view("None");
}

}  // namespace engine
