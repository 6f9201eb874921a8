/*
 * Reads the expected content of a converter table from a text file and brings class names to one
 * spelling so that they can be compared. ConverterTableTranscription expands each line into cells
 * and fills its placeholders from the name and type maps above it. NormalizeClassName then makes
 * such a cell comparable with a class name that Demangle obtains from the compiler. The numeric
 * type codes tie everything together: they index the names, key the maps and address the cells.
 * Problems in a file are mostly collected as messages, so a caller should look at Errors() before
 * relying on the cells.
 */
#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <cxxabi.h>
#include <sqlext.h>

namespace Orvex {
namespace Support {
namespace TypedDataTest {

// Must equal the number of entries in TypeCodeNames, because loops and substitutions index that
// list with codes below this size.
constexpr int TABLE_SIZE = 78;

// The type codes by name, 0 to 77.
inline const std::vector<std::string>& TypeCodeNames()
{
    // A name's position is its code, so an entry must not be moved or inserted without renumbering
    // the maps below and the data files.
    static const std::vector<std::string> names = {
        "SQL_C_CHAR", "SQL_C_BIT", "SQL_C_WCHAR", "SQL_C_BINARY", "SQL_C_NUMERIC", "SQL_C_STINYINT",
        "SQL_C_UTINYINT", "SQL_C_TINYINT", "SQL_C_SBIGINT", "SQL_C_UBIGINT", "SQL_C_SSHORT",
        "SQL_C_USHORT", "SQL_C_SHORT", "SQL_C_SLONG", "SQL_C_ULONG", "SQL_C_LONG", "SQL_C_FLOAT",
        "SQL_C_DOUBLE", "SQL_C_TYPE_DATE", "SQL_C_TYPE_TIME", "SQL_C_TYPE_TIMESTAMP",
        "SQL_C_INTERVAL_DAY", "SQL_C_INTERVAL_DAY_TO_HOUR", "SQL_C_INTERVAL_DAY_TO_MINUTE",
        "SQL_C_INTERVAL_DAY_TO_SECOND", "SQL_C_INTERVAL_HOUR", "SQL_C_INTERVAL_HOUR_TO_MINUTE",
        "SQL_C_INTERVAL_HOUR_TO_SECOND", "SQL_C_INTERVAL_MINUTE", "SQL_C_INTERVAL_MINUTE_TO_SECOND",
        "SQL_C_INTERVAL_MONTH", "SQL_C_INTERVAL_SECOND", "SQL_C_INTERVAL_YEAR",
        "SQL_C_INTERVAL_YEAR_TO_MONTH", "SQL_C_GUID", "SQL_C_DEFAULT", "SQL_C_XML", "SQL_C_UNNAMED",
        "SQL_CHAR", "SQL_VARCHAR", "SQL_LONGVARCHAR", "SQL_WCHAR", "SQL_WVARCHAR", "SQL_WLONGVARCHAR",
        "SQL_BIT", "SQL_BINARY", "SQL_VARBINARY", "SQL_LONGVARBINARY", "SQL_NUMERIC", "SQL_DECIMAL",
        "SQL_STINYINT", "SQL_UTINYINT", "SQL_SSMALLINT", "SQL_USMALLINT", "SQL_SINTEGER",
        "SQL_UINTEGER", "SQL_SBIGINT", "SQL_UBIGINT", "SQL_REAL", "SQL_FLOAT", "SQL_DOUBLE",
        "SQL_TYPE_DATE", "SQL_TYPE_TIME", "SQL_TYPE_TIMESTAMP", "SQL_INTERVAL_DAY",
        "SQL_INTERVAL_DAY_TO_HOUR", "SQL_INTERVAL_DAY_TO_MINUTE", "SQL_INTERVAL_DAY_TO_SECOND",
        "SQL_INTERVAL_HOUR", "SQL_INTERVAL_HOUR_TO_MINUTE", "SQL_INTERVAL_HOUR_TO_SECOND",
        "SQL_INTERVAL_MINUTE", "SQL_INTERVAL_MINUTE_TO_SECOND", "SQL_INTERVAL_MONTH",
        "SQL_INTERVAL_SECOND", "SQL_INTERVAL_YEAR", "SQL_INTERVAL_YEAR_TO_MONTH", "SQL_GUID",
    };
    return names;
}

// The value type of each code, as a converter's template argument spells it.
inline std::string ValueTypeOf(int code)
{
    // Codes 21 to 37, the C intervals and the last few C types, have no entry and give "?", which
    // then stands in the expected class name and matches no real one.
    static const std::map<int, std::string> types = {
        // C side
        { 0, "char*" }, { 1, "unsigned char" }, { 2, "wchar_t*" }, { 3, "unsigned char*" },
        { 4, "tagSQL_NUMERIC_STRUCT" },
        { 5, "signed char" }, { 6, "unsigned char" }, { 7, "unsigned char" }, { 8, "SQLBIGINT" },
        { 9, "SQLUBIGINT" }, { 10, "short" }, { 11, "unsigned short" }, { 12, "short" },
        { 13, "SQLINTEGER" }, { 14, "SQLUINTEGER" }, { 15, "SQLINTEGER" }, { 16, "float" },
        { 17, "double" }, { 18, "tagDATE_STRUCT" }, { 19, "tagTIME_STRUCT" },
        { 20, "tagTIMESTAMP_STRUCT" },
        // SQL side
        { 38, "char*" }, { 39, "char*" }, { 40, "char*" }, { 41, "wchar_t*" }, { 42, "wchar_t*" },
        { 43, "wchar_t*" }, { 44, "unsigned char" }, { 45, "unsigned char*" }, { 46, "unsigned char*" },
        { 47, "unsigned char*" }, { 48, "TDWExactNumericType" }, { 49, "TDWExactNumericType" },
        { 50, "char" }, { 51, "unsigned char" }, { 52, "short" }, { 53, "unsigned short" },
        { 54, "int" }, { 55, "unsigned int" }, { 56, "long long" }, { 57, "unsigned long long" },
        { 58, "float" }, { 59, "double" }, { 60, "double" }, { 61, "TDWDate" }, { 62, "TDWTime" },
        { 63, "TDWTimestamp" }, { 64, "TDWSingleFieldInterval" }, { 65, "TDWDayHourInterval" },
        { 66, "TDWDayMinuteInterval" }, { 67, "TDWDaySecondInterval" }, { 68, "TDWSingleFieldInterval" },
        { 69, "TDWHourMinuteInterval" }, { 70, "TDWHourSecondInterval" }, { 71, "TDWSingleFieldInterval" },
        { 72, "TDWMinuteSecondInterval" }, { 73, "TDWSingleFieldInterval" }, { 74, "TDWSecondInterval" },
        { 75, "TDWSingleFieldInterval" }, { 76, "TDWYearMonthInterval" }, { 77, "TDWGuid" },
    };
    const auto found = types.find(code);
    return found == types.end() ? std::string("?") : found->second;
}

// The SQL-side spelling of a C number's value: the families that read text
// or exact numbers into C numbers are instantiated over SQL-side types.
inline std::string SqlSideValueTypeOf(int code)
{
    // Covers codes 5 to 17 only. For code 13 this gives "int", where ValueTypeOf gives
    // "SQLINTEGER".
    static const std::map<int, std::string> types = {
        { 5, "char" }, { 6, "unsigned char" }, { 7, "unsigned char" }, { 8, "long long" },
        { 9, "unsigned long long" }, { 10, "short" }, { 11, "unsigned short" }, { 12, "short" },
        { 13, "int" }, { 14, "unsigned int" }, { 15, "int" }, { 16, "float" }, { 17, "double" },
    };
    const auto found = types.find(code);
    return found == types.end() ? std::string("?") : found->second;
}

// The ODBC interval code of each C interval type.
inline std::string IntervalCodeOf(int code)
{
    // Yields the enumerator's name, not its number; NormalizeClassName turns the name into the
    // number later.
    static const std::map<int, std::string> codes = {
        { 32, "SQL_IS_YEAR" }, { 30, "SQL_IS_MONTH" }, { 21, "SQL_IS_DAY" }, { 25, "SQL_IS_HOUR" },
        { 28, "SQL_IS_MINUTE" }, { 31, "SQL_IS_SECOND" }, { 33, "SQL_IS_YEAR_TO_MONTH" },
        { 22, "SQL_IS_DAY_TO_HOUR" }, { 23, "SQL_IS_DAY_TO_MINUTE" }, { 24, "SQL_IS_DAY_TO_SECOND" },
        { 26, "SQL_IS_HOUR_TO_MINUTE" }, { 27, "SQL_IS_HOUR_TO_SECOND" }, { 29, "SQL_IS_MINUTE_TO_SECOND" },
    };
    const auto found = codes.find(code);
    return found == codes.end() ? std::string("?") : found->second;
}

inline std::string Demangle(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. On failure
    // it returns null, so the status is checked before the text is used, and the mangled name is
    // returned instead.
    std::unique_ptr<char, void (*)(void*)> text(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return 0 == status ? std::string(text.get()) : std::string(type.name());
}

// One spelling for a class name, whether it comes from a cell list or from
// the compiler: no namespaces, ODBC typedefs and enumerators replaced by what
// they stand for, casts before numbers dropped, no blanks beside punctuation.
inline std::string NormalizeClassName(const std::string& original)
{
    // Names repeat across cells, and the rules are slow to apply.
    static std::map<std::string, std::string> done;
    // The cache is a function static without a lock, so calls must come from one thread at a time.
    const auto known = done.find(original);
    if (known != done.end())
    {
        return known->second;
    }
    std::string name = original;
    // Built once, on the first call. The order matters, since each rule works on the output of the
    // one before. "Foo<char*, TDW_SQL_CHAR>" becomes "Foo<char*, 38>" and then "Foo<char*,38>"; a
    // compiler's "Foo<char*, (Orvex::Support::E)38>" first loses the namespace, then the cast, and
    // ends the same.
    static const std::vector<std::pair<std::regex, std::string>> rules = [] {
        std::vector<std::pair<std::regex, std::string>> made;
        made.emplace_back(std::regex("Orvex::Support::"), "");
        // The replacement is taken from the compiler, so it follows whatever type the platform's
        // ODBC headers give the typedef.
        made.emplace_back(std::regex("\\bSQLINTEGER\\b"), Demangle(typeid(SQLINTEGER)));
        made.emplace_back(std::regex("\\bSQLUINTEGER\\b"), Demangle(typeid(SQLUINTEGER)));
        made.emplace_back(std::regex("\\bSQLBIGINT\\b"), Demangle(typeid(SQLBIGINT)));
        made.emplace_back(std::regex("\\bSQLUBIGINT\\b"), Demangle(typeid(SQLUBIGINT)));
        for (int code = 0; code < TABLE_SIZE; ++code)
        {
            // An underscore counts as a word character, so the closing \b keeps
            // TDW_SQL_C_INTERVAL_DAY from matching the start of TDW_SQL_C_INTERVAL_DAY_TO_HOUR.
            made.emplace_back(std::regex("\\bTDW_" + TypeCodeNames()[code] + "\\b"), std::to_string(code));
        }
        for (int code = 21; code <= 33; ++code)
        {
            // ODBC's own interval numbers, in the order of codes 21 to 33. Code 25 is SQL_IS_HOUR,
            // at index 4, and becomes 4; code 32 is SQL_IS_YEAR, at index 11, and becomes 1.
            static const int odbc[] = { 3, 8, 9, 10, 4, 11, 12, 5, 13, 2, 6, 1, 7 };
            made.emplace_back(std::regex("\\b" + IntervalCodeOf(code) + "\\b"), std::to_string(odbc[code - 21]));
        }
        // The lookahead requires a number after the parenthesis, so a parameter list such as
        // "(int)" at the end of a name is kept.
        made.emplace_back(std::regex("\\([A-Za-z_:]+\\)(?=-?[0-9])"), "");
        // Blanks go only beside punctuation; the one inside "unsigned char" stays.
        made.emplace_back(std::regex(" *([<>,*()]) *"), "$1");
        return made;
    }();
    for (const auto& rule : rules)
    {
        name = std::regex_replace(name, rule.first, rule.second);
    }
    done.emplace(original, name);
    return name;
}

// The expected content of one converter table, read from a transcription of
// the table's blocks: each line "rows | columns | converter", where rows and
// columns are lists of codes and ranges, and the converter may use $S, $T
// (the source's and target's value types), $t (the SQL-side spelling of the
// target's value), $R, $K (the source's and target's codes) and $F (the
// target's ODBC interval code).
class ConverterTableTranscription
{
public:
    explicit ConverterTableTranscription(const std::string& fileName)
        : m_cells(TABLE_SIZE, std::vector<std::string>(TABLE_SIZE))
    {
        std::ifstream in(std::string(ORVEX_TEST_DATA_DIR) + "/Support/TypedDataWrapper/ConverterTables/" + fileName);
        // An unreadable file leaves one message and an entirely empty table, since the loop below
        // then reads nothing.
        if (!in)
        {
            m_errors.push_back("cannot read " + fileName);
        }
        std::string line;
        int lineNumber = 0;
        while (std::getline(in, line))
        {
            // Counted before blank and '#' lines are skipped, so that the numbers in messages
            // match the file.
            ++lineNumber;
            if (line.empty() || '#' == line[0])
            {
                continue;
            }
            ReadLine(line, lineNumber);
        }
    }

    // Empty for an empty cell.
    const std::string& Cell(int row, int column) const { return m_cells[row][column]; }

    // Counts the filled cells of one source type; Count adds these up for the whole table.
    int CountRow(int row) const
    {
        int count = 0;
        for (const std::string& cell : m_cells[row])
        {
            count += cell.empty() ? 0 : 1;
        }
        return count;
    }

    int Count() const
    {
        int count = 0;
        for (int row = 0; row < TABLE_SIZE; ++row)
        {
            count += CountRow(row);
        }
        return count;
    }

    // Malformed lines and cells named twice.
    const std::vector<std::string>& Errors() const { return m_errors; }

private:
    // Expands a list such as "3,5-7" to 3, 5, 6, 7. The codes must lie between 0 and 77, because
    // ReadLine uses them as indexes without a check. Text that is not a number makes std::stoi
    // throw, and the exception leaves the constructor.
    static std::vector<int> Codes(const std::string& list)
    {
        std::vector<int> codes;
        std::stringstream items(list);
        std::string item;
        while (std::getline(items, item, ','))
        {
            const std::size_t dash = item.find('-');
            // Without a dash, substr receives npos as its length and takes the whole item, so a
            // single code is a range of one.
            const int first = std::stoi(item.substr(0, dash));
            const int last = std::string::npos == dash ? first : std::stoi(item.substr(dash + 1));
            for (int code = first; code <= last; ++code)
            {
                codes.push_back(code);
            }
        }
        return codes;
    }

    static std::string Trim(const std::string& text)
    {
        const std::size_t first = text.find_first_not_of(' ');
        const std::size_t last = text.find_last_not_of(' ');
        // Text of nothing but blanks gives an empty string. Only blanks are removed, not tabs.
        return std::string::npos == first ? std::string() : text.substr(first, last - first + 1);
    }

    static std::string Substitute(std::string text, int row, int column)
    {
        // "$T" and "$t" differ only in case. For row 38 and column 13, "Foo<$S, $T>" becomes
        // "Foo<char*, SQLINTEGER>" and "Foo<$S, $t>" becomes "Foo<char*, int>".
        const std::pair<const char*, std::string> values[] = {
            { "$S", ValueTypeOf(row) },
            { "$T", ValueTypeOf(column) },
            { "$t", SqlSideValueTypeOf(column) },
            { "$R", "TDW_" + TypeCodeNames()[row] },
            { "$K", "TDW_" + TypeCodeNames()[column] },
            { "$F", IntervalCodeOf(column) },
        };
        for (const auto& value : values)
        {
            // Searches from the start after each replacement. This ends because no replacement
            // contains a '$'; a new value must keep to that. Each placeholder is exactly two
            // characters long, which is the length replaced.
            for (std::size_t at = text.find(value.first); std::string::npos != at; at = text.find(value.first))
            {
                text.replace(at, 2, value.second);
            }
        }
        return text;
    }

    void ReadLine(const std::string& line, int lineNumber)
    {
        const std::size_t bar1 = line.find('|');
        // Without a first bar, bar1 + 1 wraps round to 0, and this search finds no bar either, so
        // the test below catches both cases. Further bars after the second belong to the
        // converter.
        const std::size_t bar2 = line.find('|', bar1 + 1);
        if (std::string::npos == bar1 || std::string::npos == bar2)
        {
            m_errors.push_back("line " + std::to_string(lineNumber) + " is malformed");
            return;
        }
        const std::string converter = Trim(line.substr(bar2 + 1));
        for (int row : Codes(Trim(line.substr(0, bar1))))
        {
            for (int column : Codes(Trim(line.substr(bar1 + 1, bar2 - bar1 - 1))))
            {
                std::string& cell = m_cells[row][column];
                // A cell named twice is recorded as an error, and the later line still replaces
                // the earlier one.
                if (!cell.empty())
                {
                    m_errors.push_back("line " + std::to_string(lineNumber) + " names [" + std::to_string(row) +
                                       "][" + std::to_string(column) + "] again");
                }
                cell = Substitute(converter, row, column);
            }
        }
    }

    // Indexed by source code first and target code second. The constructor gives it its full 78 by
    // 78 size, so cells that no line names remain as empty strings.
    std::vector<std::vector<std::string>> m_cells;
    std::vector<std::string> m_errors;
};

} // namespace TypedDataTest
} // namespace Support
} // namespace Orvex
