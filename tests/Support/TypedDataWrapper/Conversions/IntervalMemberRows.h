/*
 * Works out, from a table of small text expressions, what converting one interval kind to another
 * should produce. ApplyRow ties the fields of a SourceValue to the letters of the row's source
 * kind, rescales the fraction, then runs an Expression over each word of the row's written and
 * dropped texts to fill a RowOutcome. The arithmetic is done in 64 bits, so a result too big for a
 * 32-bit field stays exact until LeadingTooLong judges it. SampleValues supplies inputs close to
 * unit and 32-bit limits. An unknown letter or unread text in a row shows up as a non-fatal
 * GoogleTest failure.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace Orvex {
namespace Support {
namespace IntervalMembers {

// The member tables, transcribed: for each source kind and target kind the
// fields written (name=expression, over the source letters y, mo, d, h, m,
// s, with "f" for the rescaled fraction) and the parts whose being non-zero
// is a dropped part. "/" is integer division, "%" the remainder.
struct MemberRow
{
    // Serves as a key into SOURCE_LETTERS through at(), which throws std::out_of_range for a
    // spelling not listed there.
    const char* source;
    const char* target;
    // Words splits this text at single blanks, so an expression must hold no blank itself. The
    // first entry counts as the leading field, so the order of the entries matters.
    const char* written;
    // Each entry is an expression, not just a letter: "h%24 m" asks whether hours are left over
    // after whole days, or whether there are minutes. With empty text the row reports no dropped
    // part.
    const char* dropped;
};

// Example: MINUTE TO SECOND to DAY TO HOUR with m=1505 gives day 1505/1440 = 1 and hour
// (1505%1440)/60 = 65/60 = 1, and m%60 = 5 marks a dropped part. A target field that a row leaves
// out, such as the hour in DAY to DAY TO HOUR, comes out as 0 in RowOutcome::Fields.
inline const MemberRow MEMBER_ROWS[] = {
    // DAY TO SECOND
    {"DAY TO SECOND", "DAY", "day=d", "h m s f"},
    {"DAY TO SECOND", "HOUR", "hour=d*24+h", "m s f"},
    {"DAY TO SECOND", "MINUTE", "minute=d*1440+h*60+m", "s f"},
    {"DAY TO SECOND", "SECOND", "second=d*86400+h*3600+m*60+s fraction=f", ""},
    {"DAY TO SECOND", "DAY TO HOUR", "day=d hour=h", "m s f"},
    {"DAY TO SECOND", "DAY TO MINUTE", "day=d hour=h minute=m", "s f"},
    {"DAY TO SECOND", "DAY TO SECOND", "day=d hour=h minute=m second=s fraction=f", ""},
    {"DAY TO SECOND", "HOUR TO MINUTE", "hour=d*24+h minute=m", "s f"},
    {"DAY TO SECOND", "HOUR TO SECOND", "hour=d*24+h minute=m second=s fraction=f", ""},
    {"DAY TO SECOND", "MINUTE TO SECOND", "minute=d*1440+h*60+m second=s fraction=f", ""},
    // HOUR TO SECOND
    {"HOUR TO SECOND", "DAY", "day=h/24", "h%24 m s f"},
    {"HOUR TO SECOND", "HOUR", "hour=h", "m s f"},
    {"HOUR TO SECOND", "MINUTE", "minute=h*60+m", "s f"},
    {"HOUR TO SECOND", "SECOND", "second=h*3600+m*60+s fraction=f", ""},
    {"HOUR TO SECOND", "DAY TO HOUR", "day=h/24 hour=h%24", "m s f"},
    {"HOUR TO SECOND", "DAY TO MINUTE", "day=h/24 hour=h%24 minute=m", "s f"},
    {"HOUR TO SECOND", "DAY TO SECOND", "day=h/24 hour=h%24 minute=m second=s fraction=f", ""},
    {"HOUR TO SECOND", "HOUR TO MINUTE", "hour=h minute=m", "s f"},
    {"HOUR TO SECOND", "HOUR TO SECOND", "hour=h minute=m second=s fraction=f", ""},
    {"HOUR TO SECOND", "MINUTE TO SECOND", "minute=h*60+m second=s fraction=f", ""},
    // MINUTE TO SECOND
    {"MINUTE TO SECOND", "DAY", "day=m/1440", "m%1440 s f"},
    {"MINUTE TO SECOND", "HOUR", "hour=m/60", "m%60 s f"},
    {"MINUTE TO SECOND", "MINUTE", "minute=m", "s f"},
    {"MINUTE TO SECOND", "SECOND", "second=m*60+s fraction=f", ""},
    {"MINUTE TO SECOND", "DAY TO HOUR", "day=m/1440 hour=(m%1440)/60", "m%60 s f"},
    {"MINUTE TO SECOND", "DAY TO MINUTE", "day=m/1440 hour=(m%1440)/60 minute=m%60", "s f"},
    {"MINUTE TO SECOND", "DAY TO SECOND", "day=m/1440 hour=(m%1440)/60 minute=m%60 second=s fraction=f", ""},
    {"MINUTE TO SECOND", "HOUR TO MINUTE", "hour=m/60 minute=m%60", "s f"},
    {"MINUTE TO SECOND", "HOUR TO SECOND", "hour=m/60 minute=m%60 second=s fraction=f", ""},
    {"MINUTE TO SECOND", "MINUTE TO SECOND", "minute=m second=s fraction=f", ""},
    // SECOND
    {"SECOND", "DAY", "day=s/86400", "s%86400 f"},
    {"SECOND", "HOUR", "hour=s/3600", "s%3600 f"},
    {"SECOND", "MINUTE", "minute=s/60", "s%60 f"},
    {"SECOND", "SECOND", "second=s fraction=f", ""},
    {"SECOND", "DAY TO HOUR", "day=s/86400 hour=(s%86400)/3600", "s%3600 f"},
    {"SECOND", "DAY TO MINUTE", "day=s/86400 hour=(s%86400)/3600 minute=(s%3600)/60", "s%60 f"},
    {"SECOND", "DAY TO SECOND", "day=s/86400 hour=(s%86400)/3600 minute=(s%3600)/60 second=s%60 fraction=f", ""},
    {"SECOND", "HOUR TO MINUTE", "hour=s/3600 minute=(s%3600)/60", "s%60 f"},
    {"SECOND", "HOUR TO SECOND", "hour=s/3600 minute=(s%3600)/60 second=s%60 fraction=f", ""},
    {"SECOND", "MINUTE TO SECOND", "minute=s/60 second=s%60 fraction=f", ""},
    // YEAR, MONTH, YEAR TO MONTH
    {"YEAR", "YEAR", "year=y", ""},
    {"YEAR", "MONTH", "month=y*12", ""},
    {"YEAR", "YEAR TO MONTH", "year=y month=0", ""},
    {"MONTH", "YEAR", "year=mo/12", "mo%12"},
    {"MONTH", "MONTH", "month=mo", ""},
    {"MONTH", "YEAR TO MONTH", "year=mo/12 month=mo%12", ""},
    {"YEAR TO MONTH", "YEAR", "year=y", "mo"},
    {"YEAR TO MONTH", "MONTH", "month=y*12+mo", ""},
    {"YEAR TO MONTH", "YEAR TO MONTH", "year=y month=mo", ""},
    // DAY
    {"DAY", "DAY", "day=d", ""},
    {"DAY", "HOUR", "hour=d*24", ""},
    {"DAY", "MINUTE", "minute=d*1440", ""},
    {"DAY", "SECOND", "second=d*86400", ""},
    {"DAY", "DAY TO HOUR", "day=d", ""},
    {"DAY", "DAY TO MINUTE", "day=d", ""},
    {"DAY", "DAY TO SECOND", "day=d", ""},
    {"DAY", "HOUR TO MINUTE", "hour=d*24", ""},
    {"DAY", "HOUR TO SECOND", "hour=d*24", ""},
    {"DAY", "MINUTE TO SECOND", "minute=d*1440", ""},
    // HOUR
    {"HOUR", "DAY", "day=h/24", "h%24"},
    {"HOUR", "HOUR", "hour=h", ""},
    {"HOUR", "MINUTE", "minute=h*60", ""},
    {"HOUR", "SECOND", "second=h*3600", ""},
    {"HOUR", "DAY TO HOUR", "day=h/24 hour=h%24", ""},
    {"HOUR", "DAY TO MINUTE", "day=h/24 hour=h%24", ""},
    {"HOUR", "DAY TO SECOND", "day=h/24 hour=h%24", ""},
    {"HOUR", "HOUR TO MINUTE", "hour=h", ""},
    {"HOUR", "HOUR TO SECOND", "hour=h", ""},
    {"HOUR", "MINUTE TO SECOND", "minute=h*60", ""},
    // MINUTE
    {"MINUTE", "DAY", "day=m/1440", "m%1440"},
    {"MINUTE", "HOUR", "hour=m/60", "m%60"},
    {"MINUTE", "MINUTE", "minute=m", ""},
    {"MINUTE", "SECOND", "second=m*60", ""},
    {"MINUTE", "DAY TO HOUR", "day=m/1440 hour=(m%1440)/60", "m%60"},
    {"MINUTE", "DAY TO MINUTE", "day=m/1440 hour=(m%1440)/60 minute=m%60", ""},
    {"MINUTE", "DAY TO SECOND", "day=m/1440 hour=(m%1440)/60 minute=m%60", ""},
    {"MINUTE", "HOUR TO MINUTE", "hour=m/60 minute=m%60", ""},
    {"MINUTE", "HOUR TO SECOND", "hour=m/60 minute=m%60", ""},
    {"MINUTE", "MINUTE TO SECOND", "minute=m", ""},
    // DAY TO HOUR
    {"DAY TO HOUR", "DAY", "day=d", "h"},
    {"DAY TO HOUR", "HOUR", "hour=d*24+h", ""},
    {"DAY TO HOUR", "MINUTE", "minute=d*1440+h*60", ""},
    {"DAY TO HOUR", "SECOND", "second=d*86400+h*3600", ""},
    {"DAY TO HOUR", "DAY TO HOUR", "day=d hour=h", ""},
    {"DAY TO HOUR", "DAY TO MINUTE", "day=d hour=h", ""},
    {"DAY TO HOUR", "DAY TO SECOND", "day=d hour=h", ""},
    {"DAY TO HOUR", "HOUR TO MINUTE", "hour=d*24+h", ""},
    {"DAY TO HOUR", "HOUR TO SECOND", "hour=d*24+h", ""},
    {"DAY TO HOUR", "MINUTE TO SECOND", "minute=d*1440+h*60", ""},
    // DAY TO MINUTE
    {"DAY TO MINUTE", "DAY", "day=d", "h m"},
    {"DAY TO MINUTE", "HOUR", "hour=d*24+h", "m"},
    {"DAY TO MINUTE", "MINUTE", "minute=d*1440+h*60+m", ""},
    {"DAY TO MINUTE", "SECOND", "second=d*86400+h*3600+m*60", ""},
    {"DAY TO MINUTE", "DAY TO HOUR", "day=d hour=h", "m"},
    {"DAY TO MINUTE", "DAY TO MINUTE", "day=d hour=h minute=m", ""},
    {"DAY TO MINUTE", "DAY TO SECOND", "day=d hour=h minute=m", ""},
    {"DAY TO MINUTE", "HOUR TO MINUTE", "hour=d*24+h minute=m", ""},
    {"DAY TO MINUTE", "HOUR TO SECOND", "hour=d*24+h minute=m", ""},
    {"DAY TO MINUTE", "MINUTE TO SECOND", "minute=d*1440+h*60+m", ""},
    // HOUR TO MINUTE
    {"HOUR TO MINUTE", "DAY", "day=h/24", "h%24 m"},
    {"HOUR TO MINUTE", "HOUR", "hour=h", "m"},
    {"HOUR TO MINUTE", "MINUTE", "minute=h*60+m", ""},
    {"HOUR TO MINUTE", "SECOND", "second=h*3600+m*60", ""},
    {"HOUR TO MINUTE", "DAY TO HOUR", "day=h/24 hour=h%24", "m"},
    {"HOUR TO MINUTE", "DAY TO MINUTE", "day=h/24 hour=h%24 minute=m", ""},
    {"HOUR TO MINUTE", "DAY TO SECOND", "day=h/24 hour=h%24 minute=m", ""},
    {"HOUR TO MINUTE", "HOUR TO MINUTE", "hour=h minute=m", ""},
    {"HOUR TO MINUTE", "HOUR TO SECOND", "hour=h minute=m", ""},
    {"HOUR TO MINUTE", "MINUTE TO SECOND", "minute=h*60+m", ""},
};

using Variables = std::map<std::string, std::uint64_t>;

// Evaluates the table's expressions: numbers, letters, + * / % and brackets.
class Expression
{
public:
    // The text is copied but the variables are held by reference, so the map must outlive the
    // object.
    Expression(const std::string& text, const Variables& variables) : m_text(text), m_variables(variables) {}

    // Recursive descent: Sum calls Product, which calls Atom, and Atom calls Sum again for
    // brackets. The read position is not wound back, so an object is good for one call.
    std::uint64_t Evaluate()
    {
        const std::uint64_t value = Sum();
        // Sum stops at the first character it cannot use, so a position short of the end means
        // unread text. The check is non-fatal and the value is still returned.
        EXPECT_EQ(m_text.size(), m_at) << m_text;
        return value;
    }

private:
    // With d=2 and h=3, "d*24+h" adds the products 48 and 3 to give 51. Even the longest sum in
    // the table, d*86400+h*3600+m*60+s with 32-bit fields at their maximum, stays far below the
    // 64-bit limit.
    std::uint64_t Sum()
    {
        std::uint64_t value = Product();
        while (m_at < m_text.size() && '+' == m_text[m_at])
        {
            ++m_at;
            value += Product();
        }
        return value;
    }

    // The three operators rank equally and group from left to right, as in C++. Division and
    // remainder need a non-zero right side, which the constant divisors of the table provide.
    std::uint64_t Product()
    {
        std::uint64_t value = Atom();
        while (m_at < m_text.size() && std::string("*/%").find(m_text[m_at]) != std::string::npos)
        {
            const char op = m_text[m_at++];
            const std::uint64_t right = Atom();
            value = ('*' == op) ? value * right : ('/' == op) ? value / right : value % right;
        }
        return value;
    }

    std::uint64_t Atom()
    {
        // At the end of the text this index yields '\0', which std::string guarantees. The token
        // is then empty and gets looked up as an unknown name.
        if ('(' == m_text[m_at])
        {
            ++m_at;
            const std::uint64_t value = Sum();
            // Steps over the closing bracket, where Sum stopped because it is no operator. Product
            // can then go on with the "/60" of "(m%1440)/60".
            ++m_at;
            return value;
        }
        const std::size_t start = m_at;
        // Takes the whole run of letters or digits, so "mo" is one name and not "m" with a rest.
        // The cast matters because isalnum is undefined for negative char values.
        while (m_at < m_text.size() && std::isalnum(static_cast<unsigned char>(m_text[m_at])))
        {
            ++m_at;
        }
        const std::string token = m_text.substr(start, m_at - start);
        if (std::isdigit(static_cast<unsigned char>(token[0])))
        {
            return std::stoull(token);
        }
        const auto found = m_variables.find(token);
        // A row that uses a letter its source kind lacks is reported here and counts as 0, so the
        // remaining expressions are still evaluated.
        EXPECT_NE(m_variables.end(), found) << token;
        return found == m_variables.end() ? 0 : found->second;
    }

    std::string m_text;
    const Variables& m_variables;
    std::size_t m_at = 0;
};

