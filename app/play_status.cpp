/*
 * Tells outside scripts where the game is by rewriting a one-line JSON file. AfterFrame asks
 * ScreenName for the screen, counts the completed matches and calls Write when either changed or
 * enough frames went by. Failures to write are reported once and never stop the game.
 */
#include "app/play_status.h"

#include <cstdio>
#include <system_error>

#include "app/match_report.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/popups/popup_service.h"
#include "framework/services/service_manager.h"
#include "game/flag_ids.h"
#include "game/ingame_scene/ui/help_popup.h"
#include "game/ingame_scene/ui/main_menu_ui_popup.h"
#include "game/ingame_scene/ui/match_result_popup.h"
#include "game/ingame_scene/ui/pause_popup.h"
#include "game/ingame_scene/ui/settings_popup.h"
#include "game/ingame_scene/ui/store_menu_popup.h"

namespace tessel_app {

namespace ui = corvant::tessel::ingame_scene::ui;
using corvant::plinth::services::ServiceManager;

// temp_ is built from the member file_, not from the parameter, which has been moved from. This
// needs file_ to be declared before temp_. "run.json" gives "run.json.tmp" in the same folder, so
// the rename stays within one directory.
PlayStatus::PlayStatus(engine::Engine& engine, std::filesystem::path file)
    : engine_(engine), file_(std::move(file)), temp_(file_.string() + ".tmp") {}

const char* PlayStatus::ScreenName() {
    if (!ServiceManager::Instance()) return "loading";
    auto* popups = ServiceManager::Get<corvant::plinth::services::popups::PopupService>();
    auto* flags = ServiceManager::Get<corvant::plinth::services::flags::FlagService>();
    if (!popups || !flags) return "loading";
    // Screens over the match or the menu first, then what lies beneath them.
    if (popups->IsShown(typeid(ui::MatchResultPopup))) return "result";
    if (popups->IsShown(typeid(ui::HelpPopup))) return "help";
    if (popups->IsShown(typeid(ui::PausePopup))) return "paused";
    if (popups->IsShown(typeid(ui::StoreMenuPopup))) return "store";
    if (popups->IsShown(typeid(ui::SettingsPopup))) return "settings";
    // Tested after the popups, since a pause or help popup can lie over a running match, and
    // before the main menu, so a raised flag wins over it.
    if (flags->IsRaised(corvant::tessel::FlagIds::GameIsInMatch)) return "playing";
    if (popups->IsShown(typeid(ui::MainMenuUiPopup))) return "menu";
    return "between";
}

void PlayStatus::AfterFrame() {
    const uint64_t frame = engine_.time().frameCount;
    const char* screen = ScreenName();
    std::size_t ended = 0;
    for (const MatchRecord& m : engine_.GetSystem<MatchReport>().matches())
        ended += m.completed ? 1 : 0;
    // Compares pointers, not text, which works because ScreenName returns string literals. screen_
    // starts as null, so the first call writes. After a write at frame 812 an unchanged state is
    // written again at frame 822.
    if (screen == screen_ && ended == ended_ && frame < writtenFrame_ + kEveryFrames) return;
    Write(frame, screen, ended);
    screen_ = screen;
    ended_ = ended;
    writtenFrame_ = frame;
}

void PlayStatus::Write(uint64_t frame, const char* screen, std::size_t ended) {
    char line[128];
    // The longest line, with two 20-digit numbers and "settings", has 92 characters, so it fits
    // and n is the full length.
    const int n = std::snprintf(line, sizeof line,
                                "{\"frame\": %llu, \"screen\": \"%s\", \"matchesEnded\": %zu}\n",
                                static_cast<unsigned long long>(frame), screen, ended);
    std::FILE* out = std::fopen(temp_.c_str(), "wb");
    bool ok = out &&
              std::fwrite(line, 1, static_cast<std::size_t>(n), out) == static_cast<std::size_t>(n);
    // fclose comes first in the condition so that the file is closed even after a failed write.
    // Its result counts because buffered bytes may fail only here.
    if (out) ok = std::fclose(out) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp_, file_, ec);
    if (ok && !ec) return;
    // Once: a status file that cannot be written costs the game nothing else.
    if (!warned_) engine::Log::Warning("Cannot write the status file {0}", file_.string());
    warned_ = true;
}

}  // namespace tessel_app
