/*
 * Runs the built-in player through headless matches and reports how they went. RunBot checks the
 * options and then goes one of two ways: RunSeeds builds a fresh BotRun per seed and prints a line
 * for each and a summary, while the other way plays a single BotRun and turns its match records
 * into a report, with a balance table or a replay on request. BotRun holds the whole run, and the
 * records are read after Play returns but before it is destroyed. The exit code depends on errors
 * logged by the engine, not on how well the bot played.
 */
#include "app/bot_command.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/app_setup.h"
#include "app/bot_player.h"
#include "app/cli.h"
#include "app/headless_run.h"
#include "app/match_report.h"
#include "app/process_memory.h"
#include "app/replay_library.h"
#include "app/replay_session.h"
#include "app/run_report.h"
#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/tessel_game_service.h"

namespace tessel_app {

// The defaults and the forbidden combinations named here are written out again in RunBot and
// RunSeeds, so a change to one side needs the other.
const char* const kBotHelp =
    "usage: tessel bot [--matches N | --balance N] [--seed N | --seeds A-B] [--newcomer]\n"
    "                  [--data-dir DIR] [--report FILE] [--max-frames N] [--record FILE]\n"
    "                  [--memory]\n"
    "\n"
    "The built-in player plays matches of the in-game scene headless, steering with the arrow\n"
    "keys along ways it plans through each room in space and time (the spitters' rhythms, the\n"
    "shots in flight, the rising wall; it walks a loop to wait for a gap between shots), and\n"
    "retrying after each death. Prints one line per match (score, pieces, rooms passed, what\n"
    "ended it) and what the save holds.\n"
    "\n"
    "  --matches N     matches to play (default 3; 1 with --seeds)\n"
    "  --seed N        seed of the random source (default 1); a seed always plays the same\n"
    "  --seeds A-B     play every seed from A to B, each as a new player with a fresh save, and\n"
    "                  print a line per seed and a summary of the first matches: the share that\n"
    "                  passed the fixed first rooms, and the median of the rooms passed\n"
    "  --balance N     play N matches and print the balance table: for every room of the fixed\n"
    "                  first rooms and of the pool, how often the bot came in, how often it died\n"
    "                  there, and of what (shot, rising wall, wall, spitter, door, other)\n"
    "  --newcomer      play like a newcomer: answer the help screen, the start, each new room and\n"
    "                  a turn that did not take 0.35 s late, forget 5% of the turns, and go the\n"
    "                  way the tutorial arrows show without waiting for gaps between shots\n"
    "  --data-dir DIR  keep the save in DIR (default: a save that lives only for the run)\n"
    "  --report FILE   also write the full JSON report there (not with --seeds)\n"
    "  --max-frames N  stop a seed after this many frames even if matches remain (default 200000,\n"
    "                  100000000 with --balance)\n"
    "  --record FILE   write the replay of the run there (tessel replay plays it); with\n"
    "                  --data-dir every match's replay is also kept in DIR/replays (not with\n"
    "                  --seeds)\n"
    "  --memory        note in the report the live heap and the resident size as each match\n"
    "                  ends, for soak runs (under the address sanitizer, after handing back\n"
    "                  its quarantine of freed blocks; they differ from run to run; not with\n"
    "                  --seeds)\n";

namespace {

// One seed's headless run with the bot at the keys, recorded as a replay when asked.
struct BotRun {
    BotRun(const std::string& assetsDir, uint64_t seed, BotPlayer::Style style,
           const std::optional<std::string>& dataDir, bool record)
        : run(assetsDir, seed, engine::DateTime(2026, 1, 1, 12, 0, 0), dataDir),
          matchReport(run.engine.GetSystem<MatchReport>()),
          bot(run.engine.GetSystem<BotPlayer>()) {
        bot.Play(run.engine, &run.clock(), style, seed);
        if (record) {
            // Without a data folder the library stays empty and the session gets a null pointer,
            // as with --record alone.
            if (dataDir) library.emplace(*dataDir);
            // The step given here has to stay equal to the one Frame passes to the engine.
            session.emplace(run.engine, seed, 1.f / 60, assetsDir, library ? &*library : nullptr);
        }
        // Loaded last, so that the bot and the recording are already set up when the first scene
        // starts.
        run.engine.LoadSceneNow(0);
    }

