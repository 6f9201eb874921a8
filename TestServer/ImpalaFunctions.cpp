/*
 * Supplies SQLite with scalar functions written in C++, through its interface for
 * application-defined functions. A constant table pairs each SQL name and argument count with a
 * callback, and Register hands those rows to one connection. SQLite then calls the callbacks while
 * it runs statements; each answers NULL for a NULL argument before it reads any text, and leaves
 * its result or error in the context. The callbacks share no state that changes between calls.
 */
#include "TestServer/ImpalaFunctions.h"

#include "TestServer/StatementError.h"

#include <sqlite3.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

namespace Orvex
{
namespace TestServer
{

namespace
{

bool AnyNull(int count, sqlite3_value** values)
{
    for (int i = 0; i < count; ++i)
    {
        if (sqlite3_value_type(values[i]) == SQLITE_NULL)
        {
            return true;
        }
    }
    return false;
}

std::string TextOf(sqlite3_value* value)
{
    // The text call must come first: it converts the value to UTF-8 if needed, and the byte count
    // asked for afterwards then belongs to that form. Copying by count keeps zero bytes inside the
    // text.
    const unsigned char* text = sqlite3_value_text(value);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_value_bytes(value)))
                : std::string();
}

void ResultText(sqlite3_context* context, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because the callers pass
    // local strings that are gone once they return.
    sqlite3_result_text64(context, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Byte offsets of the UTF-8 characters of the text, with the end as the last entry.
std::vector<std::size_t> CharacterStarts(const std::string& text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // UTF-8 continuation bytes have the form 10xxxxxx, so any other byte starts a character.
        // "aéb" is the bytes 61 C3 A9 62 and gives 0, 1, 3 and the end, 4.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
        {
            starts.push_back(i);
        }
    }
    starts.push_back(text.size());
    return starts;
}

void Concat(sqlite3_context* context, int count, sqlite3_value** values)
{
    // The table registers CONCAT for any number of arguments, so SQLite lets a call with none
    // through to here.
    if (count == 0)
    {
        sqlite3_result_error(context, "CONCAT needs at least one argument", -1);
        return;
    }
    if (AnyNull(count, values))
    {
        sqlite3_result_null(context);
        return;
    }
    std::string joined;
    for (int i = 0; i < count; ++i)
    {
        joined += TextOf(values[i]);
    }
    ResultText(context, joined);
}

void Ascii(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (AnyNull(count, values))
    {
        sqlite3_result_null(context);
        return;
    }
    const std::string text = TextOf(values[0]);
    // Gives the first byte, not the code point: "é" gives 195. The unsigned cast keeps bytes above
    // 127 from turning negative.
    sqlite3_result_int(context, text.empty() ? 0 : static_cast<unsigned char>(text[0]));
}

// LOCATE(needle, haystack[, start]): the character position of the first match at or
// after start, 0 when there is none or start lies outside the text.
void Locate(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (AnyNull(count, values))
    {
        sqlite3_result_null(context);
        return;
    }
    const std::string needle = TextOf(values[0]);
    const std::string haystack = TextOf(values[1]);
    const std::vector<std::size_t> starts = CharacterStarts(haystack);
    const sqlite3_int64 start = count == 3 ? sqlite3_value_int64(values[2]) : 1;
    // The end entry is not a character, hence the minus one. A start just past the last character
    // is still allowed; only an empty needle can match there.
    const sqlite3_int64 characters = static_cast<sqlite3_int64>(starts.size()) - 1;
    if (start < 1 || start > characters + 1)
    {
        sqlite3_result_int(context, 0);
        return;
    }
    const std::size_t found = haystack.find(needle, starts[static_cast<std::size_t>(start - 1)]);
    if (found == std::string::npos)
    {
        sqlite3_result_int(context, 0);
        return;
    }
    // Turns the byte offset back into a character position. For "b" in "aéb", found is 3, and the
    // walk passes the offsets 0 and 1 and stops at position 3. The end entry bounds the walk.
    sqlite3_int64 position = 1;
    while (starts[static_cast<std::size_t>(position - 1)] < found)
    {
        ++position;
    }
    sqlite3_result_int64(context, position);
}

// The text n times over; nothing for n <= 0; SQLite's length limit holds.
void RepeatText(sqlite3_context* context, const std::string& text, sqlite3_int64 times)
{
    if (times <= 0 || text.empty())
    {
        ResultText(context, "");
        return;
    }
    // A new limit of -1 only reads the current one.
    const sqlite3_int64 limit = sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LENGTH, -1);
    // Dividing avoids the overflow that multiplying first could bring. With a limit of 1000 and a
    // text of 3 bytes, 333 repeats pass and 334 are refused.
    if (times > limit / static_cast<sqlite3_int64>(text.size()))
    {
        sqlite3_result_error_toobig(context);
        return;
    }
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(times));
    for (sqlite3_int64 i = 0; i < times; ++i)
    {
        out += text;
    }
    ResultText(context, out);
}

