/*
 * Reads each matching PNG into a room definition, stores it as JSON, and then enters the stored
 * files in a room list of the configs file. Import works in two stages: pictures are handled one
 * by one with their errors gathered in the report, and the configs file is touched only when none
 * has failed. Both kinds of file go through the same layout and write helpers. A missing preset or
 * pictures folder throws before anything is written.
 */
#include "game/ingame_scene/rooms/multi_room_importer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/assets/json_io.h"
#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "game/ingame_scene/rooms/room_definition_asset.h"
#include "game/ingame_scene/rooms/room_image_loader.h"

namespace corvant::tessel::ingame_scene::rooms {

namespace fs = std::filesystem;
using ordered_json = nlohmann::ordered_json;

namespace {

// ---- stable, readable JSON: small containers on one line, larger ones one member a line ----

int Depth(const ordered_json& j) {
    // Counts nested containers: 7 gives 0, [1, 2] gives 1 and [[1, 2], [3]] gives 2. An empty
    // container counts as 1.
    if (!j.is_structured()) return 0;
    int d = 0;
    for (const auto& e : j) d = std::max(d, Depth(e));
    return d + 1;
}

void Inline(const ordered_json& j, std::string& out) {
    if (j.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (i) out += ", ";
            Inline(j[i], out);
        }
        out += ']';
    } else if (j.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            out += ordered_json(it.key()).dump();
            out += ": ";
            Inline(it.value(), out);
        }
        out += '}';
    } else {
        out += j.dump();
    }
}

// A value stays on one line when it is a scalar or empty, or when it nests at most two deep and
// its text plus indent fits in 100 columns. At indent 4, [[1, 2], [3]] takes 4 + 13 columns and
// stays whole; a list nested three deep is split however short it is, and its members are then
// judged one by one.
void Pretty(const ordered_json& j, int indent, std::string& out) {
    constexpr int kWidth = 100;
    std::string line;
    Inline(j, line);
    if (!j.is_structured() || j.empty() ||
        (Depth(j) <= 2 && indent + static_cast<int>(line.size()) <= kWidth)) {
        out += line;
        return;
    }
    const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
    out += j.is_array() ? "[\n" : "{\n";
    std::size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        out += pad;
        if (j.is_object()) out += ordered_json(it.key()).dump() + ": ";
        Pretty(*it, indent + 2, out);
        out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<std::size_t>(indent), ' ');
    out += j.is_array() ? "]" : "}";
}

std::string PrettyText(const ordered_json& j) {
    std::string out;
    Pretty(j, 0, out);
    out += '\n';
    return out;
}

// Writes beside the file and renames over it, so that a failed write leaves the old file whole.
bool WriteFileAtomically(const fs::path& path, const std::string& text) {
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename, which Windows refuses for a file
        // still open this way.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered text may leave the stream only here, so the state is checked after the flush.
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
}

bool IsPicture(const fs::path& p) {
    std::string ext = p.extension().string();
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
    // ROOM.PNG is accepted like room.png.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png";
}

// `file` relative to `root` with '/' separators, or nothing when it lies outside.
std::optional<std::string> RelativeTo(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(root, ec);
    fs::path f = fs::weakly_canonical(file, ec);
    fs::path rel = f.lexically_relative(r);
    // Comparing the whole first component tells a real step up, as in ../other/a.json, from a
    // folder whose name merely begins with two dots. The path is empty when the two have different
    // roots, such as two drives.
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    return rel.generic_string();
}

std::string JoinAssetPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder == ".") return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

const char* MultiRoomImporter::ListName(TargetList l) {
    return l == TargetList::Queue ? "roomQueue" : "roomPool";
}

std::string StoredDefinitionText(const RoomDefinition& definition, const std::string& texture,
                                 const std::string& presetPath) {
    RoomDefinition copy = definition;
    ordered_json doc;
    // The text is parsed back so that PrettyText can lay it out; ordered_json keeps the members in
    // the order WriteJson gave them.
    doc["data"] = ordered_json::parse(engine::WriteJson(copy));
    doc["texture"] = texture;
    doc["preset"] =
        presetPath.empty() ? ordered_json(nullptr) : ordered_json("asset:" + presetPath);
    return PrettyText(doc);
}