    // The match being played can have a record too, so the size of the list would count it too
    // early.
    int64_t Completed() const {
        int64_t n = 0;
        for (const MatchRecord& m : matchReport.matches()) n += m.completed ? 1 : 0;
        return n;
    }
    // With `noteMemory`, also notes the process's memory, settled, as each match ends (reserved
    // here, so noting allocates nothing).
    void Play(int64_t matches, int64_t maxFrames) {
        if (noteMemory) memoryAtMatchEnd.reserve(static_cast<std::size_t>(matches));
        // Whichever limit is reached first ends the run; when it is the frames, the last match can
        // be left unfinished.
        while (frames < maxFrames && Completed() < matches) {
            Frame();
            // The number of notes tells which matches are already noted: with two notes held, the
            // frame that brings Completed() to 3 adds the third, and the frames after it add
            // nothing.
            if (noteMemory && Completed() > static_cast<int64_t>(memoryAtMatchEnd.size())) {
                ProcessMemory::Settle();
                memoryAtMatchEnd.push_back(ProcessMemory::Now());
            }
        }
        // One frame more, in which the bot sees how the last match ended.
        if (Completed() >= matches) Frame();
    }
    // The session is told only after the engine has finished the frame, and every frame has the
    // same fixed length, whatever time it really takes.
    void Frame() {
        run.engine.Frame(1.f / 60);
        if (session) session->AfterFrame();
        ++frames;
    }
    // The rooms every match begins with.
    static int32_t QueueRooms() {
        using corvant::plinth::services::ServiceManager;
        // Any missing link on the way to the scene's configs gives 0 rather than a failure, so 0
        // can also mean that no scene is active.
        if (!ServiceManager::Instance()) return 0;
        auto* game = ServiceManager::Get<corvant::tessel::TesselGameService>();
        auto* scene = game ? game->ActiveScene() : nullptr;
        if (!scene || !scene->configs) return 0;
        return static_cast<int32_t>(scene->configs->roomConfigs.roomQueue.size());
    }

