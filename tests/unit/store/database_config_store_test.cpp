/*
 * Tests DatabaseConfigStore, which keeps named string values as records in the program's record
 * file, created fresh here in a temporary folder. write() adds or replaces a value by name, and
 * read() gives nullopt for a name never written. Values are visible through any RecordStore opened
 * on the same file. Names are limited to 64 bytes and values to 1024. A longer name or value
 * throws StoreError of kind TooLong and leaves the stored record as it was. Trailing blanks of a
 * value are not kept.
 */
#include "store/database_config_store.hpp"
#include "store/program_schema.hpp"
#include "store/record_store.hpp"
#include "store/store_error.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

class DatabaseConfigStoreTest : public ::testing::Test {
protected:
    DatabaseConfigStoreTest() {
        RecordStore::createFile(m_file, programSchema());
        m_store = RecordStore::open(m_file, programSchema());
    }

    test::TempFolder m_folder;
    std::filesystem::path m_file = m_folder / "VT97.TPS";
    std::unique_ptr<RecordStore> m_store;
};

TEST_F(DatabaseConfigStoreTest, StoresReplacesAndReadsBackValues) {
    DatabaseConfigStore config(*m_store);
    EXPECT_EQ(config.read("DateFormat"), std::nullopt);

    config.write("DateFormat", "d17");
    config.write("SysLock", "0");
    config.write("DateFormat", "d4");
    EXPECT_EQ(config.read("DateFormat"), "d4");
    EXPECT_EQ(config.read("SysLock"), "0");
    // An empty value is a stored value, not a missing one.
    config.write("MAPIName", "");
    EXPECT_EQ(config.read("MAPIName"), "");
    // Three distinct names give three records, so writing DateFormat twice replaced its record
    // rather than adding one.
    EXPECT_EQ(Table<ConfigRecord>(*m_store).count(), 3);
}

TEST_F(DatabaseConfigStoreTest, ValuesSurviveReopeningAndAreSharedBetweenProcesses) {
    {
        DatabaseConfigStore config(*m_store);
        config.write("Version", "2.35");
    }
    // A second RecordStore opened on the same file sees the value, and its own write is then seen
    // through the first one.
    auto other = RecordStore::open(m_file, programSchema());
    DatabaseConfigStore otherConfig(*other);
    EXPECT_EQ(otherConfig.read("Version"), "2.35");
    otherConfig.write("Version", "2.36");
    EXPECT_EQ(DatabaseConfigStore(*m_store).read("Version"), "2.36");
}

TEST_F(DatabaseConfigStoreTest, ValuesAreKeptAsTheFieldsHoldThem) {
    DatabaseConfigStore config(*m_store);
    config.write("Sender", "me@example.org   ");
    // The trailing blanks written are gone when the value is read back.
    EXPECT_EQ(config.read("Sender"), "me@example.org");
    config.write("Full", std::string(1024, 'v'));
    EXPECT_EQ(config.read("Full"), std::string(1024, 'v'));
    config.write(std::string(64, 'n'), "fits");
    EXPECT_EQ(config.read(std::string(64, 'n')), "fits");
}

TEST_F(DatabaseConfigStoreTest, ANameOrValueLongerThanItsFieldIsRefusedAndNothingIsCut) {
    DatabaseConfigStore config(*m_store);
    config.write("Long", "kept");
    const auto refused = [&](const std::string& name, const std::string& value) {
        try {
            config.write(name, value);
        } catch (const StoreError& error) {
            EXPECT_EQ(error.kind(), StoreErrorKind::TooLong);
            return std::string(error.what());
        }
        return std::string("not refused");
    };
    EXPECT_NE(refused("Long", std::string(1025, 'v')).find("longer than 1024 bytes"),
              std::string::npos);
    EXPECT_EQ(config.read("Long"), "kept");
    EXPECT_NE(refused(std::string(65, 'n'), "x").find("longer than 64 bytes"), std::string::npos);
    // The refused 65-byte name left no record, not even under its 64-byte prefix, so nothing was
    // stored cut short.
    EXPECT_EQ(config.read(std::string(64, 'n')), std::nullopt);
}

} // namespace
} // namespace vt
