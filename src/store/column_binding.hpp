#pragma once
// How the members of record type R map to the columns of its table: which member, of what kind,
// and how a value is normalised on its way in (text clipped of trailing blanks and cut to its
// width without splitting a UTF-8 character, memos cut to their size).

#include "core/fixed_text.hpp"
#include "store/record_layout.hpp"
#include "store/statement.hpp"
#include "store/store_schema.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// Text as the store keeps it: at most `maxBytes` bytes, whole characters, no trailing blanks.
inline std::string_view storedText(std::string_view text, std::size_t maxBytes) {
    return clipTrailingBlanks(cutToWidth(text, maxBytes));
}

template <class R> class ColumnBinding {
public:
    enum class Kind { Int32, Byte, Text, Memo };

    struct Column {
        std::string name;
        Kind kind;
        std::size_t maxBytes; // text and memo columns
        std::int32_t R::*integer = nullptr;
        std::uint8_t R::*byte = nullptr;
        std::string R::*text = nullptr;
    };

    // The binding of R, built once from its layout.
    static const ColumnBinding& get() {
        static const ColumnBinding binding;
        return binding;
    }

    const std::vector<Column>& columns() const { return m_columns; }

    // The position of column `name`; throws std::invalid_argument when R has none.
    std::size_t indexOf(std::string_view name) const {
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            if (m_columns[i].name == name) {
                return i;
            }
        }
        throw std::invalid_argument("no column " + std::string(name));
    }

    // "rowid, "A", "B" ...": the row id, then every column in order.
    const std::string& selectList() const { return m_selectList; }

    // Binds parameter `parameter` to column `column` of `record`, normalised.
    void bind(Statement& statement, int parameter, const R& record, std::size_t column) const {
        const auto& c = m_columns[column];
        switch (c.kind) {
        case Kind::Int32:
            statement.bind(parameter, static_cast<std::int64_t>(record.*c.integer));
            break;
        case Kind::Byte:
            statement.bind(parameter, static_cast<std::int64_t>(record.*c.byte));
            break;
        case Kind::Text:
            statement.bind(parameter, storedText(record.*c.text, c.maxBytes));
            break;
        case Kind::Memo:
            statement.bind(parameter, cutToWidth(record.*c.text, c.maxBytes));
            break;
        }
    }

    // Reads a row selected with selectList() into a new record.
    R read(const Statement& statement) const {
        R record{};
        record.RowId = statement.integer(0);
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            const auto& c = m_columns[i];
            const int at = static_cast<int>(i + 1);
            switch (c.kind) {
            case Kind::Int32:
                record.*c.integer = static_cast<std::int32_t>(statement.integer(at));
                break;
            case Kind::Byte:
                record.*c.byte = static_cast<std::uint8_t>(statement.integer(at));
                break;
            case Kind::Text:
            case Kind::Memo:
                record.*c.text = statement.text(at);
                break;
            }
        }
        return record;
    }

private:
    ColumnBinding() {
        const auto& layout = layoutOf<R>();
        for (const auto& field : layout.fields) {
            if (!isStoredField(field.type)) {
                continue;
            }
            Column column{std::string(field.name), Kind::Int32, 0};
            switch (field.type) {
            case FieldType::Byte:
                column.kind = Kind::Byte;
                column.byte = std::get<std::uint8_t R::*>(field.member);
                break;
            case FieldType::Text:
            case FieldType::ZText:
                column.kind = Kind::Text;
                // A zero-terminated field keeps one byte for its terminator.
                column.maxBytes = static_cast<std::size_t>(
                    field.type == FieldType::ZText ? field.width - 1 : field.width);
                column.text = std::get<std::string R::*>(field.member);
                break;
            default:
                column.integer = std::get<std::int32_t R::*>(field.member);
                break;
            }
            m_columns.push_back(std::move(column));
        }
        for (const auto& memo : layout.memos) {
            Column column{std::string(memo.name), Kind::Memo,
                          static_cast<std::size_t>(memo.maxBytes)};
            column.text = memo.member;
            m_columns.push_back(std::move(column));
        }
        m_selectList = "rowid";
        for (const auto& column : m_columns) {
            m_selectList += ", " + quoteIdentifier(column.name);
        }
    }

    std::vector<Column> m_columns;
    std::string m_selectList;
};

} // namespace vt