    // The order of these members matters. The run comes first because the two references after it
    // point into its engine, and the library comes before the session that receives its address.
    // Destruction goes the other way round, so the session goes before both.
    HeadlessRun run;
    MatchReport& matchReport;
    BotPlayer& bot;
    std::optional<ReplayLibrary> library;
    std::optional<ReplaySession> session;
    int64_t frames = 0;
    bool noteMemory = false;
    std::vector<ProcessMemory> memoryAtMatchEnd;
};

// Both ends belong to the range, so 5-5 is a single seed.
struct SeedRange {
    uint64_t first = 0, last = 0;
};

// Splits at the first dash: "3-7" gives 3 and 7. A leading dash leaves the first number empty and
// is refused.
SeedRange ParseSeeds(const std::string& text) {
    const auto dash = text.find('-');
    SeedRange r;
    // Succeeds only when the digits fill the whole stretch, so "1-2-3" fails: reading the second
    // number stops at its dash, short of the end.
    auto number = [&](std::size_t from, std::size_t to, uint64_t& out) {
        auto res = std::from_chars(text.data() + from, text.data() + to, out);
        return from < to && res.ec == std::errc() && res.ptr == text.data() + to;
    };
    if (dash == std::string::npos || !number(0, dash, r.first) ||
        !number(dash + 1, text.size(), r.last) || r.last < r.first)
        throw UsageError("--seeds", "expected a range A-B with A <= B, got '" + text + "'");
    // The difference is one less than the number of seeds: 1-100000 gives 99999 and passes,
    // 0-100000 gives 100000 and is refused.
    if (r.last - r.first >= 100'000) throw UsageError("--seeds", "at most 100000 seeds");
    return r;
}

// Takes a copy because it sorts. For 9, 1, 4, 2 the middle pair is 2 and 4, giving 3; dividing by
// 2.0 keeps the half for a pair such as 2 and 3. An empty list gives 0.
double Median(std::vector<int32_t> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The designers' balance table: per room, how often the bot came in, died there, and of what.
std::string BalanceTable(const std::vector<BotRoomTally>& tallies, int64_t matches) {
    char cell[64];
    std::string out = engine::Format("Balance over {0} matches: where the bot died, and of what\n",
                                     matches);
    // The rows below repeat these widths (26, 7, 5, 5, then 11 per cause); change them together or
    // the columns drift apart.
    std::snprintf(cell, sizeof cell, "%-26s %7s %5s %5s", "room", "entered", "died", "rate");
    out += cell;
    for (int c = 0; c < BotRoomTally::kCauses; ++c) {
        std::snprintf(cell, sizeof cell, " %11s", BotRoomTally::CauseName(c));
        out += cell;
    }
    out += "\n";
    for (const BotRoomTally& t : tallies) {
        // A tally without a room asset still gets its row, under a question mark.
        std::string name = t.room ? t.room->assetPath() : std::string("?");
        // Shortens the asset path to its bare name: "rooms/Hall.json" becomes "Hall", and with
        // queueIndex 0 the row reads "1. Hall". Pool rooms carry a negative index and get no
        // number.
        if (const auto slash = name.rfind('/'); slash != std::string::npos)
            name = name.substr(slash + 1);
        if (name.ends_with(".json")) name.resize(name.size() - 5);
        if (t.queueIndex >= 0) name = engine::Format("{0}. {1}", t.queueIndex + 1, name);
        int32_t died = 0;
        for (int32_t d : t.deaths) died += d;
        // Multiplying first keeps the whole-number division useful: 3 deaths in 8 entries give 300
        // / 8, shown as 37%. A room never entered shows a dash, which also avoids dividing by
        // zero.
        const std::string rate =
            t.entered ? engine::Format("{0}%", 100 * died / t.entered) : std::string("-");
        std::snprintf(cell, sizeof cell, "%-26s %7d %5d %5s", name.c_str(), t.entered, died,
                      rate.c_str());
        out += cell;
        for (int32_t d : t.deaths) {
            std::snprintf(cell, sizeof cell, " %11d", d);
            out += cell;
        }
        out += "\n";
    }
    return out;
}

// An unfinished match has no ending to show, so its score and cause of death are left out.
std::string MatchLine(const MatchRecord& m) {
    if (!m.completed) return engine::Format("{0} rooms passed, still playing", m.roomsPassed);
    return engine::Format("{0}m, {1} rooms passed, {2}", m.score, m.roomsPassed, m.causeOfDeath);
}

// The summary's share and median rest on the first match of each seed, while the best value looks
// at all matches. The frame limit applies to each seed separately.
int RunSeeds(const Args& args, SeedRange seeds, BotPlayer::Style style) {
    const int64_t matches = args.GetInt("--matches", 1, 1, 100'000);
    const int64_t maxFrames = args.GetInt("--max-frames", 200'000, 1, 100'000'000);
    const std::string assets = args.GetOr("--assets", DefaultAssetsFolder());
    std::vector<int32_t> firstRooms;
    int32_t passedQueue = 0, queueRooms = 0, best = 0;
    std::size_t errors = 0;
    for (uint64_t seed = seeds.first; seed <= seeds.last; ++seed) {
        // Built anew in each round, without a data folder or a recording, so no seed continues
        // from the save of the one before.
        BotRun bot(assets, seed, style, std::nullopt, false);
        bot.Play(matches, maxFrames);
        errors += bot.run.capture.Count(engine::LogLevel::Error);
        // Asked while this seed's run still exists, since the number is read from its active
        // scene. The summary uses the value from the last seed.
        queueRooms = BotRun::QueueRooms();
        const auto& played = bot.matchReport.matches();
        std::string line = engine::Format("Seed {0}: ", seed);
        if (played.empty()) {
            line += "no match was played";
            // A seed without a match counts as 0 rooms, so it pulls the median down instead of
            // dropping out.
            firstRooms.push_back(0);
        } else {
            const MatchRecord& first = played.front();
            firstRooms.push_back(first.roomsPassed);
            // Reaching the number is enough: with 5 fixed rooms, a first match that passed 5 or
            // more counts.
            passedQueue += first.roomsPassed >= queueRooms ? 1 : 0;
            line += MatchLine(first);
            for (const MatchRecord& m : played) best = std::max(best, m.roomsPassed);
            if (played.size() > 1) {
                int32_t rooms = 0;
                for (const MatchRecord& m : played) rooms += m.roomsPassed;
                line += engine::Format("; {0} matches, {1} rooms passed in all", played.size(),
                                       rooms);
            }
        }
        std::puts(line.c_str());
    }
    // At least 1, because ParseSeeds refuses a range that ends before it begins; the percentage
    // can divide by it.
    const std::size_t n = firstRooms.size();
    // The text made for the error count is a temporary that lives until the whole printf call has
    // ended, so its pointer is still valid while printing.
    std::printf(
        "%zu seeds, first matches: %d of %zu (%.0f%%) passed the %d fixed first rooms; median %g "
        "rooms passed, best %d%s\n",
        n, passedQueue, n, 100.0 * passedQueue / static_cast<double>(n), queueRooms,
        Median(firstRooms), best, errors ? engine::Format(", {0} errors logged", errors).c_str()
                                         : "");
    return errors == 0 ? 0 : 1;
}

}  // namespace

int RunBot(const std::vector<std::string>& argv) {
    // The first list names the options that carry a value, the second the plain switches.
    Args args(argv,
              {"--matches", "--seed", "--seeds", "--balance", "--data-dir", "--report",
               "--max-frames", "--assets", "--record"},
              {"--help", "--newcomer", "--memory"});
    if (args.Has("--help")) {
        std::fputs(kBotHelp, stdout);
        return 0;
    }
    if (!args.positional().empty())
        throw UsageError(args.positional().front(), "unexpected argument");
    const BotPlayer::Style style = args.Has("--newcomer") ? BotPlayer::kNewcomer
                                                          : BotPlayer::kExpert;
    if (auto seeds = args.Get("--seeds")) {
        // Options that have no meaning across many seeds are refused rather than silently ignored.
        // This comes before any run starts.
        for (const char* alone :
             {"--seed", "--report", "--data-dir", "--balance", "--record", "--memory"})
            if (args.Has(alone)) throw UsageError(alone, "not with --seeds");
        return RunSeeds(args, ParseSeeds(*seeds), style);
    }
    const bool balance = args.Has("--balance");
    if (balance && args.Has("--matches")) throw UsageError("--matches", "not with --balance");
    // The value of --balance is itself the number of matches, which is why --matches may not stand
    // beside it.
    const int64_t matches = balance ? args.GetInt("--balance", 20, 1, 100'000)
                                    : args.GetInt("--matches", 3, 1, 100'000);
    const int64_t maxFrames =
        args.GetInt("--max-frames", balance ? 100'000'000 : 200'000, 1, 100'000'000);
    const uint64_t seed = args.GetSeed("--seed", 1);
    // A run is recorded only where its replay is kept: --record, or the data folder's replays.
    BotRun bot(args.GetOr("--assets", DefaultAssetsFolder()), seed, style, args.Get("--data-dir"),
               args.Has("--record") || args.Has("--data-dir"));
    // Has to be set before Play, which reserves room for the notes at its start.
    bot.noteMemory = args.Has("--memory");
    bot.Play(matches, maxFrames);
    // The session exists here without a check, because giving --record is one of the two
    // conditions that create it.
    if (auto path = args.Get("--record")) WriteReplay(bot.session->Snapshot(), *path);
    engine::Engine& eng = bot.run.engine;
    engine::CapturingSink& capture = bot.run.capture;

    RunReport report;
    report.Set("seed", seed);
    report.Set("frames", bot.frames);
    report.Set("matchesWanted", matches);
    // Counts the times the bot planned a room and came away with no route.
    report.Set("unplannedRooms", static_cast<int64_t>(bot.bot.unplannedRooms()));
    report.AddLogCounts(capture);
    report.AddMatches(bot.matchReport, eng);
    report.AddLogLines(capture);
    if (args.Has("--memory")) {
        std::vector<int64_t> heap, resident;
        // Splits the notes into two lists with the same order, so equal positions belong to the
        // same match.
        for (const ProcessMemory& m : bot.memoryAtMatchEnd) {
            heap.push_back(m.liveHeapBytes);
            resident.push_back(m.residentBytes);
        }
        report.Set("liveHeapBytesAtMatchEnd", heap);
        report.Set("residentBytesAtMatchEnd", resident);
    }
    std::string summary = report.Summary();
    // An unfinished match counts in both the sum and the divisor: 4, 6 and 2 rooms give 4 per
    // match. The check keeps a run without matches from dividing by zero.
    if (!bot.matchReport.matches().empty()) {
        int64_t rooms = 0;
        for (const MatchRecord& m : bot.matchReport.matches()) rooms += m.roomsPassed;
        summary += engine::Format(
            "{0} rooms passed per match\n",
            static_cast<double>(rooms) / static_cast<double>(bot.matchReport.matches().size()));
    }
    // The table goes to the printed summary only; the JSON report does not receive it.
    if (balance) summary += BalanceTable(bot.bot.tallies(), matches);
    std::fwrite(summary.data(), 1, summary.size(), stdout);
    // Written after the summary is printed, so a failure to write the file does not lose the
    // results on screen.
    if (auto path = args.Get("--report"); path && !report.WriteTo(*path))
        throw UsageError("--report", "could not write '" + *path + "'");
    return capture.Count(engine::LogLevel::Error) == 0 ? 0 : 1;
}

}  // namespace tessel_app
