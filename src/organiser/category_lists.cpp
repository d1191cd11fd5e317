/*
 * Keeps the three category lists in the record store, one record type per list, behind one set of
 * public functions chosen by a CategoryList value. onList turns that value into an empty record of
 * the matching type and passes it to a generic lambda, whose decltype selects the ListOf traits
 * (index key and name field) and the templated find, add, rename and remove helpers. Every lookup
 * reads the whole list through its index cursor and compares names with case and trailing blanks
 * ignored, so "Work " and "WORK" count as one category. Stored names are cut to kCategoryWidth
 * bytes and lose trailing blanks first.
 */
#include "organiser/category_lists.hpp"

#include "core/fixed_text.hpp"
#include "store/category_record.hpp"
#include "store/clipboard_category_record.hpp"
#include "store/contact_category_record.hpp"
#include "store/table.hpp"

#include <optional>

namespace vt {

namespace {

// The width cut comes before the blank clip, so "Home" followed by blanks is stored as "Home". A
// name made only of blanks comes back empty, which add and rename report as Blank.
std::string cleaned(std::string_view name) {
    return std::string(clipTrailingBlanks(cutToWidth(name, kCategoryWidth)));
}

// Leading blanks still count and no width cut is made here. add and rename pass already cleaned
// names; HasCategory and RemoveCategory pass the caller's text unchanged.
bool sameName(std::string_view a, std::string_view b) {
    return UpperCased(clipTrailingBlanks(a)) == UpperCased(clipTrailingBlanks(b));
}

// Each specialisation gives the index the list is read in and the field holding the name. Task and
// clipboard share a key name but are still different tables, because Table<R> is chosen by the
// record type.
template <class R> struct ListOf;
template <> struct ListOf<CategoryRecord> {
    static constexpr const char* kKey = "KEYCATEGORY";
    static std::string& name(CategoryRecord& r) { return r.Category; }
};
template <> struct ListOf<ContactCategoryRecord> {
    static constexpr const char* kKey = "KEYCONTACTCATEGORIES";
    static std::string& name(ContactCategoryRecord& r) { return r.ContactCategory; }
};
template <> struct ListOf<ClipboardCategoryRecord> {
    static constexpr const char* kKey = "KEYCATEGORY";
    static std::string& name(ClipboardCategoryRecord& r) { return r.Category; }
};

// Reads the whole table in index order; an empty table gives an empty vector.
template <class R> std::vector<R> records(RecordStore& store) {
    std::vector<R> result;
    auto cursor = Table<R>(store).cursor(ListOf<R>::kKey);
    while (auto record = cursor.next()) {
        result.push_back(std::move(*record));
    }
    return result;
}

// A linear scan that returns a copy of the first match. rename writes that copy back and remove
// deletes it.
template <class R> std::optional<R> find(RecordStore& store, std::string_view name) {
    for (auto& record : records<R>(store)) {
        if (sameName(ListOf<R>::name(record), name)) {
            return record;
        }
    }
    return std::nullopt;
}

template <class R> CategoryChange add(RecordStore& store, std::string_view name) {
    const std::string clean = cleaned(name);
    if (clean.empty()) {
        return CategoryChange::Blank;
    }
    // The duplicate test uses the cleaned name, so adding "home" when "HOME " is listed gives
    // AlreadyListed.
    if (find<R>(store, clean)) {
        return CategoryChange::AlreadyListed;
    }
    R record;
    ListOf<R>::name(record) = clean;
    Table<R>(store).add(record);
    return CategoryChange::Done;
}

template <class R>
CategoryChange rename(RecordStore& store, std::string_view from, std::string_view to) {
    const std::string clean = cleaned(to);
    if (clean.empty()) {
        return CategoryChange::Blank;
    }
    auto record = find<R>(store, from);
    if (!record) {
        return CategoryChange::NotFound;
    }
    // The clash test is skipped when only case or trailing blanks change. So "home" to "Home"
    // rewrites the same record and is not refused as a clash with itself.
    if (!sameName(from, clean) && find<R>(store, clean)) {
        return CategoryChange::AlreadyListed;
    }
    ListOf<R>::name(*record) = clean;
    Table<R>(store).put(*record);
    return CategoryChange::Done;
}

template <class R> CategoryChange remove(RecordStore& store, std::string_view name) {
    auto record = find<R>(store, name);
    if (!record) {
        return CategoryChange::NotFound;
    }
    Table<R>(store).remove(*record);
    return CategoryChange::Done;
}

// Task, and any value outside the three named ones, falls through to CategoryRecord. The lambda
// must return the same type for every record type, because this function's return type is deduced
// from all three calls.
template <class F> auto onList(CategoryList list, F&& work) {
    switch (list) {
    case CategoryList::Contact:
        return work(ContactCategoryRecord{});
    case CategoryList::Clipboard:
        return work(ClipboardCategoryRecord{});
    case CategoryList::Task:
        break;
    }
    return work(CategoryRecord{});
}

} // namespace

std::string_view CategoryListTitle(CategoryList list) {
    switch (list) {
    case CategoryList::Contact:
        return category_texts::kContactCategoriesTitle;
    case CategoryList::Clipboard:
        return category_texts::kClipboardCategoriesTitle;
    case CategoryList::Task:
        break;
    }
    return category_texts::kTaskCategoriesTitle;
}

std::vector<std::string> CategoryNames(RecordStore& store, CategoryList list) {
    return onList(list, [&](auto sample) {
        using R = decltype(sample);
        std::vector<std::string> names;
        for (auto& record : records<R>(store)) {
            // Names are handed out without trailing blanks, whatever padding the stored field
            // holds.
            names.emplace_back(clipTrailingBlanks(ListOf<R>::name(record)));
        }
        return names;
    });
}

bool HasCategory(RecordStore& store, CategoryList list, std::string_view name) {
    return onList(list,
                  [&](auto sample) { return find<decltype(sample)>(store, name).has_value(); });
}

CategoryChange AddCategory(RecordStore& store, CategoryList list, std::string_view name) {
    return onList(list, [&](auto sample) { return add<decltype(sample)>(store, name); });
}

CategoryChange RenameCategory(RecordStore& store, CategoryList list, std::string_view from,
                              std::string_view to) {
    return onList(list, [&](auto sample) { return rename<decltype(sample)>(store, from, to); });
}

CategoryChange RemoveCategory(RecordStore& store, CategoryList list, std::string_view name) {
    return onList(list, [&](auto sample) { return remove<decltype(sample)>(store, name); });
}

bool EnsureGeneralCategory(RecordStore& store) {
    // Returns false both when "General" is already listed and when the add is refused; store
    // failures throw instead.
    return AddCategory(store, CategoryList::Task, category_texts::kGeneral) == CategoryChange::Done;
}

} // namespace vt
