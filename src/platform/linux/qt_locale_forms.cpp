#include "platform/linux/qt_locale_forms.hpp"

#include <QLocale>
#include <algorithm>
#include <vector>

namespace vt {
namespace {

constexpr QChar kQuote = QLatin1Char('\'');

enum class PieceKind { Field, Literal, Quoted, Dropped };

struct Piece {
    PieceKind kind;
    QString text;
};

qsizetype runLength(const QString& pattern, qsizetype start) {
    qsizetype end = start;
    while (end < pattern.size() && pattern[end] == pattern[start]) {
        ++end;
    }
    return end - start;
}

void appendLiteral(std::vector<Piece>& pieces, QChar c) {
    if (pieces.empty() || pieces.back().kind != PieceKind::Literal) {
        pieces.push_back({PieceKind::Literal, QString()});
    }
    pieces.back().text += c;
}

// A quoted literal from the opening quote at `start`, as written (with "''" inside kept);
// an unterminated one is closed. Returns the index after it.
qsizetype readQuoted(const QString& pattern, qsizetype start, std::vector<Piece>& pieces) {
    QString raw(kQuote);
    qsizetype i = start + 1;
    while (i < pattern.size()) {
        if (pattern[i] == kQuote) {
            if (i + 1 < pattern.size() && pattern[i + 1] == kQuote) {
                raw += QStringLiteral("''");
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        raw += pattern[i++];
    }
    raw += kQuote;
    pieces.push_back({PieceKind::Quoted, raw});
    return i;
}

// Splits a pattern the way QLocale reads it.
std::vector<Piece> parse(const QString& pattern) {
    std::vector<Piece> pieces;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == kQuote) {
            if (i + 1 < pattern.size() && pattern[i + 1] == kQuote) {
                pieces.push_back({PieceKind::Quoted, QStringLiteral("''")});
                i += 2;
            } else {
                i = readQuoted(pattern, i, pieces);
            }
            continue;
        }
        const qsizetype run = runLength(pattern, i);
        qsizetype used = 0;
        PieceKind kind = PieceKind::Field;
        QString field;
        switch (c.unicode()) {
        case 'd':
        case 'M':
            used = std::min<qsizetype>(run, 4);
            break;
        case 'y':
            used = run >= 4 ? 4 : (run >= 2 ? 2 : 0);
            break;
        case 'h':
        case 'H':
        case 'm':
        case 's':
            used = std::min<qsizetype>(run, 2);
            break;
        case 'z':
            used = run >= 3 ? 3 : 1;
            kind = PieceKind::Dropped;
            break;
        case 't':
            used = run;
            kind = PieceKind::Dropped;
            break;
        case 'A':
        case 'a': {
            const bool pairedWithP =
                i + 1 < pattern.size() &&
                (pattern[i + 1] == QLatin1Char('P') || pattern[i + 1] == QLatin1Char('p'));
            used = pairedWithP ? 2 : 1;
            const bool lower =
                c == QLatin1Char('a') && (!pairedWithP || pattern[i + 1] == QLatin1Char('p'));
            field = lower ? QStringLiteral("ap") : QStringLiteral("AP");
            break;
        }
        default:
            break;
        }
        if (used == 0) {
            appendLiteral(pieces, c);
            ++i;
            continue;
        }
        pieces.push_back({kind, field.isEmpty() ? pattern.mid(i, used) : field});
        i += used;
    }
    return pieces;
}

bool isLiteral(const std::vector<Piece>& pieces, std::size_t index) {
    return index < pieces.size() && pieces[index].kind == PieceKind::Literal;
}

bool isPadding(QChar c) {
    return c.isSpace() || c == QLatin1Char(',');
}

// Removes dropped fields and the literal text that only framed them: a surrounding "(...)" or
// "[...]", and the doubled blank left between the neighbours.
std::vector<Piece> withoutDropped(std::vector<Piece> pieces) {
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (pieces[k].kind != PieceKind::Dropped) {
            continue;
        }
        if (k == 0 || !isLiteral(pieces, k - 1) || !isLiteral(pieces, k + 1)) {
            continue;
        }
        QString& before = pieces[k - 1].text;
        QString& after = pieces[k + 1].text;
        const bool parens = before.endsWith(QLatin1Char('(')) && after.startsWith(QLatin1Char(')'));
        const bool brackets =
            before.endsWith(QLatin1Char('[')) && after.startsWith(QLatin1Char(']'));
        if (parens || brackets) {
            before.chop(1);
            after.remove(0, 1);
        }
        if (!before.isEmpty() && before.back().isSpace() && !after.isEmpty() &&
            after.front().isSpace()) {
            after.remove(0, 1);
        }
    }
    std::vector<Piece> kept;
    for (Piece& piece : pieces) {
        if (piece.kind == PieceKind::Dropped) {
            continue;
        }
        if (piece.kind == PieceKind::Literal && !kept.empty() &&
            kept.back().kind == PieceKind::Literal) {
            kept.back().text += piece.text;
            continue;
        }
        kept.push_back(std::move(piece));
    }
    if (!kept.empty() && kept.front().kind == PieceKind::Literal) {
        QString& text = kept.front().text;
        qsizetype n = 0;
        while (n < text.size() && isPadding(text[n])) {
            ++n;
        }
        text.remove(0, n);
    }
    if (!kept.empty() && kept.back().kind == PieceKind::Literal) {
        QString& text = kept.back().text;
        while (!text.isEmpty() && isPadding(text.back())) {
            text.chop(1);
        }
    }
    return kept;
}

bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Unquoted literal text with its ASCII letters quoted, so none can be read as a field.
QString quoteLetters(const QString& literal) {
    QString out;
    qsizetype i = 0;
    while (i < literal.size()) {
        if (!isAsciiLetter(literal[i])) {
            out += literal[i++];
            continue;
        }
        out += kQuote;
        while (i < literal.size() && isAsciiLetter(literal[i])) {
            out += literal[i++];
        }
        out += kQuote;
    }
    return out;
}

} // namespace

std::string fromQtPattern(const QString& qtPattern) {
    QString out;
    for (const Piece& piece : withoutDropped(parse(qtPattern))) {
        out += piece.kind == PieceKind::Literal ? quoteLetters(piece.text) : piece.text;
    }
    return out.toStdString();
}

LocaleForms localeForms(const QLocale& locale) {
    LocaleForms forms;
    const auto take = [](std::string& form, const QString& qtPattern) {
        std::string converted = fromQtPattern(qtPattern);
        if (!converted.empty()) {
            form = std::move(converted);
        }
    };
    take(forms.shortDate, locale.dateFormat(QLocale::ShortFormat));
    take(forms.longDate, locale.dateFormat(QLocale::LongFormat));
    take(forms.time, locale.timeFormat(QLocale::LongFormat));
    return forms;
}

LocaleForms systemLocaleForms() {
    return localeForms(QLocale::system());
}

} // namespace vt
