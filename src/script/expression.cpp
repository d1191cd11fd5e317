/*
 * Evaluates an expression text by recursive descent. A Parser walks the text once, each grammar
 * level calling the next tighter one and returning a Value that is either a number or a text. Any
 * error anywhere throws the empty Failed type, which only EvaluateExpression catches and turns
 * into nullopt, so no partial result escapes. The parser's only mutable state is its position and
 * a nesting counter; the context supplies today's day number and the date style.
 */
#include "script/expression.hpp"

#include "core/calendar.hpp"
#include "core/fixed_text.hpp"
#include "script/value_number.hpp"

#include <cmath>
#include <span>
#include <vector>

namespace vt {

namespace {

// Carries no data: only the fact of failure is kept, not its reason.
struct Failed {};

// A number or a text, told apart by isText. A text that parses as a number is still used as one
// wherever asNumber is consulted.
struct Value {
    bool isText = false;
    double number = 0;
    std::string text;

    static Value Number(double n) { return {false, n, {}}; }
    static Value Text(std::string t) { return {true, 0, std::move(t)}; }

    std::optional<double> asNumber() const {
        if (!isText) {
            return number;
        }
        return ParseNumber(text);
    }
    std::string asText() const { return isText ? text : FormatNumber(number); }
};

// A letter that can start or continue a function name (ASCII only, in either case).
bool isNameLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Demands a usable number: a text that does not parse, or an infinite or NaN value, aborts the
// whole evaluation.
double number(const Value& value) {
    const auto n = value.asNumber();
    if (!n || !std::isfinite(*n)) {
        throw Failed{};
    }
    return *n;
}

// Accepts only integral values within plus or minus one billion, which keeps the cast to int in
// range; 2.5 or 3e9 fails.
int wholeNumber(const Value& value) {
    const double n = number(value);
    if (n != std::floor(n) || n < -1e9 || n > 1e9) {
        throw Failed{};
    }
    return static_cast<int>(n);
}

// Zero or a negative value is refused as a date.
DayNumber date(const Value& value) {
    const int day = wholeNumber(value);
    if (day <= 0) {
        throw Failed{};
    }
    return day;
}

// Whole years from `from` to `to`: a year counts once its anniversary is reached.
int yearsBetween(DayNumber from, DayNumber to) {
    int years = YEAR(to) - YEAR(from);
    if (MONTH(to) < MONTH(from) || (MONTH(to) == MONTH(from) && DAY(to) < DAY(from))) {
        --years;
    }
    return years;
}

class Parser {
public:
    Parser(std::string_view text, const ExpressionContext& context)
        : m_text(text)
        , m_context(context) {}

    // Blanks after the last token are allowed, but any other leftover text fails, so "1 2" or
    // "1<2<3" is rejected rather than read in part.
    Value parseAll() {
        Value value = expression();
        skipBlanks();
        if (m_position != m_text.size()) {
            throw Failed{};
        }
        return value;
    }

private:
    // Counts active expression() and unary() calls. Each parenthesis level passes through both, so
    // it uses two of the kMaxExpressionDepth steps, and each leading sign uses one. The destructor
    // undoes the count even while Failed unwinds.
    struct Depth {
        explicit Depth(int& depth)
            : m_depth(depth) {
            if (++m_depth > kMaxExpressionDepth) {
                throw Failed{};
            }
        }
        ~Depth() { --m_depth; }
        int& m_depth;
    };

    // Only spaces and tabs count as blanks; other whitespace is an unexpected character.
    void skipBlanks() {
        while (m_position < m_text.size() &&
               (m_text[m_position] == ' ' || m_text[m_position] == '\t')) {
            ++m_position;
        }
    }

    // The position moves past the symbol only on a match, though leading blanks are consumed
    // either way.
    bool take(std::string_view symbol) {
        skipBlanks();
        if (m_text.substr(m_position, symbol.size()) == symbol) {
            m_position += symbol.size();
            return true;
        }
        return false;
    }

    // Looks without consuming, so primary must step past "(" and quoted past the opening quote
    // itself.
    char peek() {
        skipBlanks();
        return m_position < m_text.size() ? m_text[m_position] : '\0';
    }

    // At most one comparison is read. After "1<2<3" the leftover "<3" makes parseAll fail, and
    // inside parentheses the missing ")" does.
    Value expression() {
        Depth depth(m_depth);
        Value left = concat();
        // Longer operators first, so "<=" is not read as "<".
        static constexpr std::string_view kOperators[] = {"<>", "!=", "<=", ">=", "=>",
                                                          "==", "=",  "<",  ">"};
        for (const auto op : kOperators) {
            if (take(op)) {
                const Value right = concat();
                return Value::Number(compare(left, op, right) ? 1 : 0);
            }
        }
        return left;
    }

