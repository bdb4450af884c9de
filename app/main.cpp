// The tessel program: the game and its tools behind one command with subcommands.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "app/app_setup.h"
#include "app/bot_command.h"
#include "app/cli.h"
#include "app/play_command.h"
#include "app/replay_command.h"
#include "app/rooms_command.h"
#include "app/sim_command.h"
#include "engine/core/errors.h"
#include "engine/replay/replay.h"

namespace {

const char* const kHelp =
    "usage: tessel <command> [options]\n"
    "\n"
    "commands:\n"
    "  play    the game in a window (--screenshot FILE renders frames to a PNG)\n"
    "  sim     run a scene headless and print a JSON report\n"
    "  bot     the built-in player plays matches headless and prints a summary\n"
    "  replay  play a recorded run headless; --check compares it with the recording\n"
    "  rooms   room tools: import room pictures, draw them from text maps, check rooms\n"
    "\n"
    "options:\n"
    "  --help      this text (tessel <command> --help describes a command)\n"
    "  --version   the program's version\n";

// Runs one command and returns its exit status. Help and version answer on stdout with status 0,
// and an empty command line counts as a request for help. Errors leave as exceptions, which main
// turns into a message and a status.
int Dispatch(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    const std::string& cmd = args.front();
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (cmd == "--version") {
        std::printf("tessel %s\n", TESSEL_VERSION);
        return 0;
    }
    // Placed after the help and version answers, which need no components, and before every
    // command, so that none of them starts without the registration.
    tessel_app::RegisterAllComponents();
    if (cmd == "play") return tessel_app::RunPlay(rest);
    if (cmd == "sim") return tessel_app::RunSim(rest);
    if (cmd == "bot") return tessel_app::RunBot(rest);
    if (cmd == "replay") return tessel_app::RunReplay(rest);
    if (cmd == "rooms") return tessel_app::RunRooms(rest);
    throw tessel_app::UsageError(cmd, "unknown command (see tessel --help)");
}

}  // namespace

// Status 2 stands for a UsageError, 1 for the other errors caught here; a command may also return
// 1 itself. Handlers are tried in order, so the one for std::exception has to stay last, or it
// would take errors derived from it before their own handlers.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return Dispatch(args);
    } catch (const tessel_app::UsageError& e) {
        std::fprintf(stderr, "tessel: %s: %s\n", e.subject().c_str(), e.reason().c_str());
        return 2;
    } catch (const engine::ReplayError& e) {
        std::fprintf(stderr, "tessel: %s\n", e.what());  // "FILE: at /field: why"
        return 1;
    } catch (const engine::AssetError& e) {
        // The "at" part is left out when the error carries no pointer. Pointer "/speed" with
        // detail "not a number" prints "at /speed: not a number" after the file name.
        std::fprintf(
            stderr, "tessel: %s: %s\n", e.file().c_str(),
            (e.pointer().empty() ? e.detail() : "at " + e.pointer() + ": " + e.detail()).c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessel: error: %s\n", e.what());
        return 1;
    }
}
