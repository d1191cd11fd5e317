#pragma once
// One of the three category lists (task, contact or clipboard categories): the names in order,
// a name field, and Add, Rename (the selected name to the typed one) and Delete.

#include "organiser/category_lists.hpp"

#include <QDialog>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;

namespace vt {

class Runtime;

class CategoryListWindow : public QDialog {
    Q_OBJECT

public:
    CategoryListWindow(Runtime& runtime, CategoryList list, QWidget* parent = nullptr);

    CategoryList which() const { return m_which; }
    QListWidget* list() const { return m_list; }
    QLineEdit* name() const { return m_name; }
    // The names shown, in order.
    std::vector<std::string> shown() const;

    // Reads the names again, keeping `keep` selected when it is listed.
    void reload(const std::string& keep = {});
    // Adds the typed name.
    void addCategory();
    // Gives the selected category the typed name.
    void renameCategory();
    // Asks, then removes the selected category.
    void deleteCategory();

private:
    bool reportChange(CategoryChange change, const std::string& name);

    Runtime& m_runtime;
    CategoryList m_which;
    QListWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
};

// Opens the list `which` over `parent` as a window of its own (raises the one already open).
void OpenCategories(QWidget* parent, Runtime& runtime, CategoryList which);

} // namespace vt
