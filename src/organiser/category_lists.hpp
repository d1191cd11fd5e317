#pragma once
// The three category lists of the organiser: task categories (CATEGORIES, offered by the task
// editor, "General" for tasks without one), contact categories (CONTACTCATEGORIES) and
// clipboard categories (CLIPBOARDCATEGORIES). Each is a list of names of up to 20 bytes.

#include "store/record_store.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

enum class CategoryList { Task, Contact, Clipboard };

namespace category_texts {
inline constexpr std::string_view kGeneral = "General";
inline constexpr std::string_view kTaskCategoriesTitle = "Task Categories";
inline constexpr std::string_view kContactCategoriesTitle = "Contact Categories";
inline constexpr std::string_view kClipboardCategoriesTitle = "Clipboard Categories";
inline constexpr std::string_view kCategoryPrompt = "Category";
} // namespace category_texts

// The longest category name, in bytes.
inline constexpr std::size_t kCategoryWidth = 20;

// What adding or renaming a category came to.
enum class CategoryChange { Done, Blank, AlreadyListed, NotFound };

// The window title of `list`.
std::string_view CategoryListTitle(CategoryList list);

// The names of `list` in name order. Throws StoreError.
std::vector<std::string> CategoryNames(RecordStore& store, CategoryList list);

// Whether `list` holds `name` (trailing blanks and case ignored). Throws StoreError.
bool HasCategory(RecordStore& store, CategoryList list, std::string_view name);

// Adds `name` (cut to 20 bytes, trailing blanks removed); a blank name or one already listed is
// not added. Throws StoreError.
CategoryChange AddCategory(RecordStore& store, CategoryList list, std::string_view name);

// Renames the category `from` to `to` (the records filed under it keep their text). Throws
// StoreError.
CategoryChange RenameCategory(RecordStore& store, CategoryList list, std::string_view from,
                              std::string_view to);

// Removes the category `name`; NotFound when it is not listed. Throws StoreError.
CategoryChange RemoveCategory(RecordStore& store, CategoryList list, std::string_view name);

// Adds the task category "General" when it is missing (as the script wizard does); returns
// whether it was added. Throws StoreError.
bool EnsureGeneralCategory(RecordStore& store);

} // namespace vt