// Splits at single blanks. Empty text gives no words, which is how a row without dropped parts
// skips its loop; two blanks in a row would give an empty word.
inline std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size())
    {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The letters of each source kind, in field order.
inline const std::map<std::string, std::vector<std::string>> SOURCE_LETTERS = {
    {"YEAR", {"y"}}, {"MONTH", {"mo"}}, {"YEAR TO MONTH", {"y", "mo"}}, {"DAY", {"d"}}, {"HOUR", {"h"}},
    {"MINUTE", {"m"}}, {"DAY TO HOUR", {"d", "h"}}, {"DAY TO MINUTE", {"d", "h", "m"}},
    {"DAY TO SECOND", {"d", "h", "m", "s", "f"}}, {"HOUR TO MINUTE", {"h", "m"}},
    {"HOUR TO SECOND", {"h", "m", "s", "f"}}, {"MINUTE TO SECOND", {"m", "s", "f"}}, {"SECOND", {"s", "f"}},
};

// A source value: its fields in order (the fraction last), its sign, and
// the seconds precision of its column.
struct SourceValue
{
    // ApplyRow matches these to SOURCE_LETTERS by position, so the list must be laid out for the
    // row's source kind and be at least as long as its letters. For SECOND the fraction is
    // therefore read from fields[1].
    std::vector<unsigned int> fields;
    // Kept apart from the magnitudes and not read by ApplyRow; the caller hands it to
    // RowOutcome::Fields.
    bool negative;
    short precision;
};

// Gives 1 for zero or a negative n. The result fits 64 bits up to n = 19.
inline std::uint64_t Pow10(int n)
{
    std::uint64_t value = 1;
    for (int i = 0; i < n; ++i)
    {
        value *= 10;
    }
    return value;
}

// Field values for every letter, the fraction among them.
inline std::vector<SourceValue> SampleValues(std::size_t count, std::mt19937& random)
{
    // Mostly values on both sides of a carry, such as 59 and 60 or 1439 and 1440. 49710 days are
    // 4294944000 seconds, which fit 32 bits, while 49711 days are 4295030400, which do not.
    static const unsigned int PICKS[] = {0, 1, 5, 11, 12, 23, 24, 30, 59, 60, 61, 99, 100, 1439, 1440, 1505,
                                         3600, 49710, 49711, 86399, 86400, 90061, 999999999, 4294967295U};
    // These cases are in the result whatever the count: zero with either sign, and overflow edges.
    // 357913942 years make 4294967304 months, just over 32 bits, while 357913941 years and 3
    // months make exactly 4294967295.
    std::vector<SourceValue> values = {
        {{0, 0, 0, 0, 0}, false, 6},
        {{0, 0, 0, 0, 0}, true, 6},
        {{1, 2, 3, 4, 0}, false, 0},
        {{49711, 0, 0, 0, 0}, false, 9},
        {{357913942, 0, 0, 0, 0}, false, 3},
        {{357913941, 3, 0, 0, 0}, true, 3},
    };
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(PICKS) / sizeof(PICKS[0]) - 1);
    std::uniform_int_distribution<int> precision(0, 9);
    std::bernoulli_distribution coin;
    for (std::size_t i = 0; i < count; ++i)
    {
        // Braced initialisers are evaluated from left to right, so the sign is drawn before the
        // precision. Changing the order of draws changes the values that a given seed produces.
        SourceValue value{{}, coin(random), static_cast<short>(precision(random))};
        for (int f = 0; f < 4; ++f)
        {
            value.fields.push_back(PICKS[pick(random)]);
        }
        // A fraction of the column's precision, or at times a longer one.
        const std::uint64_t bound = Pow10(coin(random) ? value.precision : 9);
        // With precision 2 the bound is 100 and the fraction 0 to 99; the other branch allows up
        // to 999999999. The bound is at least 1, so the range stays valid at precision 0.
        value.fields.push_back(static_cast<unsigned int>(std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(random)));
        values.push_back(value);
    }
    return values;
}

