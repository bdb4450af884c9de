// `tessel rooms`: imports room pictures into room assets, draws rooms as text and checks that
// every room can be passed. In order: file and asset-folder helpers; error and item-count text;
// the import, draw and check subcommands; RunRooms, which picks one.
#include "app/rooms_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/cli.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/image.h"
#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "game/ingame_scene/rooms/multi_room_importer.h"
#include "game/ingame_scene/rooms/room_definition_asset.h"
#include "game/ingame_scene/rooms/room_route_finder.h"
#include "game/ingame_scene/rooms/room_text_map.h"

namespace tessel_app {

namespace fs = std::filesystem;
namespace rooms = corvant::tessel::ingame_scene::rooms;

// Printed by RunRooms and by each subcommand's --help. The options named here have to agree with
// the lists given to Args in Import, Draw and Check.
const char* const kRoomsHelp =
    "usage: tessel rooms import DIR --preset FILE [--out DIR] [--prefix TEXT] [--assets DIR]\n"
    "                           [--target CONFIGS [--list pool|queue] [--keep]]\n"
    "       tessel rooms draw MAPDIR --preset FILE --out DIR\n"
    "       tessel rooms check [--first] [--assets DIR] FILE...\n"
    "\n"
    "import  converts every PNG picture of DIR (not its subfolders, in name order) into a room\n"
    "        definition stored as JSON beside the picture, or in --out DIR, and prints one line\n"
    "        per room. The picture's name holds the door requirement between two '#' signs\n"
    "        (\"pool_03_#4#.png\"); --preset is the colour table that says what each colour is;\n"
    "        --prefix takes only the pictures whose names begin with TEXT.\n"
    "        With --target, the chosen list of that in-game configs file (the random pool, or the\n"
    "        fixed queue of first rooms) is emptied and filled with the rooms, unless --keep.\n"
    "        Paths inside the files are relative to the assets folder: --assets, or else the\n"
    "        nearest folder above DIR that holds project.json.\n"
    "draw    writes MAPDIR's text maps (*.txt, one character per pixel) as PNG pictures into\n"
    "        --out DIR, in the colours of --preset.\n"
    "check   looks for a way through each stored room definition: in at any column of the door\n"
    "        gap below, out through the door with enough pieces, without touching walls or\n"
    "        spitters and only crossing their lines of fire. --first checks a first room: a wall\n"
    "        along its lowest row, the start just above it in column 0.\n"
    "\n"
    "A picture or map that cannot be used is reported as 'tessel: <file>: <why>'; the others are\n"
    "still done and the exit status is 1.\n";

namespace {

// Reads in binary, so line ends arrive unchanged. A file that cannot be opened throws AssetError,
// which Draw catches to go on with the next map.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw engine::AssetError(p.string(), "", "cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The assets folder: --assets, or the nearest folder at or above `from` holding project.json.
fs::path FindAssetsRoot(const Args& args, const fs::path& from, const std::string& subject) {
    std::error_code ec;
    if (auto a = args.Get("--assets")) {
        if (!fs::is_directory(*a, ec)) throw UsageError("--assets", "no folder '" + *a + "'");
        // An explicit folder is taken as it is, without looking for project.json. The canonical
        // form matters because InsideRoot compares paths part by part.
        return fs::weakly_canonical(*a, ec);
    }
    // Climbs from `from` itself: for /work/game/rooms/pool with /work/game/project.json it tests
    // pool, then rooms, then game, and returns /work/game.
    for (fs::path p = fs::weakly_canonical(from, ec); !p.empty(); p = p.parent_path()) {
        if (fs::is_regular_file(p / "project.json", ec)) return p;
        // The parent of a file system's root is the root itself, so without this test the loop
        // would not end.
        if (p == p.parent_path()) break;
    }
    throw UsageError(subject,
                     "not inside an assets folder (no project.json above it); give --assets DIR");
}

// `file` relative to `root` ('/' separators), or a usage error naming `option`.
std::string InsideRoot(const fs::path& root, const fs::path& file, const std::string& option) {
    std::error_code ec;
    // Links and ".." in `file` are resolved before the comparison, so `root` must be canonical
    // too, as FindAssetsRoot returns it. With root /work/game, /work/game/rooms/a.json gives
    // "rooms/a.json", while /work/game2/a.json gives "../game2/a.json" and is refused below.
    fs::path rel = fs::weakly_canonical(file, ec).lexically_relative(root);
    // The relative path is empty when the two have no common base, such as different drives on
    // Windows.
    if (rel.empty() || *rel.begin() == "..")
        throw UsageError(option, "'" + file.string() + "' is not inside the assets folder '" +
                                     root.string() + "'");
    // The root itself becomes an empty string, the form used for the assets folder as a whole.
    return rel == "." ? std::string() : rel.generic_string();
}

void PrintError(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "tessel: %s: %s\n", what.c_str(), why.c_str());
}

// Tallies by item number and lists the items in that order, leaving out those with a count of 0.
// Counts of 2, 0 and 1 give two parts, for the first and the third item.
std::string ItemCounts(const rooms::RoomDefinition& def) {
    int counts[rooms::kRoomItemCount] = {};
    for (const auto& e : def.entries) {
        const int i = static_cast<int>(e.item);
        // Item numbers outside the table are skipped, since they would index past `counts`.
        if (i >= 0 && i < rooms::kRoomItemCount) ++counts[i];
    }
    std::string out;
    for (int i = 0; i < rooms::kRoomItemCount; ++i) {
        if (!counts[i]) continue;
        if (!out.empty()) out += ", ";
        out += engine::Format("{0} {1}", counts[i],
                              rooms::RoomItemName(static_cast<rooms::RoomItem>(i)));
    }
    return out.empty() ? "no items" : out;
}

// Works in two stages: first the arguments are checked, and a bad one throws UsageError before any
// picture is converted; then the importer runs, and a picture that fails is reported without
// stopping the others.
int Import(const std::vector<std::string>& argv) {
    Args args(argv, {"--preset", "--out", "--target", "--list", "--prefix", "--assets"},
              {"--keep", "--help"});
    if (args.Has("--help")) {
        std::fputs(kRoomsHelp, stdout);
        return 0;
    }
    if (args.positional().size() != 1)
        throw UsageError("rooms import",
                         args.positional().empty()
                             ? "expected the folder of room pictures"
                             : "expected one folder, got '" + args.positional()[1] + "' too");
    const fs::path dir = args.positional().front();
    std::error_code ec;
    // The ec overloads turn a failed lookup into false, so the user gets this usage error instead
    // of a filesystem exception.
    if (!fs::is_directory(dir, ec)) throw UsageError(dir.string(), "no such folder");
    auto presetArg = args.Get("--preset");
    if (!presetArg) throw UsageError("--preset", "needed: the colour table of the pictures");
    if (!fs::is_regular_file(*presetArg, ec))
        throw UsageError("--preset", "no file '" + *presetArg + "'");
    // These two options change how the target list is filled, so giving one without --target is
    // refused instead of ignored.
    if (args.Has("--list") && !args.Has("--target")) throw UsageError("--list", "needs --target");
    if (args.Has("--keep") && !args.Has("--target")) throw UsageError("--keep", "needs --target");

    // Without --assets the search starts at the picture folder, so the preset and the target must
    // lie under the same root for InsideRoot to accept them.
    const fs::path root = FindAssetsRoot(args, dir, dir.string());
    auto importer = std::make_shared<rooms::MultiRoomImporter>();
    importer->RoomsPath = InsideRoot(root, dir, dir.string());
    const std::string presetPath = InsideRoot(root, *presetArg, "--preset");
    importer->autoClear = !args.Has("--keep");
    importer->namePrefix = args.GetOr("--prefix", "");
    if (auto t = args.Get("--target")) importer->target = InsideRoot(root, *t, "--target");
    const std::string list = args.GetOr("--list", "pool");
    if (list != "pool" && list != "queue")
        throw UsageError("--list", "expected pool or queue, got '" + list + "'");
    importer->list = list == "queue" ? rooms::MultiRoomImporter::TargetList::Queue
                                     : rooms::MultiRoomImporter::TargetList::Pool;
    // Stays empty without --out, in which case the definitions go beside their pictures.
    fs::path outDir;
    if (auto o = args.Get("--out")) {
        outDir = *o;
        fs::create_directories(outDir, ec);
        // Tests for the folder instead of trusting ec, so an existing folder passes and a plain
        // file of that name does not.
        if (!fs::is_directory(outDir, ec))
            throw UsageError("--out", "cannot make the folder '" + *o + "'");
    }

    // The database is opened on the root, which is why the paths above were made relative to it.
    engine::AssetDatabase assets(root);
    importer->preset =
        engine::AssetRef<rooms::RoomImagePreset>(assets.Load<rooms::RoomImagePreset>(presetPath));
    const auto report = importer->Import(assets, outDir);

    std::size_t converted = 0;
    for (const auto& r : report.rooms) {
        // Joins the folder as the user typed it with the bare file name, so messages show a path
        // the user recognises instead of one relative to the assets folder.
        const std::string shown = (dir / fs::path(r.picture).filename()).string();
        if (!r.definition) {
            PrintError(shown, r.error);
            continue;
        }
        ++converted;
        const auto& d = *r.definition;
        // halfSize is half the room in cells, so a halfSize of (5, 8) prints as 10x16.
        std::printf("%s: room %dx%d, door requirement %d, %s\n", shown.c_str(), 2 * d.halfSize.x,
                    2 * d.halfSize.y, d.doorRequirement, ItemCounts(d).c_str());
        for (const auto& w : r.warnings) std::printf("  warning: %s\n", w.c_str());
    }
    std::printf("%zu of %zu pictures converted\n", converted, report.rooms.size());
    // The target has its own result line, because the pictures may convert while the list cannot
    // be updated; report.ok() settles the exit status.
    if (auto t = args.Get("--target")) {
        if (!report.targetError.empty())
            PrintError(*t, report.targetError);
        else
            std::printf("%s of %s: %zu rooms\n", rooms::MultiRoomImporter::ListName(importer->list),
                        t->c_str(), report.listSize);
    }
    return report.ok() ? 0 : 1;
}

// Draw needs no assets folder: maps, preset and output are ordinary paths. Errors in the maps are
// counted, while a preset that fails to load ends the command, since no map could be drawn without
// it.
int Draw(const std::vector<std::string>& argv) {
    Args args(argv, {"--preset", "--out"}, {"--help"});
    if (args.Has("--help")) {
        std::fputs(kRoomsHelp, stdout);
        return 0;
    }
    if (args.positional().size() != 1)
        throw UsageError("rooms draw", "expected one folder of room maps");
    const fs::path dir = args.positional().front();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw UsageError(dir.string(), "no such folder");
    auto presetArg = args.Get("--preset");
    if (!presetArg) throw UsageError("--preset", "needed: the colour table to draw with");
    if (!fs::is_regular_file(*presetArg, ec))
        throw UsageError("--preset", "no file '" + *presetArg + "'");
    auto outArg = args.Get("--out");
    if (!outArg) throw UsageError("--out", "needed: the folder for the pictures");
    const fs::path out = *outArg;
    fs::create_directories(out, ec);
    if (!fs::is_directory(out, ec))
        throw UsageError("--out", "cannot make the folder '" + *outArg + "'");

    const fs::path presetFile(*presetArg);
    // The preset's own folder serves as the database root, so its file name is enough to load it.
    // A bare "colours.json" has an empty parent path, which is replaced by ".".
    engine::AssetDatabase presetFolder(presetFile.parent_path().empty() ? "."
                                                                        : presetFile.parent_path());
    auto preset = presetFolder.Load<rooms::RoomImagePreset>(presetFile.filename().string());

    std::vector<fs::path> maps;
    // The extension must be exactly ".txt"; other entries and subfolders are passed over. With no
    // maps the command prints "0 of 0 maps drawn" and returns 0.
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".txt") maps.push_back(e.path());
    // Directory order is unspecified; sorting by name keeps the output the same from run to run.
    std::sort(maps.begin(), maps.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    int failed = 0;
    for (const fs::path& map : maps) {
        // The map's name carries over to the picture: "pool_03_#4#.txt" becomes "pool_03_#4#.png",
        // so the door requirement in it is still there for import.
        const fs::path png = out / (map.stem().string() + ".png");
        try {
            engine::Image img = rooms::RoomTextMap::Draw(ReadFile(map), *preset, map.string());
            // A failed write is thrown as an AssetError so that it takes the same path as an
            // unreadable map and is counted once.
            if (!engine::WritePng(png.string(), img))
                throw engine::AssetError(png.string(), "", "cannot write the picture");
            std::printf("%s: %dx%d pixels\n", png.string().c_str(), img.width, img.height);
        } catch (const engine::AssetError& e) {
            PrintError(e.file(), e.detail());
            ++failed;
        }
    }
    std::printf("%zu of %zu maps drawn\n", maps.size() - static_cast<std::size_t>(failed),
                maps.size());
    return failed ? 1 : 0;
}

// "up 3, right 2, up 4" for a route of neighbouring cells.
std::string DescribeRoute(const std::vector<engine::Vec2Int>& cells) {
    std::string out;
    engine::Vec2Int dir{0, 0};
    int run = 0;
    auto flush = [&] {
        // The first step differs from the initial (0, 0) direction and calls flush with nothing
        // gathered yet; this keeps an empty run out of the text.
        if (!run) return;
        const char* name = dir.y > 0 ? "up" : dir.y < 0 ? "down" : dir.x > 0 ? "right" : "left";
        if (!out.empty()) out += ", ";
        out += engine::Format("{0} {1}", name, run);
    };
    for (std::size_t i = 1; i < cells.size(); ++i) {
        engine::Vec2Int d = cells[i] - cells[i - 1];
        if (!(d == dir)) {
            flush();
            dir = d;
            run = 0;
        }
        ++run;
    }
    // The loop writes a run when the direction changes, so the last one is still waiting here.
    flush();
    return out;
}

// Tries every start of every file and goes on after a failure, so one call lists all the blocked
// starts. A path that is not a file is a usage error and ends the command at once, even after
// earlier files were checked.
int Check(const std::vector<std::string>& argv) {
    Args args(argv, {"--assets"}, {"--first", "--help"});
    if (args.Has("--help")) {
        std::fputs(kRoomsHelp, stdout);
        return 0;
    }
    if (args.positional().empty())
        throw UsageError("rooms check", "expected room definition files");
    const bool first = args.Has("--first");
    int failed = 0;
    for (const std::string& file : args.positional()) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) throw UsageError(file, "no such file");
        // The root is looked up per file, so one call can check rooms from different assets
        // folders; with --assets they must all lie in that one.
        const fs::path root = FindAssetsRoot(args, fs::path(file).parent_path(), file);
        engine::AssetDatabase assets(root);
        std::shared_ptr<rooms::RoomDefinitionAsset> room;
        try {
            room = assets.Load<rooms::RoomDefinitionAsset>(InsideRoot(root, file, file));
        } catch (const engine::AssetError& e) {
            // The pointer, when there is one, tells where in the file the problem lies, so it goes
            // before the reason.
            PrintError(file,
                       e.pointer().empty() ? e.detail() : "at " + e.pointer() + ": " + e.detail());
            ++failed;
            continue;
        }
        // A reference into the loaded asset; `room` has to stay alive while `def` is used.
        const rooms::RoomDefinition& def = room->data;
        std::vector<std::pair<engine::Vec2Int, engine::Vec2Int>> starts;  // cell, direction
        if (first) {
            // A first room has one start cell, tried to the left and to the right. With halfSize.y
            // 8 it is (0, -6), just above the wall row at -7.
            const engine::Vec2Int s{0, 2 - def.halfSize.y};
            starts = {{s, {-1, 0}}, {s, {1, 0}}};
        } else {
            // Other rooms are entered from below, so each column of the gap is a start of its own,
            // heading up.
            for (int x : rooms::RoomRouteFinder::EntryColumns(def))
                starts.push_back({rooms::RoomRouteFinder::EntryCell(def, x), {0, 1}});
        }
        for (const auto& [cell, dir] : starts) {
            // `first` is passed on so that the search treats the room as the same kind the starts
            // were chosen for.
            auto r = rooms::RoomRouteFinder::Find(def, cell, dir, first);
            const std::string from = engine::Format("from ({0}, {1})", cell.x, cell.y);
            if (r.outcome == rooms::RoomRouteFinder::Outcome::Found) {
                std::printf("%s: %s: %d pieces: %s\n", file.c_str(), from.c_str(), r.pieces,
                            DescribeRoute(r.cells).c_str());
            } else {
                // Routes go to standard output and failures to standard error. A room too large to
                // search counts as failed as well, because no way through was shown.
                PrintError(file, from + (r.outcome == rooms::RoomRouteFinder::Outcome::TooLarge
                                             ? ": too large to check"
                                             : ": no way through to the door"));
                // Counts starts, not files: a room with three entry columns, one of them blocked,
                // prints two routes and one error and makes the exit status 1.
                ++failed;
            }
        }
    }
    return failed ? 1 : 0;
}

}  // namespace

// Returns the subcommand's status, 0 or 1. Usage errors are thrown on to the caller, and a call
// without arguments prints the help and counts as success.
int RunRooms(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front() == "--help" || argv.front() == "-h") {
        std::fputs(kRoomsHelp, stdout);
        return 0;
    }
    const std::string& sub = argv.front();
    // Drops the subcommand's name, so that Args does not take it for a folder or file. The list is
    // not empty here, which makes begin() + 1 valid.
    std::vector<std::string> rest(argv.begin() + 1, argv.end());
    if (sub == "import") return Import(rest);
    if (sub == "draw") return Draw(rest);
    if (sub == "check") return Check(rest);
    throw UsageError("rooms " + sub, "unknown rooms command (see tessel rooms --help)");
}

}  // namespace tessel_app