void Repeat(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (AnyNull(count, values))
    {
        sqlite3_result_null(context);
        return;
    }
    RepeatText(context, TextOf(values[0]), sqlite3_value_int64(values[1]));
}

void Space(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (AnyNull(count, values))
    {
        sqlite3_result_null(context);
        return;
    }
    RepeatText(context, " ", sqlite3_value_int64(values[0]));
}

// The fields of a timestamp or date text the way the sample data stores them; NULL for
// anything else, as Impala gives for a text that is no timestamp.
template <int Field>
void TimestampField(sqlite3_context* context, int count, sqlite3_value** values)
{
    static const std::regex pattern(R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2}):(\d{2})(?:\.\d{1,9})?)?\s*$)");
    if (AnyNull(count, values) || sqlite3_value_type(values[0]) != SQLITE_TEXT)
    {
        sqlite3_result_null(context);
        return;
    }
    const std::string text = TextOf(values[0]);
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
    {
        sqlite3_result_null(context);
        return;
    }
    // All six fields are checked whichever one is asked for, so YEAR of "2024-13-01" is NULL too.
    const int limits[][2] = {{0, 9999}, {1, 12}, {1, 31}, {0, 23}, {0, 59}, {0, 59}};
    int fields[6] = {};
    for (int i = 0; i < 6; ++i)
    {
        // A date without a time leaves the last three groups unmatched, so HOUR of "2024-03-05" is
        // 0. The pattern allows at most four digits in a group, which std::stoi can hold.
        fields[i] = match[i + 1].matched ? std::stoi(match[i + 1].str()) : 0;
        if (fields[i] < limits[i][0] || fields[i] > limits[i][1])
        {
            sqlite3_result_null(context);
            return;
        }
    }
    sqlite3_result_int(context, fields[Field]);
}

struct FunctionRow
{
    const char* name;
    int arguments; // -1: any number
    void (*function)(sqlite3_context*, int, sqlite3_value**);
};

// SQLite picks a function by name and argument count, so LOCATE needs a row for each form. The
// counts here are also what lets the callbacks index their arguments without checking.
constexpr FunctionRow FUNCTIONS[] = {
    {"CONCAT", -1, Concat},
    {"ASCII", 1, Ascii},
    {"LOCATE", 2, Locate},
    {"LOCATE", 3, Locate},
    {"REPEAT", 2, Repeat},
    {"SPACE", 1, Space},
    {"YEAR", 1, TimestampField<0>},
    {"MONTH", 1, TimestampField<1>},
    {"DAY", 1, TimestampField<2>},
    {"HOUR", 1, TimestampField<3>},
    {"MINUTE", 1, TimestampField<4>},
    {"SECOND", 1, TimestampField<5>},
};

} // namespace

void ImpalaFunctions::Register(sqlite3* connection)
{
    for (const FunctionRow& row : FUNCTIONS)
    {
        // SQLITE_DETERMINISTIC promises the same result for the same arguments, so a function
        // added here must not depend on time or other outside state.
        if (sqlite3_create_function_v2(connection, row.name, row.arguments,
                                       SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, row.function,
                                       nullptr, nullptr, nullptr) != SQLITE_OK)
        {
            throw StatementError(StatementError::Kind::Runtime,
                                 std::string("cannot register ") + row.name + ": " + sqlite3_errmsg(connection));
        }
    }
}

} // namespace TestServer
} // namespace Orvex
