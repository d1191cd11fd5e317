/*
 * Dialog that edits one HolidayRecord: a date box with a calendar button, a description box capped
 * at kDescriptionBytes, and a list of types. Dates are read and shown in the context's date style
 * through typedDate() and showDate(). Switching the type to Easter recomputes the date from the
 * description, the typed date and today. accept() checks the date, copies the fields into a new
 * record, and adds or writes it to the holiday table according to the mode. Only when that
 * succeeds does it store the record in m_holiday and close.
 */
#include "ui/holiday_form.hpp"

#include "core/fixed_text.hpp"
#include "core/picture.hpp"
#include "schedule/exception_texts.hpp"
#include "schedule/holidays.hpp"
#include "store/file_messages.hpp"
#include "store/table.hpp"
#include "ui/calendar_window.hpp"
#include "ui/qt_text.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {
namespace {

constexpr int kDescriptionBytes = 30;

// The picture is the date style's code with '@' in front of it, e.g. the code "d3" gives "@d3".
std::string datePicture(const DateStyle& style) {
    return "@" + style.code;
}

} // namespace

HolidayForm::HolidayForm(const ScheduleWindowContext& context, HolidayRecord holiday, Mode mode,
                         QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_holiday(std::move(holiday))
    , m_mode(mode) {
    setWindowTitle(qtText(mode == Mode::Insert ? kNewHolidayTitle : kEditHolidayTitle));

    m_date = new QLineEdit(this);
    m_date->setObjectName(QStringLiteral("date"));
    // An unset date (kNoDate) shows as an empty box.
    showDate(m_holiday.HolidayDate);
    m_selectDate = new QPushButton(QStringLiteral("..."), this);
    m_selectDate->setObjectName(QStringLiteral("selectDate"));
    m_selectDate->setToolTip(qtText(kSelectDateTitle));
    connect(m_selectDate, &QPushButton::clicked, this, &HolidayForm::selectDate);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date);
    dateRow->addWidget(m_selectDate);

    m_description = new QLineEdit(qtText(clipTrailingBlanks(m_holiday.Holiday)), this);
    m_description->setObjectName(QStringLiteral("holiday"));
    // accept() also cuts the text with cutToWidth to kDescriptionBytes before storing it.
    m_description->setMaxLength(kDescriptionBytes);

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("type"));
    for (const auto type : kHolidayTypes) {
        m_type->addItem(qtText(type));
    }
    const QString type = qtText(clipTrailingBlanks(m_holiday.HolidayType));
    if (!type.isEmpty() && m_type->findText(type) < 0) {
        m_type->addItem(type); // a type of older data, kept until the user picks another
    }
    // A blank stored type falls back to the annual type. The change signal is connected only after
    // this selection, so setting the starting type never calls typeChosen().
    m_type->setCurrentText(type.isEmpty() ? qtText(kHolidayAnnual) : type);
    m_previousType = m_type->currentText();
    connect(m_type, &QComboBox::currentTextChanged, this, &HolidayForm::typeChosen);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Date:"), dateRow);
    form->addRow(QStringLiteral("&Holiday:"), m_description);
    form->addRow(QStringLiteral("&Type:"), m_type);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &HolidayForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

std::optional<DayNumber> HolidayForm::typedDate() const {
    // Returns nullopt when the text does not parse with the date picture; a parsed value is
    // narrowed to DayNumber.
    const auto value = ParsePicture(m_date->text().toStdString(), datePicture(m_context.dateStyle),
                                    m_context.dateStyle.locale);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<DayNumber>(*value);
}

void HolidayForm::showDate(DayNumber date) {
    m_date->setText(date == kNoDate ? QString()
                                    : QString::fromStdString(FMTDATE(date, m_context.dateStyle)));
}

void HolidayForm::typeChosen(const QString& type) {
    // The date moves only on a change into Easter from another type. Choosing Easter again, or
    // choosing any other type, leaves the date as typed. A typed date that does not parse is
    // passed on as kNoDate.
    const bool becameEaster = type == qtText(kHolidayEaster) && m_previousType != type;
    m_previousType = type;
    if (!becameEaster) {
        return;
    }
    const DayNumber placed =
        EasterHolidayDate(m_description->text().toStdString(), typedDate().value_or(kNoDate),
                          m_context.clock.today());
    showDate(placed);
}

void HolidayForm::selectDate() {
    const DayNumber given = typedDate().value_or(kNoDate);
    // The calendar starts at the typed date. The box is rewritten only when the returned day
    // differs from the given one, so an unchanged result keeps the text as typed.
    const DayNumber chosen = Calendar(this, m_context, kSelectDateTitle, nullptr, given);
    if (chosen != given) {
        showDate(chosen);
    }
}

void HolidayForm::accept() {
    const auto date = typedDate();
    // Both a date that does not parse and one that parses to kNoDate are refused. An empty box
    // gets the must-be-entered message, and any other text gets the invalid-date message quoting
    // today's date in the user's form. Focus then returns to the date box.
    if (!date || *date == kNoDate) {
        if (m_date->text().trimmed().isEmpty()) {
            m_context.dialogs.message(std::string(kMissingInformationTitle),
                                      std::string(kHolidayDatePrompt) + std::string(kMustBeEntered),
                                      MessageIcon::Warning);
        } else {
            m_context.dialogs.message(std::string(kInvalidDateTitle),
                                      std::string(kInvalidDateText) +
                                          FMTDATE(m_context.clock.today(), m_context.dateStyle) +
                                          ".",
                                      MessageIcon::Warning);
        }
        m_date->setFocus();
        return;
    }
    // The edits go into a copy, so a failed write leaves m_holiday as it was and the dialog open.
    HolidayRecord edited = m_holiday;
    edited.HolidayDate = *date;
    edited.Holiday = std::string(cutToWidth(m_description->text().toStdString(),
                                            static_cast<std::size_t>(kDescriptionBytes)));
    edited.HolidayType = m_type->currentText().toStdString();
    try {
        Table<HolidayRecord> holidays(m_context.store);
        // Insert calls add() and Change calls put() on the same table.
        if (m_mode == Mode::Insert) {
            holidays.add(edited);
        } else {
            holidays.put(edited);
        }
    } catch (const StoreError& error) {
        const auto message = fileAccessErrorMessage(error.fileName(), error);
        m_context.dialogs.message(message.title, message.text, MessageIcon::Error);
        return;
    }
    m_holiday = edited;
    QDialog::accept();
}

} // namespace vt
