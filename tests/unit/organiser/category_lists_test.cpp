/*
 * Runs the same rules over each of the three category lists, each test on a fresh store file in a
 * temporary folder. Adding a name trims it, cuts it to 20 characters, and rejects blank names and
 * case-insensitive duplicates. Renaming and removing find names case-insensitively, and listing
 * returns names sorted. A separate test covers the one-time General task category.
 */
#include "organiser/category_lists.hpp"
#include "store/program_schema.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace vt {
namespace {

class CategoryListsTest : public ::testing::TestWithParam<CategoryList> {
protected:
    // Each test creates and opens its own VT97.TPS, so no category names carry over between tests.
    CategoryListsTest() {
        RecordStore::createFile(m_folder / "VT97.TPS", programSchema());
        m_store = RecordStore::open(m_folder / "VT97.TPS", programSchema());
    }

    test::TempFolder m_folder;
    std::unique_ptr<RecordStore> m_store;
};

TEST_P(CategoryListsTest, AddsRenamesAndRemovesNamesOfOneList) {
    const CategoryList list = GetParam();
    EXPECT_EQ(AddCategory(*m_store, list, "Work"), CategoryChange::Done);
    EXPECT_EQ(AddCategory(*m_store, list, "Home  "), CategoryChange::Done);
    EXPECT_EQ(AddCategory(*m_store, list, "HOME"), CategoryChange::AlreadyListed);
    EXPECT_EQ(AddCategory(*m_store, list, "   "), CategoryChange::Blank);
    EXPECT_EQ(AddCategory(*m_store, list, "A name far longer than twenty"), CategoryChange::Done);
    // Stored names are trimmed and cut to 20 characters, and the list comes back sorted.
    EXPECT_EQ(CategoryNames(*m_store, list),
              (std::vector<std::string>{"A name far longer th", "Home", "Work"}));

    EXPECT_EQ(RenameCategory(*m_store, list, "work", "Office"), CategoryChange::Done);
    EXPECT_EQ(RenameCategory(*m_store, list, "Office", "Home"), CategoryChange::AlreadyListed);
    EXPECT_EQ(RenameCategory(*m_store, list, "Nowhere", "X"), CategoryChange::NotFound);
    // Renaming a name to a case variant of itself is allowed rather than treated as a duplicate.
    EXPECT_EQ(RenameCategory(*m_store, list, "home", "HOME"), CategoryChange::Done);
    // Removal finds the cut-down name case-insensitively. A second removal finds nothing.
    EXPECT_EQ(RemoveCategory(*m_store, list, "a name far longer th"), CategoryChange::Done);
    EXPECT_EQ(RemoveCategory(*m_store, list, "a name far longer th"), CategoryChange::NotFound);
    EXPECT_EQ(CategoryNames(*m_store, list), (std::vector<std::string>{"HOME", "Office"}));
    EXPECT_TRUE(HasCategory(*m_store, list, "office"));
}

TEST_P(CategoryListsTest, ListsAreSeparate) {
    const CategoryList list = GetParam();
    AddCategory(*m_store, list, "Only here");
    // A name added to one list is found in that list alone.
    for (const auto other : {CategoryList::Task, CategoryList::Contact, CategoryList::Clipboard}) {
        EXPECT_EQ(HasCategory(*m_store, other, "Only here"), other == list);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryList, CategoryListsTest,
                         ::testing::Values(CategoryList::Task, CategoryList::Contact,
                                           CategoryList::Clipboard));

TEST(TaskCategories, GeneralIsAddedOnceWhenMissing) {
    test::TempFolder folder;
    RecordStore::createFile(folder / "VT97.TPS", programSchema());
    auto store = RecordStore::open(folder / "VT97.TPS", programSchema());
    // Returns true only when it adds General, so a second call returns false and leaves one entry.
    EXPECT_TRUE(EnsureGeneralCategory(*store));
    EXPECT_FALSE(EnsureGeneralCategory(*store));
    EXPECT_EQ(CategoryNames(*store, CategoryList::Task), (std::vector<std::string>{"General"}));
}

} // namespace
} // namespace vt
