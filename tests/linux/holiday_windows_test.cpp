// The holiday list and form and "Select Date" on a real database, with message boxes scripted.

#include "core/calendar.hpp"
#include "core/picture.hpp"
#include "linux/modal_driver.hpp"
#include "schedule/easter.hpp"
#include "store/table.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/schedule_fixtures.hpp"
#include "ui/calendar_window.hpp"
#include "ui/holiday_form.hpp"
#include "ui/holiday_list.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vt {
namespace {

// Takes year, month and day in that order and reorders them for MakeDate, which takes month, day,
// year.
DayNumber D(int year, int month, int day) {
    return MakeDate(month, day, year);
}

class HolidayWindowsTest : public ::testing::Test {
protected:
    // Stores the holiday through the table and returns the record as built; the type defaults to
    // "Annual".
    HolidayRecord add(DayNumber date, std::string name, std::string type = "Annual") {
        HolidayRecord holiday;
        holiday.HolidayDate = date;
        holiday.Holiday = std::move(name);
        holiday.HolidayType = std::move(type);
        holidays.add(holiday);
        return holiday;
    }

    // Renders each row as "date | name" from the list's first two columns, so whole rows compare
    // as strings.
    std::vector<std::string> rows(const HolidayListWindow& window) {
        std::vector<std::string> texts;
        for (int i = 0; i < window.list()->topLevelItemCount(); ++i) {
            const auto* item = window.list()->topLevelItem(i);
            texts.push_back(item->text(0).toStdString() + " | " + item->text(1).toStdString());
        }
        return texts;
    }

    test::ProgramDatabase database;
    Table<HolidayRecord> holidays{database.store()};
    // Today is fixed at 10 January 2027, 9:00, which the Easter and calendar tests depend on.
    test::FakeClock clock{D(2027, 1, 10), test::Hm(9, 0)};
    test::FakeDialogs dialogs;
    // The user's date form is mm/dd/yyyy.
    ScheduleWindowContext context{database.store(), dialogs, clock, DateStyle{"d2", {}}};
};

// The two 11 November holidays stay in insertion order, Veteran's Day before Remembrance Day, so
// ties on the date keep the store's order.
TEST_F(HolidayWindowsTest, ListShowsHolidaysInDateOrder) {
    add(D(2027, 12, 25), "Christmas Day");
    add(D(2027, 7, 1), "Canada Day");
    add(D(2027, 11, 11), "Veteran's Day");
    add(D(2027, 11, 11), "Remembrance Day");
    HolidayListWindow window(context);
    EXPECT_EQ(window.windowTitle(), "Holidays");
    EXPECT_EQ(rows(window), (std::vector<std::string>{
                                FormatPicture(D(2027, 7, 1), "@d3") + " | Canada Day",
                                FormatPicture(D(2027, 11, 11), "@d3") + " | Veteran's Day",
                                FormatPicture(D(2027, 11, 11), "@d3") + " | Remembrance Day",
                                FormatPicture(D(2027, 12, 25), "@d3") + " | Christmas Day"}));
    // The "@d3" picture writes a date as "JUL 01,2027".
    EXPECT_EQ(rows(window)[0].substr(0, 11), "JUL 01,2027");
}

TEST_F(HolidayWindowsTest, InsertChangeAndDeleteGoThroughTheFormAndTheStore) {
    add(D(2027, 7, 1), "Canada Day");
    HolidayListWindow window(context);

    // The form fields are found by object name; the type box is left alone, so the new holiday
    // keeps "Annual".
    test::ModalDriver insert([](QWidget& form) {
        EXPECT_EQ(form.windowTitle(), "New Holiday");
        form.findChild<QLineEdit*>("date")->setText("05/03/2027");
        form.findChild<QLineEdit*>("holiday")->setText("Founders' Day");
        static_cast<QDialog&>(form).accept();
    });
    window.insertHoliday();
    EXPECT_TRUE(insert.ran());
    ASSERT_EQ(window.shown().size(), 2u);
    EXPECT_EQ(window.shown()[0].Holiday, "Founders' Day");
    EXPECT_EQ(window.shown()[0].HolidayDate, D(2027, 5, 3));
    EXPECT_EQ(window.shown()[0].HolidayType, "Annual");
    // The inserted holiday becomes the current row, and it sorts first because 3 May comes before
    // 1 July.
    EXPECT_EQ(window.list()->currentItem(), window.list()->topLevelItem(0));

    // Selecting row 1, Canada Day, makes it the row that changeHoliday edits and the row that the
    // deletes below act on.
    window.list()->setCurrentItem(window.list()->topLevelItem(1));
    test::ModalDriver change([](QWidget& form) {
        EXPECT_EQ(form.windowTitle(), "Edit Holiday");
        EXPECT_EQ(form.findChild<QLineEdit*>("holiday")->text(), "Canada Day");
        EXPECT_EQ(form.findChild<QLineEdit*>("date")->text(), "07/01/2027");
        form.findChild<QComboBox*>("type")->setCurrentText("Once");
        static_cast<QDialog&>(form).accept();
    });
    window.changeHoliday();
    EXPECT_TRUE(change.ran());
    EXPECT_EQ(window.shown()[1].HolidayType, "Once");
    EXPECT_EQ(holidays.count(), 2);

    // A "No" answer leaves the store as it is; the "Yes" that follows deletes Canada Day, the
    // current row.
    dialogs.queueAnswer(Answer::No);
    window.deleteHoliday();
    EXPECT_EQ(holidays.count(), 2);
    dialogs.queueAnswer(Answer::Yes);
    window.deleteHoliday();
    EXPECT_EQ(holidays.count(), 1);
    ASSERT_EQ(window.shown().size(), 1u);
    EXPECT_EQ(window.shown()[0].Holiday, "Founders' Day");
    ASSERT_EQ(dialogs.questions().size(), 2u);
    EXPECT_EQ(dialogs.questions()[0].text, "Delete the holiday \"Canada Day\"?");
}

TEST_F(HolidayWindowsTest, FormRequiresADateAndReadsItInTheUsersForm) {
    HolidayForm form(context, HolidayRecord{}, HolidayForm::Mode::Insert);
    form.descriptionBox()->setText("Nameless");
    // With no date, accept shows "Missing Information", does not accept the form and stores
    // nothing.
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Missing Information");
    EXPECT_EQ(dialogs.messages()[0].text, "Date must be entered.");

    // "31/31/2027" cannot be read in the user's mm/dd/yyyy form, so it is refused as "Invalid
    // Date".
    form.dateBox()->setText("31/31/2027");
    form.accept();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].title, "Invalid Date");
    EXPECT_EQ(holidays.count(), 0);

    // Once the date is readable, accept stores the record and the form closes as Accepted.
    form.dateBox()->setText("12/31/2027");
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(holidays.count(), 1);
    EXPECT_EQ(form.holiday().HolidayDate, D(2027, 12, 31));
}

