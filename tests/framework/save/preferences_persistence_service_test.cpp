// Typed records in the preferences store: compact text, fresh reads, and unreadable text kept.
#include "framework/services/persistence/preferences_persistence_service.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "platform/headless/headless_platform.h"

using corvant::plinth::services::persistence::PersistenceService;
using corvant::plinth::services::persistence::PreferencesPersistenceService;

namespace {
// The order in Describe is also the order of the fields in the stored text: "count", then "names".
struct Record {
    int32_t count = 1;
    std::vector<std::string> names;
    void Describe(engine::Fields& f) {
        f("count", count);
        f("names", names);
    }
};

class Persistence : public ::testing::Test {
  protected:
    Persistence() {
        auto owned = std::make_unique<platform::headless::MemoryPreferencesStore>();
        // The raw pointer is taken before ownership moves into the platform. It lets the tests
        // inspect the store and stays valid as long as the platform lives.
        store = owned.get();
        platform = std::make_unique<platform::headless::HeadlessPlatform>(std::move(owned));
        engine.SetPlatform(platform.get());
        service = engine.CreateObject("Persistence")->AddComponent<PreferencesPersistenceService>();
    }
    engine::Engine engine;
    platform::headless::MemoryPreferencesStore* store = nullptr;
    std::unique_ptr<platform::headless::HeadlessPlatform> platform;
    // Held through the abstract type, so the tests use the service as its callers would.
    PersistenceService* service = nullptr;
};
}  // namespace

TEST_F(Persistence, IsFiledUnderTheAbstractType) {
    // The service is looked up by the abstract type, so callers need not know which store lies
    // behind it.
    EXPECT_EQ(service->GetIdType(), std::type_index(typeid(PersistenceService)));
}

TEST_F(Persistence, GetOrBuildWritesTheDefaultOnceAndReturnsAFreshCopy) {
    Record def;
    def.count = 4;
    def.names = {"a"};
    Record got = service->GetOrBuild<Record>("r", def);
    EXPECT_EQ(store->values().at("r"), R"({"count":4,"names":["a"]})");
    // Writing the default also flushes the store, so the count goes from 0 to 1.
    EXPECT_EQ(store->flushCount(), 1);
    EXPECT_EQ(got.count, 4);
    def.names.push_back("b");  // the result is not the default object
    EXPECT_EQ(got.names.size(), 1u);

    // With the key present nothing is written, whatever the default says.
    Record other;
    other.count = 99;
    EXPECT_EQ(service->GetOrBuild<Record>("r", other).count, 4);
    EXPECT_EQ(store->flushCount(), 1);
}

TEST_F(Persistence, AlterAndSaveFlushesEveryWriteAndGetOfNothingIsAnError) {
    Record r;
    service->AlterAndSave("a", r);
    // The same record is saved twice, and both saves flush: an unchanged value is not skipped.
    service->AlterAndSave("a", r);
    EXPECT_EQ(store->flushCount(), 2);
    EXPECT_TRUE(service->Contains("a"));
    // Get has no default to fall back on, so an absent key throws.
    EXPECT_THROW(service->Get<Record>("missing"), engine::KeyNotFoundError);
}

TEST_F(Persistence, UnreadableTextIsHandedBackToTheStoreAndReplacedByTheDefault) {
    // The text is valid JSON, but "count" is a string where the record needs an integer, so
    // reading fails at that field. The warning checked below names it as "/count".
    store->SetString("r", R"({"count":"x"})");
    engine::CapturingSink log;
    Record def;
    def.count = 7;
    EXPECT_EQ(service->GetOrBuild<Record>("r", def).count, 7);
    ASSERT_EQ(store->damaged().size(), 1u);
    EXPECT_EQ(store->damaged()[0].text, R"({"count":"x"})");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "/count"), 1u);
    // The single entry is "r", now holding the default.
    EXPECT_EQ(store->values().size(), 1u);  // the damaged text is not kept inside the store
    // Get alone reports the damage to its caller instead.
    store->SetString("q", "{");
    // Here the text is cut off and not even valid JSON; the error type differs from the one for an
    // absent key, so a caller can tell the two cases apart.
    EXPECT_THROW(service->Get<Record>("q"), engine::AssetError);
}

TEST(PersistenceWithoutPlatform, SaysWhatIsMissing) {
    engine::Engine engine;
    auto* service = engine.CreateObject("P")->AddComponent<PreferencesPersistenceService>();
    // The engine was given no platform, so there is no store to ask, and the call throws instead
    // of answering false.
    EXPECT_THROW(service->Contains("x"), engine::InvalidOperationError);
}
