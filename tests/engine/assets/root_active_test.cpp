/*
 * Loads templates that inherit from one another and compares RootActive with the expected flag for
 * each.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/asset_database.h"
#include "engine/assets/template.h"
#include "engine/core/errors.h"

namespace {

TEST(RootActiveTest, TheRootsOwnFlagElseItsBaseTemplatesElseOn) {
    // The templates are put in as text, so the directory only gives the database a root and no
    // file is written.
    engine::AssetDatabase db(std::filesystem::temp_directory_path());
    db.PutTemplateText("t/plain.template.json", R"({ "name": "Plain" })");
    db.PutTemplateText("t/off.template.json", R"({ "name": "Off", "active": false })");
    // With no flag of its own, this one takes false from the template it is based on.
    db.PutTemplateText("t/from_off.template.json", R"({ "template": "t/off.template.json" })");
    db.PutTemplateText("t/on_over_off.template.json",
                       R"({ "template": "t/off.template.json", "active": true })");
    db.PutTemplateText("t/broken.template.json", R"({ "active": "no" })");
    struct Case {
        const char* path;
        bool active;
    } cases[] = {{"t/plain.template.json", true},
                 {"t/off.template.json", false},
                 {"t/from_off.template.json", false},
                 {"t/on_over_off.template.json", true}};
    for (const Case& c : cases)
        EXPECT_EQ(engine::RootActive(*db.LoadTemplate(c.path), db), c.active) << c.path;
    // The check spans both the load and the RootActive call, so either may raise the error.
    EXPECT_THROW(engine::RootActive(*db.LoadTemplate("t/broken.template.json"), db),
                 engine::AssetError);
}

}  // namespace
