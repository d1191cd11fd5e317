/*
 * Window listing the holidays through a RecordList that reads the store by the KEYHOLIDAYDATE key
 * and fills each row with writeRow(). Insert, Change and Delete come from the shared edit
 * commands, and the tree's own callback also runs Change. Insert and Change run a HolidayForm
 * through runForm(), which is given the RowId of the record the form ends with. OpenHolidayList
 * raises a list that is already open before it creates another.
 */
#include "ui/holiday_list.hpp"

#include "app/runtime.hpp"
#include "core/fixed_text.hpp"
#include "core/picture.hpp"
#include "schedule/exception_texts.hpp"
#include "ui/holiday_form.hpp"

#include <QTreeWidget>

namespace vt {
namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 360;

void writeRow(QTreeWidgetItem& item, const HolidayRecord& holiday) {
    // The date column always uses the fixed "@d3" picture, not the user's date style. The
    // description has its trailing blanks removed.
    item.setText(0, QString::fromStdString(FormatPicture(holiday.HolidayDate, "@d3")));
    item.setText(1, qtText(clipTrailingBlanks(holiday.Holiday)));
}

} // namespace

HolidayListWindow::HolidayListWindow(const ScheduleWindowContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_records(MakeRecordTree(this, "holidays",
                               {QStringLiteral("Date"), QStringLiteral("Holiday")},
                               ColumnSizing::FirstToContents, [this] { changeHoliday(); }),
                context.store, "KEYHOLIDAYDATE", context.dialogs, writeRow) {
    setWindowTitle(qtText(kHolidayListTitle));
    LayOutRecordList(*this, m_records.list(), {},
                     EditCommands([this] { insertHoliday(); }, [this] { changeHoliday(); },
                                  [this] { deleteHoliday(); }),
                     QSize(kWidth, kHeight));
    reload();
}

void HolidayListWindow::reload(std::int64_t keepRowId) {
    m_records.reload(keepRowId);
}

void HolidayListWindow::insertHoliday() {
    // A new record starts with the annual type, so the form opens showing that type.
    HolidayRecord fresh;
    fresh.HolidayType = kHolidayAnnual;
    HolidayForm form(m_context, fresh, HolidayForm::Mode::Insert, this);
    // The lambda hands runForm the RowId of the record held by the finished form.
    m_records.runForm(form, [](const HolidayForm& done) { return done.holiday().RowId; });
}

void HolidayListWindow::changeHoliday() {
    // Does nothing when no row is selected.
    if (const HolidayRecord* holiday = m_records.selected()) {
        HolidayForm form(m_context, *holiday, HolidayForm::Mode::Change, this);
        m_records.runForm(form, [](const HolidayForm& done) { return done.holiday().RowId; });
    }
}

void HolidayListWindow::deleteHoliday() {
    m_records.removeSelected(
        std::string(kDeleteHolidayTitle),
        [](const HolidayRecord& holiday) {
            // The confirmation quotes the description with its trailing blanks removed.
            return std::string(kDeleteHolidayText) + "\"" +
                   std::string(clipTrailingBlanks(holiday.Holiday)) + "\"?";
        },
        RecordList<HolidayRecord>::RemoveRecord);
}

void OpenHolidayList(QWidget* parent, Runtime& runtime) {
    // A new window is made only when none is open over parent.
    if (!RaiseOpenWindow<HolidayListWindow>(parent)) {
        ShowOwnWindow(new HolidayListWindow(ScheduleWindowContext::of(runtime), parent));
    }
}

} // namespace vt
