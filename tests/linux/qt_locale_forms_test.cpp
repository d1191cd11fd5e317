#include "platform/linux/qt_locale_forms.hpp"

#include <QDate>
#include <QLocale>
#include <QProcess>
#include <QTime>
#include <gtest/gtest.h>

namespace vt {
namespace {

struct PatternCase {
    const char* qt;
    const char* ours;
};

class FromQtPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FromQtPattern, WritesTheFormInOurPatternLanguage) {
    EXPECT_EQ(fromQtPattern(QString::fromUtf8(GetParam().qt)), GetParam().ours);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FromQtPattern,
    ::testing::Values(
        // Fields our language shares with Qt pass unchanged.
        PatternCase{"dddd, MMMM d, yyyy", "dddd, MMMM d, yyyy"},
        PatternCase{"dd.MM.yy", "dd.MM.yy"}, PatternCase{"HH:mm:ss", "HH:mm:ss"},
        PatternCase{"h:mm:ss AP", "h:mm:ss AP"}, PatternCase{"h:mm ap", "h:mm ap"},
        // The time zone goes, with the blanks, commas and brackets that only served it.
        PatternCase{"h:mm:ss AP t", "h:mm:ss AP"}, PatternCase{"HH:mm:ss (t)", "HH:mm:ss"},
        PatternCase{"APh:mm:ss [t]", "APh:mm:ss"}, PatternCase{"t HH:mm:ss", "HH:mm:ss"},
        PatternCase{"t APh:mm:ss", "APh:mm:ss"}, PatternCase{"h:mm:ss AP, t", "h:mm:ss AP"},
        PatternCase{"HH:mm t ss", "HH:mm ss"}, PatternCase{"HH:mm:ss tttt", "HH:mm:ss"},
        PatternCase{"H時mm分ss秒 t", "H時mm分ss秒"}, PatternCase{"HH:mm:ss\u202ft", "HH:mm:ss"},
        // Quoted text stays as written, a quote included; an unclosed quote is closed.
        PatternCase{"'Klock' H.mm:ss (t)", "'Klock' H.mm:ss"},
        PatternCase{"HH 'h' mm 'min' ss 's' t", "HH 'h' mm 'min' ss 's'"},
        PatternCase{"H:mm:ss 'ч'. t", "H:mm:ss 'ч'."},
        PatternCase{"HH 'o''clock'", "HH 'o''clock'"}, PatternCase{"''HH", "''HH"},
        PatternCase{"HH 'Uhr", "HH 'Uhr'"},
        // A time zone inside quotes is text, not a zone.
        PatternCase{"HH:mm 't'", "HH:mm 't'"},
        // Single A/a is Qt's AM/PM marker; letters Qt shows as themselves get quoted.
        PatternCase{"A h:mm", "AP h:mm"}, PatternCase{"a h:mm", "ap h:mm"},
        PatternCase{"Ap h:mm", "AP h:mm"}, PatternCase{"Bh:mm:ss [t]", "'B'h:mm:ss"},
        PatternCase{"y/M/d", "'y'/M/d"},
        // Milliseconds have no place in our forms.
        PatternCase{"HH:mm:ss zzz", "HH:mm:ss"},
        // Longer runs split the way Qt reads them.
        PatternCase{"ddddd yyyyy hhh", "ddddd yyyy'y' hhh"}));

TEST(LocaleForms, EnglishUsAndPosixLocales) {
    const LocaleForms us = localeForms(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(us.shortDate, "M/d/yy");
    EXPECT_EQ(us.longDate, "dddd, MMMM d, yyyy");
    EXPECT_EQ(us.time, "h:mm:ss AP");

    const LocaleForms posix = localeForms(QLocale::c());
    EXPECT_EQ(posix.shortDate, "d MMM yyyy");
    EXPECT_EQ(posix.longDate, "dddd, d MMMM yyyy");
    EXPECT_EQ(posix.time, "HH:mm:ss");
}

// Whether `pattern` holds an unquoted "t" (a time zone to Qt, AM/PM to us).
bool hasZoneToken(const std::string& pattern) {
    bool quoted = false;
    for (const char c : pattern) {
        if (c == '\'') {
            quoted = !quoted;
        } else if (c == 't' && !quoted) {
            return true;
        }
    }
    return false;
}

// For every locale Qt knows: the dates come out exactly as the locale writes them, and the time
// as the locale writes it less the zone.
TEST(LocaleForms, EveryLocaleWritesKnownMomentsAsItsOwnForms) {
    const QDate date(1959, 10, 31);
    const QTime time(13, 45, 30);
    const auto locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 100);
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        const LocaleForms forms = localeForms(locale);
        EXPECT_FALSE(hasZoneToken(forms.time)) << forms.time;
        EXPECT_EQ(locale.toString(date, QString::fromStdString(forms.shortDate)),
                  locale.toString(date, QLocale::ShortFormat));
        EXPECT_EQ(locale.toString(date, QString::fromStdString(forms.longDate)),
                  locale.toString(date, QLocale::LongFormat));
        const QString ours = locale.toString(time, QString::fromStdString(forms.time));
        const QString theirs = locale.toString(time, QLocale::LongFormat);
        EXPECT_TRUE(theirs.contains(ours)) << ours.toStdString() << " / " << theirs.toStdString();
        EXPECT_TRUE(
            ours.contains(locale.toString(30).rightJustified(2, locale.zeroDigit().front())))
            << ours.toStdString();
    }
}

// Run in a child process (below) whose locale environment is set by the test.
TEST(SystemLocaleFormsChild, DISABLED_Print) {
    const LocaleForms forms = systemLocaleForms();
    std::printf("forms:%s|%s|%s\n", forms.shortDate.c_str(), forms.longDate.c_str(),
                forms.time.c_str());
}

struct SystemCase {
    const char* variable;
    const char* value;
    const char* expected;
};

class SystemLocaleForms : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SystemLocaleForms, FollowTheDesktopLocale) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_TIME", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QString::fromLatin1(GetParam().variable),
                       QString::fromLatin1(GetParam().value));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral("/proc/self/exe"),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=SystemLocaleFormsChild.DISABLED_Print")});
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    const qsizetype start = output.indexOf(QStringLiteral("forms:"));
    ASSERT_GE(start, 0) << output.toStdString();
    const QString line = output.mid(start + 6).section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(line.toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, SystemLocaleForms,
    ::testing::Values(SystemCase{"LANG", "C", "d MMM yyyy|dddd, d MMMM yyyy|HH:mm:ss"},
                      SystemCase{"LANG", "en_US.UTF-8", "M/d/yy|dddd, MMMM d, yyyy|h:mm:ss AP"},
                      SystemCase{"LC_ALL", "de_DE.UTF-8", "dd.MM.yy|dddd, d. MMMM yyyy|HH:mm:ss"}));

} // namespace
} // namespace vt
