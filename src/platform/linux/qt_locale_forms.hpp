#pragma once
// The desktop locale's date and time forms, written in the program's own pattern language.

#include "core/date_format.hpp"

#include <QString>
#include <string>

class QLocale;

namespace vt {

// The forms of the desktop's locale (QLocale::system(), i.e. LC_ALL / LC_TIME / LANG).
LocaleForms systemLocaleForms();

// The short date, long date and long time (without its time zone) forms of `locale`; a form
// that comes out empty keeps the LocaleForms default.
LocaleForms localeForms(const QLocale& locale);

// A QLocale date/time format in the program's pattern language: the time zone ("t") and
// milliseconds ("z") are dropped with the brackets, blanks and commas that only served them,
// A/a become AP/ap, and letters Qt shows literally are quoted. Returns UTF-8.
std::string fromQtPattern(const QString& qtPattern);

} // namespace vt
