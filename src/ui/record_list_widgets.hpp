#pragma once
// The widgets every organiser list window is made of: the list of rows, the row of command
// buttons with Close, and keeping a row selected when the list is filled again.

#include <QSize>
#include <QStringList>
#include <functional>
#include <vector>

class QDialog;
class QTreeWidget;
class QWidget;

namespace vt {

// How the columns of a list take their widths.
enum class ColumnSizing { AllToContents, FirstToContents };

// One command button of a list window: its text (with "&" mnemonic), object name and action.
struct RecordListCommand {
    const char* text;
    const char* name;
    std::function<void()> run;
};

// A list of rows named `name` under `headings`, one row selected at a time; activating a row
// (Enter or double-click) runs `open`. Returns the list, owned by `parent`.
QTreeWidget* MakeRecordTree(QWidget* parent, const char* name, const QStringList& headings,
                            ColumnSizing sizing, std::function<void()> open);

// The "&Insert", "&Change" and "&Delete" commands.
std::vector<RecordListCommand> EditCommands(std::function<void()> insert,
                                            std::function<void()> change,
                                            std::function<void()> remove);

// Lays `window` out as a list window: `list`, the widgets of `below` under it, then a row of
// `commands` buttons and "&Close" (which accepts the window); gives the window `size`.
void LayOutRecordList(QDialog& window, QWidget* list, const std::vector<QWidget*>& below,
                      const std::vector<RecordListCommand>& commands, QSize size);

// The index of the selected row of `list`; -1 when none is.
int SelectedRow(const QTreeWidget& list);

// Selects row `row` of `list`, or its last row when it has fewer; nothing when it is empty.
void SelectRowOrLast(QTreeWidget& list, int row);

} // namespace vt