// What a member row makes of a source value: the fields written (by name,
// exact), the leading one's value, whether a listed part was non-zero, and,
// where the row writes a fraction, whether rescaling it to `seconds` digits
// cut non-zero digits or left more digits than `seconds`.
struct RowOutcome
{
    std::map<std::string, std::uint64_t> written;
    // Stored separately because the map sorts by name, and "fraction" would come before "hour".
    std::uint64_t leading = 0;
    bool dropped = false;
    bool fractionCut = false;
    bool fractionTooLong = false;

    // The written fields of `names` in order with the sign, e.g. "+2,1".
    std::string Fields(const std::vector<std::string>& names, bool negative) const
    {
        std::string fields = negative ? "-" : "+";
        for (const std::string& name : names)
        {
            // A field the row does not write prints as 0. The cast keeps the low 32 bits, so
            // 4294967304 prints as 8; LeadingTooLong has to be asked about such a value.
            const auto found = written.find(name);
            fields += (fields.size() == 1 ? "" : ",") +
                      std::to_string(static_cast<std::uint32_t>(found == written.end() ? 0 : found->second));
        }
        return fields;
    }
};

// The fraction is rescaled before the expressions run, because "fraction=f" picks up whatever the
// variable f holds by then.
inline RowOutcome ApplyRow(const MemberRow& row, const SourceValue& value, short seconds)
{
    RowOutcome outcome;
    Variables variables;
    const std::vector<std::string>& letters = SOURCE_LETTERS.at(row.source);
    for (std::size_t i = 0; i < letters.size(); ++i)
    {
        variables[letters[i]] = value.fields[i];
    }
    // A row that writes no fraction keeps f as it came, so its "f" under dropped tests the
    // original digits.
    if (variables.count("f") && std::string::npos != std::string(row.written).find("fraction"))
    {
        const std::uint64_t f = variables["f"];
        if (value.precision > seconds)
        {
            // From precision 6 to 2, f=123456 is divided by 10^4: the remainder 3456 sets
            // fractionCut and 12 is left.
            const std::uint64_t divisor = Pow10(value.precision - seconds);
            outcome.fractionCut = (0 != f % divisor);
            variables["f"] = f / divisor;
        }
        else
        {
            variables["f"] = f * Pow10(seconds - value.precision);
        }
        // True when the source fraction had more digits than its own precision allows. With both
        // precisions 2, f=12345 stays 12345, which is not below 100.
        outcome.fractionTooLong = Pow10(seconds) <= variables["f"];
    }
    for (const std::string& word : Words(row.written))
    {
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        outcome.written[name] = Expression(word.substr(equals + 1), variables).Evaluate();
        // The map has one entry only after the first word, so this picks the row's first field.
        if (outcome.written.size() == 1)
        {
            outcome.leading = outcome.written[name];
        }
    }
    // One non-zero part is enough. From HOUR TO SECOND to DAY, h=25 leaves h%24 = 1 and sets the
    // flag, while h=48 with nothing else leaves it false.
    for (const std::string& part : Words(row.dropped))
    {
        outcome.dropped = outcome.dropped || (0 != Expression(part, variables).Evaluate());
    }
    return outcome;
}

// Both tests are needed: 4294967296 has ten digits and would pass a precision of 10, yet exceeds
// 32 bits. 100 fails a precision of 2. Zero counts as one digit, so it fails a precision of 0.
inline bool LeadingTooLong(std::uint64_t leading, std::uint64_t precision)
{
    return (UINT32_MAX < leading) || (precision < std::to_string(leading).size());
}

} // namespace IntervalMembers
} // namespace Support
} // namespace Orvex