MultiRoomImporter::Report MultiRoomImporter::Import(const engine::AssetDatabase& assets,
                                                    const fs::path& outDir) const {
    if (!preset) throw engine::AssetError(assetPath(), "/preset", "no colour table given");
    const fs::path folder = assets.FullPath(RoomsPath);
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw engine::AssetError(RoomsPath, "", "no such folder of room pictures");

    std::vector<fs::path> pictures;
    // rfind from position 0 can match only at the start of the name, and an empty prefix matches
    // every name.
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && IsPicture(e.path()) &&
            e.path().filename().string().rfind(namePrefix, 0) == 0)
            pictures.push_back(e.path());
    // Directory order is unspecified, so sorting makes the report and the list repeatable. Names
    // compare by character: room10.png comes before room2.png.
    std::sort(pictures.begin(), pictures.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });

    const RoomImageLoader loader(*preset);
    Report report;
    for (const fs::path& file : pictures) {
        RoomResult r;
        r.picture = JoinAssetPath(RoomsPath, file.filename().string());
        r.stored = outDir.empty() ? fs::path(file).replace_extension(".json")
                                  : outDir / (file.stem().string() + ".json");
        // A new sink for each picture keeps one picture's warnings out of the next one's result.
        engine::CapturingSink log;
        try {
            r.definition = loader.LoadFile(file, &r.pictureSize);
        } catch (const engine::AssetError& e) {
            // Only this picture fails; the loop goes on, so one run can report several broken
            // pictures.
            r.error = e.detail();
        }
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Warning) r.warnings.push_back(line.text);
        if (r.definition &&
            !WriteFileAtomically(r.stored,
                                 StoredDefinitionText(*r.definition, r.picture, preset.path()))) {
            r.error = "cannot write the room definition " + r.stored.string();
            r.definition.reset();
        }
        if (!r.error.empty()) ++report.failed;
        report.rooms.push_back(std::move(r));
    }

    if (target.empty()) return report;
    // Definitions already written stay on disk; only the list is held back.
    if (report.failed) {
        report.targetError = engine::Format("{0} not changed, since {1} of the pictures failed",
                                            ListName(list), report.failed);
        return report;
    }
    std::vector<std::string> paths;
    for (const RoomResult& r : report.rooms) {
        // One definition outside the assets folder, possible when outDir points elsewhere, stops
        // the whole update before the configs file is read.
        auto rel = RelativeTo(assets.root(), r.stored);
        if (!rel) {
            report.targetError = "the room definition " + r.stored.string() +
                                 " lies outside the assets folder, so the game cannot list it";
            return report;
        }
        paths.push_back("asset:" + *rel);
    }

    const fs::path targetFile = assets.FullPath(target);
    ordered_json doc = ordered_json::object();
    // A configs file that does not exist yet starts as an empty object and is created by the write
    // at the end.
    if (fs::exists(targetFile, ec)) {
        std::ifstream in(targetFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        try {
            doc = ordered_json::parse(text.str());
        } catch (const ordered_json::exception& e) {  // syntax errors and out-of-range numbers
            report.targetError = std::string("not valid JSON (") + e.what() + ")";
            return report;
        }
        if (!doc.is_object()) {
            report.targetError = "expected an object with \"roomConfigs\"";
            return report;
        }
    }
    // operator[] adds a missing member as null, so the null tests here and below treat an absent
    // member and an explicit null alike.
    ordered_json& configs = doc["roomConfigs"];
    if (configs.is_null())
        configs = {{"roomQueue", ordered_json::array()}, {"roomPool", ordered_json::array()}};
    if (!configs.is_object()) {
        report.targetError = "at /roomConfigs: expected an object";
        return report;
    }
    ordered_json& rooms = configs[ListName(list)];
    if (rooms.is_null()) rooms = ordered_json::array();
    if (!rooms.is_array()) {
        report.targetError = std::string("at /roomConfigs/") + ListName(list) + ": expected a list";
        return report;
    }
    // Only the chosen list is emptied. Importing b and c into [a, b] gives [b, c] with autoClear,
    // and [a, b, c] without it, since the loop below skips paths already listed.
    if (autoClear) rooms = ordered_json::array();
    for (const std::string& p : paths)
        if (std::find(rooms.begin(), rooms.end(), ordered_json(p)) == rooms.end())
            rooms.push_back(p);
    report.listSize = rooms.size();
    if (!WriteFileAtomically(targetFile, PrettyText(doc)))
        report.targetError = "cannot write " + targetFile.string();
    return report;
}

}  // namespace corvant::tessel::ingame_scene::rooms
