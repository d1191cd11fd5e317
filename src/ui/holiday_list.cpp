#include "ui/holiday_list.hpp"

#include "app/runtime.hpp"
#include "core/fixed_text.hpp"
#include "core/picture.hpp"
#include "schedule/exception_texts.hpp"
#include "store/file_messages.hpp"
#include "store/table.hpp"
#include "ui/holiday_form.hpp"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vt {
namespace {

constexpr int kRowIdRole = Qt::UserRole;
constexpr int kWidth = 420;
constexpr int kHeight = 360;

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* result = new QPushButton(text, parent);
    result->setObjectName(name);
    return result;
}

} // namespace

HolidayListWindow::HolidayListWindow(const ScheduleWindowContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context) {
    setWindowTitle(qt(kHolidayListTitle));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("holidays"));
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Holiday")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { changeHoliday(); });

    auto* insert = button(QStringLiteral("&Insert"), QStringLiteral("insert"), this);
    auto* change = button(QStringLiteral("&Change"), QStringLiteral("change"), this);
    auto* remove = button(QStringLiteral("&Delete"), QStringLiteral("delete"), this);
    auto* close = button(QStringLiteral("&Close"), QStringLiteral("close"), this);
    connect(insert, &QPushButton::clicked, this, &HolidayListWindow::insertHoliday);
    connect(change, &QPushButton::clicked, this, &HolidayListWindow::changeHoliday);
    connect(remove, &QPushButton::clicked, this, &HolidayListWindow::deleteHoliday);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(insert);
    buttons->addWidget(change);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(kWidth, kHeight);
    reload();
}

void HolidayListWindow::reload(std::int64_t keepRowId) {
    m_list->clear();
    m_shown.clear();
    try {
        auto cursor = Table<HolidayRecord>(m_context.store).cursor("KEYHOLIDAYDATE");
        while (auto holiday = cursor.next()) {
            m_shown.push_back(std::move(*holiday));
        }
    } catch (const StoreError& error) {
        const auto message = fileAccessErrorMessage(error.fileName(), error);
        m_context.dialogs.message(message.title, message.text, MessageIcon::Error);
    }
    for (const auto& holiday : m_shown) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, QString::fromStdString(FormatPicture(holiday.HolidayDate, "@d3")));
        item->setText(1, qt(clipTrailingBlanks(holiday.Holiday)));
        item->setData(0, kRowIdRole, QVariant::fromValue<qlonglong>(holiday.RowId));
        if (holiday.RowId == keepRowId) {
            m_list->setCurrentItem(item);
        }
    }
    if (m_list->currentItem() == nullptr && m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
    }
}

const HolidayRecord* HolidayListWindow::selected() const {
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    if (row < 0 || row >= static_cast<int>(m_shown.size())) {
        return nullptr;
    }
    return &m_shown[static_cast<std::size_t>(row)];
}

void HolidayListWindow::insertHoliday() {
    HolidayRecord fresh;
    fresh.HolidayType = kHolidayAnnual;
    HolidayForm form(m_context, fresh, HolidayForm::Mode::Insert, this);
    if (form.exec() == QDialog::Accepted) {
        reload(form.holiday().RowId);
    }
}

void HolidayListWindow::changeHoliday() {
    const HolidayRecord* holiday = selected();
    if (holiday == nullptr) {
        return;
    }
    HolidayForm form(m_context, *holiday, HolidayForm::Mode::Change, this);
    if (form.exec() == QDialog::Accepted) {
        reload(form.holiday().RowId);
    }
}

void HolidayListWindow::deleteHoliday() {
    const HolidayRecord* holiday = selected();
    if (holiday == nullptr) {
        return;
    }
    const std::string text = std::string(kDeleteHolidayText) + "\"" +
                             std::string(clipTrailingBlanks(holiday->Holiday)) + "\"?";
    if (m_context.dialogs.ask(std::string(kDeleteHolidayTitle), text, Choice::YesNo, Answer::No) !=
        Answer::Yes) {
        return;
    }
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    try {
        Table<HolidayRecord>(m_context.store).remove(*holiday);
    } catch (const StoreError& error) {
        const auto message = fileAccessErrorMessage(error.fileName(), error);
        m_context.dialogs.message(message.title, message.text, MessageIcon::Error);
    }
    reload();
    // The row that took the deleted one's place stays selected.
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(
            m_list->topLevelItem(std::min(row, m_list->topLevelItemCount() - 1)));
    }
}

void OpenHolidayList(QWidget* parent, Runtime& runtime) {
    if (parent != nullptr) {
        if (auto* open =
                parent->findChild<HolidayListWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
            open->show();
            open->raise();
            open->activateWindow();
            return;
        }
    }
    auto* window = new HolidayListWindow(ScheduleWindowContext::of(runtime), parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(false);
    window->show();
}

} // namespace vt