TEST_F(HolidayWindowsTest, ChoosingEasterPlacesTheDateByTheDescription) {
    const DayNumber easter = EasterDate(2027); // today is 10 January 2027
    struct Case {
        std::string description;
        std::string date;
        DayNumber expected;
    };
    // For a description it knows, the Easter type sets the date from Easter and ignores the typed
    // one: Good Friday is Easter − 2 even with 07/01 typed, and Easter Monday is Easter + 1 with
    // nothing typed. The two Pentecost cases pin the outcomes for an unknown description: one
    // typed date gives way to Easter itself, the other is kept.
    for (const auto& c : std::vector<Case>{{"Good Friday", "07/01/2027", easter - 2},
                                           {"Easter Monday", "", easter + 1},
                                           {"Easter", "04/20/2027", easter},
                                           {"Pentecost", "01/11/2027", easter},
                                           {"Pentecost", "05/16/2027", D(2027, 5, 16)}}) {
        // A fresh form for each case, so one case's date cannot carry over into the next.
        HolidayForm form(context, HolidayRecord{}, HolidayForm::Mode::Insert);
        form.descriptionBox()->setText(QString::fromStdString(c.description));
        form.dateBox()->setText(QString::fromStdString(c.date));
        form.typeBox()->setCurrentText("Easter");
        form.accept();
        EXPECT_EQ(form.holiday().HolidayDate, c.expected) << c.description;
        EXPECT_EQ(form.holiday().HolidayType, "Easter");
    }
    // Choosing "Easter" again for a record that already is one leaves its date alone.
    HolidayRecord stored;
    stored.HolidayDate = D(2027, 5, 6);
    stored.Holiday = "Ascension";
    stored.HolidayType = "Easter";
    // The stored record is already of the Easter type, so picking "Easter" again is no change, and
    // 6 May stays in the date box.
    HolidayForm form(context, stored, HolidayForm::Mode::Insert);
    form.typeBox()->setCurrentText("Easter");
    EXPECT_EQ(form.dateBox()->text(), "05/06/2027");
}

TEST_F(HolidayWindowsTest, SelectDateSetsTheFormsDate) {
    HolidayForm form(context, HolidayRecord{}, HolidayForm::Mode::Insert);
    // The driver handles the "Select Date" calendar that the form's button opens modally.
    test::ModalDriver pick([](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Select Date");
        auto* found = qobject_cast<CalendarWindow*>(&window);
        ASSERT_NE(found, nullptr);
        CalendarWindow& calendar = *found;
        EXPECT_EQ(calendar.captionLabel()->text(), "January 2027"); // no date yet: this month
        // One click moves the calendar to the following month.
        calendar.nextMonthButton()->click();
        EXPECT_EQ(calendar.captionLabel()->text(), "February 2027");
        // 1 February 2027 is a Monday: the 14th is in the third row, first column.
        QPushButton* day = calendar.dayButton(14);
        EXPECT_EQ(day->text(), "14");
        day->click();
    });
    // The picked day comes back to the form in the user's mm/dd/yyyy form.
    form.selectDateButton()->click();
    EXPECT_TRUE(pick.ran());
    EXPECT_EQ(form.dateBox()->text(), "02/14/2027");

    test::ModalDriver cancel([](QWidget& window) {
        auto* calendar = qobject_cast<CalendarWindow*>(&window);
        ASSERT_NE(calendar, nullptr);
        // Cancel leaves the form's date as it was, still 02/14/2027.
        calendar->cancelButton()->click();
    });
    form.selectDateButton()->click();
    EXPECT_TRUE(cancel.ran());
    EXPECT_EQ(form.dateBox()->text(), "02/14/2027");
}

} // namespace
} // namespace vt
