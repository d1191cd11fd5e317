#pragma once
// The script item editor (UpdateScripting): the action chosen from the catalogue and its fields
// on the tab of its group (Basic, Condition, Program, Other, Internet; Comment and DDE on tabs of
// their own). OK checks the required field, completes the item and writes it.

#include "script/script_item_form.hpp"
#include "ui/named_window_aids.hpp"

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QTabWidget;

namespace vt {

class Runtime;

class ScriptItemEditor : public QDialog {
public:
    // Whether the editor adds a new item or changes a stored one.
    enum class Mode { Insert, Change };

    // The editor over `item` (shown normalised for its action).
    ScriptItemEditor(Runtime& runtime, const ScriptingRecord& item, Mode mode,
                     QWidget* parent = nullptr);

    // Checks the required field, completes and writes the item; closes when it was written.
    void accept() override;

    // The item as written by the last accept().
    const ScriptingRecord& item() const { return m_form.item; }

    QComboBox* actionChoice() const { return m_action; }
    QTabWidget* tabs() const { return m_tabs; }
    // The action shown now.
    std::string shownAction() const;
    // Selects `action` as the user would.
    void showAction(const std::string& action);

private:
    struct Page {
        std::string action;
        int tab = 0;
        int page = 0;
        std::function<void(const ScriptingRecord&)> load;
        std::function<void(ScriptingRecord&)> store;
        // The label of the required field when it is empty.
        std::function<std::optional<std::string>()> missing;
    };

    // Builds every action's page; each tab's pages are built by a function of their own.
    void buildPages();
    void buildBasicPages();
    void buildConditionPages();
    void buildProgramPages();
    void buildOtherPages();
    void buildInternetPages();
    QWidget* addPage(const std::string& action, int tab);
    Page* pageOf(const std::string& action);
    // Other programs' windows, for the window aids; null when the desktop offers none.
    Windows* desktopWindows() const;
    // The window aids of `page`, whose fields name a window by `title` and `containing`.
    NamedWindowAids* namedWindowAids(QWidget* page, QLineEdit* title, QLineEdit* containing,
                                     NamedWindowAids::Watch watch);
    void actionChanged();

    Runtime& m_runtime;
    Mode m_mode;
    ScriptItemForm m_form;
    QComboBox* m_action = nullptr;
    QTabWidget* m_tabs = nullptr;
    std::vector<Page> m_pages;
};

// Opens the editor on `item` of task `taskId` and runs it; an item that belongs to no task gets
// the "Internal Error" message instead. Returns the written item, or nullopt.
std::optional<ScriptingRecord> EditScriptItem(QWidget* parent, Runtime& runtime,
                                              const ScriptingRecord& item, std::int32_t taskId,
                                              ScriptItemEditor::Mode mode);

} // namespace vt