    // Numbers are compared only when both sides parse. Otherwise both are turned to text and
    // compared byte by byte, so "10" > "9" but "10" < "9x".
    static bool compare(const Value& left, std::string_view op, const Value& right) {
        int order = 0;
        const auto l = left.asNumber();
        const auto r = right.asNumber();
        if (l && r) {
            order = *l < *r ? -1 : (*l > *r ? 1 : 0);
        } else {
            const auto c = left.asText().compare(right.asText());
            order = c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        if (op == "=" || op == "==") {
            return order == 0;
        }
        if (op == "<>" || op == "!=") {
            return order != 0;
        }
        if (op == "<") {
            return order < 0;
        }
        if (op == "<=") {
            return order <= 0;
        }
        if (op == ">") {
            return order > 0;
        }
        return order >= 0; // ">=" and "=>"
    }

    // The result is always text, even when both operands are numbers; each is written as
    // FormatNumber writes it before joining.
    Value concat() {
        Value left = sum();
        while (take("&")) {
            const Value right = sum();
            left = Value::Text(left.asText() + right.asText());
        }
        return left;
    }

    // "+" adds when both sides read as numbers and joins otherwise: "2" + "3" is 5, while "a" + 1
    // joins "a" with the text of 1. "-" always needs two numbers, and the loop makes both
    // operators left-associative.
    Value sum() {
        Value left = product();
        for (;;) {
            if (take("+")) {
                const Value right = product();
                const auto l = left.asNumber();
                const auto r = right.asNumber();
                left =
                    (l && r) ? Value::Number(*l + *r) : Value::Text(left.asText() + right.asText());
            } else if (take("-")) {
                const Value right = product();
                left = Value::Number(number(left) - number(right));
            } else {
                return left;
            }
        }
    }

    // All three operators need numbers, and a zero divisor fails instead of producing infinity.
    // fmod keeps the dividend's sign, so -7 % 3 is -1.
    Value product() {
        Value left = unary();
        for (;;) {
            if (take("*")) {
                left = Value::Number(number(left) * number(unary()));
            } else if (take("/")) {
                const double divisor = number(unary());
                if (divisor == 0) {
                    throw Failed{};
                }
                left = Value::Number(number(left) / divisor);
            } else if (take("%")) {
                const double divisor = number(unary());
                if (divisor == 0) {
                    throw Failed{};
                }
                left = Value::Number(std::fmod(number(left), divisor));
            } else {
                return left;
            }
        }
    }

    // Leading signs apply after the power, so -2^2 is -4. The exponent is parsed by unary, which
    // makes ^ right-associative (2^3^2 is 512) and allows 2^-1. An infinite or NaN power, such as
    // 10^400 or (-8)^0.5, fails.
    Value unary() {
        Depth depth(m_depth);
        if (take("-")) {
            return Value::Number(-number(unary()));
        }
        if (take("+")) {
            return Value::Number(number(unary()));
        }
        Value base = primary();
        if (take("^")) {
            const double result = std::pow(number(base), number(unary()));
            if (!std::isfinite(result)) {
                throw Failed{};
            }
            return Value::Number(result);
        }
        return base;
    }

    // Chooses by the first character after blanks. Anything that cannot start a value fails,
    // including an out-of-place operator or the end of the text.
    Value primary() {
        const char c = peek();
        if (c == '(') {
            // peek left the "(" unconsumed, so it is skipped here before the inner expression.
            ++m_position;
            Value inner = expression();
            if (!take(")")) {
                throw Failed{};
            }
            return inner;
        }
        if (c == '"' || c == '\'') {
            return quoted(c);
        }
        if ((c >= '0' && c <= '9') || c == '.') {
            return numberLiteral();
        }
        if (isNameLetter(c)) {
            return call();
        }
        throw Failed{};
    }

    // Example: 'it''s' reads as it's. A text that ends before its closing quote fails.
    Value quoted(char quote) {
        ++m_position;
        std::string text;
        while (m_position < m_text.size()) {
            const char c = m_text[m_position++];
            if (c == quote) {
                // A doubled quote stands for the quote itself.
                if (m_position < m_text.size() && m_text[m_position] == quote) {
                    text += quote;
                    ++m_position;
                    continue;
                }
                return Value::Text(std::move(text));
            }
            text += c;
        }
        throw Failed{}; // no closing quote
    }

    // Takes the longest run of digits and dots, with no sign or exponent. Whether a run such as
    // "1.2.3" or "." is a number is decided by ParseNumber, and a rejected run fails.
    Value numberLiteral() {
        const std::size_t start = m_position;
        while (m_position < m_text.size() &&
               ((m_text[m_position] >= '0' && m_text[m_position] <= '9') ||
                m_text[m_position] == '.')) {
            ++m_position;
        }
        const auto n = ParseNumber(m_text.substr(start, m_position - start));
        if (!n) {
            throw Failed{};
        }
        return Value::Number(*n);
    }

    // A name may contain digits after its first letter and is upper-cased, so today() and TODAY()
    // are the same. A name without "(" fails; an empty argument list is allowed, but "F(,)" is
    // not.
    Value call() {
        const std::size_t start = m_position;
        while (m_position < m_text.size() &&
               (isNameLetter(m_text[m_position]) ||
                (m_text[m_position] >= '0' && m_text[m_position] <= '9'))) {
            ++m_position;
        }
        const std::string name = UpperCased(m_text.substr(start, m_position - start));
        if (!take("(")) {
            throw Failed{};
        }
        std::vector<Value> arguments;
        if (!take(")")) {
            do {
                arguments.push_back(expression());
            } while (take(","));
            if (!take(")")) {
                throw Failed{};
            }
        }
        return apply(name, arguments);
    }

    // Every argument has already been evaluated by call, so an unknown name fails only after its
    // arguments were computed. need demands an exact argument count.
    Value apply(const std::string& name, std::span<const Value> args) {
        const auto need = [&](std::size_t count) {
            if (args.size() != count) {
                throw Failed{};
            }
        };
        if (name == "TODAY") {
            need(0);
            return Value::Number(m_context.today);
        }
        // Arguments are month, day, year. The year is checked against 1801-9999 before MakeDate,
        // and a non-positive day number from MakeDate is refused.
        if (name == "DATE") {
            need(3);
            const int year = wholeNumber(args[2]);
            if (year < 1801 || year > 9999) {
                throw Failed{};
            }
            const DayNumber made = MakeDate(wholeNumber(args[0]), wholeNumber(args[1]), year);
            if (made <= 0) {
                throw Failed{};
            }
            return Value::Number(made);
        }
        // Returns text, not a number: AGE(DATE(10,31,1959), DATE(10,31,2024)) gives "65 years",
        // and a span under one year gives "0 years". A reversed pair fails.
        if (name == "AGE") {
            need(2);
            const DayNumber from = date(args[0]);
            const DayNumber to = date(args[1]);
            if (to < from) {
                throw Failed{};
            }
            const int years = yearsBetween(from, to);
            return Value::Text(std::to_string(years) + (years == 1 ? " year" : " years"));
        }
        if (name == "YEAR" || name == "MONTH" || name == "DAY") {
            need(1);
            const DayNumber d = date(args[0]);
            return Value::Number(name == "YEAR" ? YEAR(d) : name == "MONTH" ? MONTH(d) : DAY(d));
        }
        if (name == "DATETEXT") {
            need(1);
            return Value::Text(FMTDATE(date(args[0]), m_context.dateStyle));
        }
        if (name == "YYYYMMDD") {
            need(1);
            return Value::Text(FMTYYYYMMDD(date(args[0])));
        }
        if (name == "INT") {
            need(1);
            // trunc rounds toward zero, so INT(-2.7) is -2.
            return Value::Number(std::trunc(number(args[0])));
        }
        if (name == "ABS") {
            need(1);
            return Value::Number(std::fabs(number(args[0])));
        }
        // Places run from 0 to 6. std::round takes halves away from zero, so ROUND(-2.5) is -3.
        if (name == "ROUND") {
            if (args.empty() || args.size() > 2) {
                throw Failed{};
            }
            const int places = args.size() == 2 ? wholeNumber(args[1]) : 0;
            if (places < 0 || places > 6) {
                throw Failed{};
            }
            const double scale = std::pow(10.0, places);
            return Value::Number(std::round(number(args[0]) * scale) / scale);
        }
        if (name == "LEN") {
            need(1);
            // Counts the bytes of the text form, so a number is measured as FormatNumber writes
            // it.
            return Value::Number(static_cast<double>(args[0].asText().size()));
        }
        if (name == "UPPER") {
            need(1);
            return Value::Text(UpperCased(args[0].asText()));
        }
        if (name == "LOWER") {
            need(1);
            return Value::Text(LowerCased(args[0].asText()));
        }
        // Only spaces are trimmed, not tabs; an all-space text gives an empty text.
        if (name == "TRIM") {
            need(1);
            std::string text = args[0].asText();
            const auto first = text.find_first_not_of(' ');
            const auto last = text.find_last_not_of(' ');
            return Value::Text(first == std::string::npos ? std::string()
                                                          : text.substr(first, last - first + 1));
        }
        // Any name not matched above fails.
        throw Failed{};
    }

    std::string_view m_text;
    const ExpressionContext& m_context;
    std::size_t m_position = 0;
    int m_depth = 0;
};

} // namespace

// Only Failed is caught. A top-level non-finite number also gives nullopt, and any other value is
// returned in its text form.
std::optional<std::string> EvaluateExpression(std::string_view expression,
                                              const ExpressionContext& context) {
    try {
        const Value value = Parser(expression, context).parseAll();
        if (!value.isText && !std::isfinite(value.number)) {
            return std::nullopt;
        }
        return value.asText();
    } catch (const Failed&) {
        return std::nullopt;
    }
}

} // namespace vt
