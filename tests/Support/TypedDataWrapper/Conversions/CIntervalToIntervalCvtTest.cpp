/*
 * Checks the converters that fold C interval structures into SQL intervals against results worked
 * out from a textual transcription of the fold rules. FoldExpression evaluates a rule's text on
 * sample field values, Expect turns the computed fields into the value and error that should come
 * out, ConvertFold runs the real converter on the same values, and ExpectRun compares the two.
 * MakeFold picks the converter class from the source and target kinds. Further cases state their
 * expected text by hand, for fractions, precisions, refused structures, null sources and fields
 * that must be ignored.
 */
#include "Support/TypedDataWrapper/Conversions/CIntervalFoldTranscription.h"
#include "Support/TypedDataWrapper/Conversions/CIntervalToSqlTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalDayHourToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalDayMinuteToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalDaySecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalDayToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalHourMinuteToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalHourSecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalHourToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalMinuteSecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalMinuteToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalMonthToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CMultiFieldIntervalFoldTable.h"
#include "Support/TypedDataWrapper/Conversions/CSingleFieldIntervalFoldTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace Orvex {
namespace Support {
namespace {

using ConversionTest::Describe;
using ConversionTest::Result;
using IntervalTest::CInterval;
using IntervalTest::DescribeFields;
using IntervalTest::DescribeValue;
using IntervalTest::RuleNamed;
using IntervalTest::SqlHolder;

using Variables = std::map<char, std::uint64_t>;

// Integer arithmetic on the fold texts: + * / % and parentheses over
// numbers and one-letter fields, a number directly before a letter or a
// parenthesis multiplying it ("24d").
class FoldExpression
{
public:
    FoldExpression(const std::string& text, const Variables& variables) : m_text(text), m_variables(variables) {}

    // An object evaluates its text once, because m_at only moves forward. The size check catches
    // text the grammar stops at, such as a minus sign, which would otherwise leave a plausible
    // value computed from the part before it.
    std::uint64_t Evaluate()
    {
        const std::uint64_t value = Sum();
        Skip();
        EXPECT_EQ(m_text.size(), m_at) << "unread text in " << m_text;
        return value;
    }

private:
    void Skip()
    {
        while (m_at < m_text.size() && ' ' == m_text[m_at])
        {
            ++m_at;
        }
    }

    // Looks at the next non-blank character without consuming it. The '\0' at the end of the text
    // matches no operator, digit or letter, which is what ends the loops in Sum and Product.
    char Peek()
    {
        Skip();
        return m_at < m_text.size() ? m_text[m_at] : '\0';
    }

    // The lowest rank: Product finishes each operand first, so "24d + h" with d = 2 and h = 1
    // gives 49.
    std::uint64_t Sum()
    {
        std::uint64_t value = Product();
        while ('+' == Peek())
        {
            ++m_at;
            value += Product();
        }
        return value;
    }

    // Everything at this level has equal rank and applies from left to right, the implied
    // multiplication included, so "h / 2d" means (h / 2) * d and not h / (2d).
    std::uint64_t Product()
    {
        std::uint64_t value = Factor();
        for (;;)
        {
            const char op = Peek();
            if ('*' == op || '/' == op || '%' == op)
            {
                ++m_at;
                const std::uint64_t right = Factor();
                // Unsigned division truncates, which is what the splits into larger fields need:
                // with h = 49, "h / 24" gives 2 and "h % 24" gives 1.
                value = ('*' == op) ? value * right : ('/' == op) ? value / right : value % right;
            }
            else if (std::isalpha(static_cast<unsigned char>(op)) || '(' == op)
            {
                // The letter or parenthesis has only been peeked at, so Factor reads it as the
                // next operand. A digit does not multiply this way: "d 24" stops after d and
                // Evaluate reports the rest as unread.
                value *= Factor();
            }
            else
            {
                return value;
            }
        }
    }

    // Reads one operand: a parenthesised sum, a number or a field. A parenthesis goes back to Sum,
    // so nesting can be of any depth.
    std::uint64_t Factor()
    {
        const char c = Peek();
        if ('(' == c)
        {
            ++m_at;
            const std::uint64_t value = Sum();
            EXPECT_EQ(')', Peek()) << m_text;
            ++m_at;
            return value;
        }
        if (std::isdigit(static_cast<unsigned char>(c)))
        {
            std::uint64_t value = 0;
            // Blanks are not skipped between digits, so a blank ends the number.
            while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])))
            {
                value = value * 10 + static_cast<std::uint64_t>(m_text[m_at++] - '0');
            }
            return value;
        }
        // Whatever is neither a parenthesis nor a digit counts as a field name, even the '\0' at
        // the end of the text. An unknown one records a failure and yields 0, so the test goes on
        // without dereferencing the end iterator.
        ++m_at;
        const auto found = m_variables.find(c);
        EXPECT_NE(m_variables.end(), found) << "no field " << c << " in " << m_text;
        return (m_variables.end() == found) ? 0 : found->second;
    }

    std::string m_text;
    // Held by reference, so the map must outlive the expression. The tests build the expression as
    // a temporary beside a local map.
    const Variables& m_variables;
    std::size_t m_at = 0;
};

// Cuts the text at the separator and trims blanks at both ends of each part. Parts that are empty
// or blank are left out, so the result can be shorter than the number of separators suggests, and
// empty for an empty text.
std::vector<std::string> SplitList(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
    {
        const std::size_t first = part.find_first_not_of(' ');
        if (std::string::npos != first)
        {
            parts.push_back(part.substr(first, part.find_last_not_of(' ') - first + 1));
        }
    }
    return parts;
}

// The fields of an interval kind, leading first, as letters of the fold
// texts; n is a MONTH structure's count.
std::vector<IntervalField> FieldsOf(const IntervalFoldRule& kind)
{
    // Counting from the leading to the trailing field relies on IntervalField's enumerators being
    // consecutive and in order of falling size. The fraction is not part of that range and follows
    // the seconds, so DAY TO SECOND gives day, hour, minute, second, fraction.
    std::vector<IntervalField> fields;
    for (int field = kind.m_leading; field <= kind.m_trailing; ++field)
    {
        fields.push_back(static_cast<IntervalField>(field));
    }
    if (IF_SECOND == kind.m_trailing)
    {
        fields.push_back(IF_FRACTION);
    }
    return fields;
}

char LetterOf(IntervalField field)
{
    // Indexed by the enumerator, so the order must follow IntervalField. Months use 'n' because
    // 'm' is taken by minutes.
    static const char LETTERS[] = {'y', 'n', 'd', 'h', 'm', 's', 'f'};
    return LETTERS[field];
}

// Each field's unit in the smallest unit of its family.
std::uint64_t UnitOf(IntervalField field)
{
    // Year and month count in months, day to second in seconds, so totals compare only within one
    // family. The fraction's 0 keeps it out of the totals; the matrix test compares it separately.
    static const std::uint64_t UNITS[] = {12, 1, 86400, 3600, 60, 1, 0};
    return UNITS[field];
}

// The target kind is a template argument of the converters, so a kind known only at run time has
// to be mapped to an instantiation here. Passing the converter template itself lets the nine
// day-time sources share this one switch over ten targets.
template <template <TDWType> class Cvt>
std::unique_ptr<ICToSqlConverter> MakeDayTime(TDWType target)
{
    switch (target)
    {
        case TDW_SQL_INTERVAL_DAY: return std::make_unique<Cvt<TDW_SQL_INTERVAL_DAY>>();
        case TDW_SQL_INTERVAL_DAY_TO_HOUR: return std::make_unique<Cvt<TDW_SQL_INTERVAL_DAY_TO_HOUR>>();
        case TDW_SQL_INTERVAL_DAY_TO_MINUTE: return std::make_unique<Cvt<TDW_SQL_INTERVAL_DAY_TO_MINUTE>>();
        case TDW_SQL_INTERVAL_DAY_TO_SECOND: return std::make_unique<Cvt<TDW_SQL_INTERVAL_DAY_TO_SECOND>>();
        case TDW_SQL_INTERVAL_HOUR: return std::make_unique<Cvt<TDW_SQL_INTERVAL_HOUR>>();
        case TDW_SQL_INTERVAL_HOUR_TO_MINUTE: return std::make_unique<Cvt<TDW_SQL_INTERVAL_HOUR_TO_MINUTE>>();
        case TDW_SQL_INTERVAL_HOUR_TO_SECOND: return std::make_unique<Cvt<TDW_SQL_INTERVAL_HOUR_TO_SECOND>>();
        case TDW_SQL_INTERVAL_MINUTE: return std::make_unique<Cvt<TDW_SQL_INTERVAL_MINUTE>>();
        case TDW_SQL_INTERVAL_MINUTE_TO_SECOND: return std::make_unique<Cvt<TDW_SQL_INTERVAL_MINUTE_TO_SECOND>>();
        case TDW_SQL_INTERVAL_SECOND: return std::make_unique<Cvt<TDW_SQL_INTERVAL_SECOND>>();
        default: ADD_FAILURE() << "no day-time target " << target; return nullptr;
    }
}

// Chooses the converter template by the source's C type, then its instantiation by the target's
// SQL type. Day-time sources return from the first switch.
std::unique_ptr<ICToSqlConverter> MakeFold(const IntervalFoldRule& source, const IntervalFoldRule& target)
{
    switch (source.m_cType)
    {
        case TDW_SQL_C_INTERVAL_DAY: return MakeDayTime<CTSIntervalDayToIntervalCvt>(target.m_sqlType);
        case TDW_SQL_C_INTERVAL_HOUR: return MakeDayTime<CTSIntervalHourToIntervalCvt>(target.m_sqlType);
        case TDW_SQL_C_INTERVAL_MINUTE: return MakeDayTime<CTSIntervalMinuteToIntervalCvt>(target.m_sqlType);
        case TDW_SQL_C_INTERVAL_DAY_TO_HOUR: return MakeDayTime<CTSIntervalDayHourToIntervalCvt>(target.m_sqlType);
        case TDW_SQL_C_INTERVAL_DAY_TO_MINUTE: return MakeDayTime<CTSIntervalDayMinuteToIntervalCvt>(target.m_sqlType);
        case TDW_SQL_C_INTERVAL_DAY_TO_SECOND: return MakeDayTime<CTSIntervalDaySecondToIntervalCvt>(target.m_sqlType);
        case TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE: return MakeDayTime<CTSIntervalHourMinuteToIntervalCvt>(target.m_sqlType);
        case TDW_SQL_C_INTERVAL_HOUR_TO_SECOND: return MakeDayTime<CTSIntervalHourSecondToIntervalCvt>(target.m_sqlType);
        case TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND: return MakeDayTime<CTSIntervalMinuteSecondToIntervalCvt>(target.m_sqlType);
        default: break;
    }
    // A source not listed above is taken as MONTH, whose targets are MONTH, YEAR and YEAR TO
    // MONTH.
    switch (target.m_sqlType)
    {
        case TDW_SQL_INTERVAL_MONTH: return std::make_unique<CTSIntervalMonthToIntervalCvt<TDW_SQL_INTERVAL_MONTH>>();
        case TDW_SQL_INTERVAL_YEAR: return std::make_unique<CTSIntervalMonthToIntervalCvt<TDW_SQL_INTERVAL_YEAR>>();
        default: return std::make_unique<CTSIntervalMonthToIntervalCvt<TDW_SQL_INTERVAL_YEAR_TO_MONTH>>();
    }
}

// Reads the target buffer as the value type that belongs to the SQL type. SECOND has a type of its
// own because its value carries a fraction, as in "+86401,5"; the other single-field kinds share
// the default. ValueSize must keep the same mapping.
std::string DescribeTarget(SqlHolder& target, TDWType type)
{
    switch (type)
    {
        case TDW_SQL_INTERVAL_DAY_TO_HOUR: return DescribeValue(target.Value<TDWDayHourInterval>());
        case TDW_SQL_INTERVAL_DAY_TO_MINUTE: return DescribeValue(target.Value<TDWDayMinuteInterval>());
        case TDW_SQL_INTERVAL_DAY_TO_SECOND: return DescribeValue(target.Value<TDWDaySecondInterval>());
        case TDW_SQL_INTERVAL_HOUR_TO_MINUTE: return DescribeValue(target.Value<TDWHourMinuteInterval>());
        case TDW_SQL_INTERVAL_HOUR_TO_SECOND: return DescribeValue(target.Value<TDWHourSecondInterval>());
        case TDW_SQL_INTERVAL_MINUTE_TO_SECOND: return DescribeValue(target.Value<TDWMinuteSecondInterval>());
        case TDW_SQL_INTERVAL_SECOND: return DescribeValue(target.Value<TDWSecondInterval>());
        case TDW_SQL_INTERVAL_YEAR_TO_MONTH: return DescribeValue(target.Value<TDWYearMonthInterval>());
        default: return DescribeValue(target.Value<TDWSingleFieldInterval>());
    }
}

// The size the converter must report as the converted length; ConvertFold compares the two to set
// m_written.
std::size_t ValueSize(TDWType type)
{
    switch (type)
    {
        case TDW_SQL_INTERVAL_DAY_TO_HOUR: return sizeof(TDWDayHourInterval);
        case TDW_SQL_INTERVAL_DAY_TO_MINUTE: return sizeof(TDWDayMinuteInterval);
        case TDW_SQL_INTERVAL_DAY_TO_SECOND: return sizeof(TDWDaySecondInterval);
        case TDW_SQL_INTERVAL_HOUR_TO_MINUTE: return sizeof(TDWHourMinuteInterval);
        case TDW_SQL_INTERVAL_HOUR_TO_SECOND: return sizeof(TDWHourSecondInterval);
        case TDW_SQL_INTERVAL_MINUTE_TO_SECOND: return sizeof(TDWMinuteSecondInterval);
        case TDW_SQL_INTERVAL_SECOND: return sizeof(TDWSecondInterval);
        case TDW_SQL_INTERVAL_YEAR_TO_MONTH: return sizeof(TDWYearMonthInterval);
        default: return sizeof(TDWSingleFieldInterval);
    }
}

// One conversion of a structure of kind `source` into an SQL interval of kind
// `target`: what the target holds (or only the error, when the leading
// field does not fit 32 bits) and the result.
struct FoldRun
{
    std::string m_value;
    std::string m_result;
    // True when the reported length equals the size of the target's value type.
    bool m_written;
};

// Fills a source structure from `fields`, converts it and describes the outcome. `fields` needs a
// letter for every field of the source kind, since at() throws on a missing one; further letters
// are ignored. The value text means something only if the converter wrote the target, so callers
// decide whether to compare it.
FoldRun ConvertFold(const IntervalFoldRule& source, const IntervalFoldRule& target, const Variables& fields, bool isNegative,
                    SQLULEN leadingPrecision, short sourcePrecision = 6, short targetPrecision = 6)
{
    // ODBC numbers its concise interval types as 100 plus the interval code, for C and SQL types
    // alike.
    const short cType = static_cast<short>(100 + source.m_intervalCode);
    CInterval structure(cType);
    // Fields outside the source kind keep this pattern, 1515870810 when read as a 32-bit count, so
    // a converter that reads one by mistake gives a visibly wrong result. The kind's own fields
    // are overwritten below.
    std::memset(&structure.Structure().intval, 0x5A, sizeof(structure.Structure().intval));
    structure.Structure().interval_type = static_cast<SQLINTERVAL>(source.m_intervalCode);
    structure.Structure().interval_sign = isNegative ? SQL_TRUE : SQL_FALSE;
    for (const IntervalField field : FieldsOf(source))
    {
        IntervalStructFields::Field(structure.Structure(), field) = static_cast<SQLUINTEGER>(fields.at(LetterOf(field)));
    }
    structure.SetPrecisions(2, sourcePrecision);
    SqlHolder holder(static_cast<short>(100 + target.m_intervalCode));
    holder.Metadata().SetLengthOrIntervalPrecision(leadingPrecision);
    // Only targets that end in seconds have a fraction for this precision to limit.
    if (IF_SECOND == target.m_trailing)
    {
        holder.Metadata().SetPrecision(targetPrecision);
    }
    Result result(MakeFold(source, target)->Convert(structure.Data(), holder.Data()));
    // A conversion that reports an error must still not turn the target into a null value.
    EXPECT_FALSE(holder.Data().IsNull());
    return {DescribeTarget(holder, target.m_sqlType), Describe(result),
            holder.Data().GetConvertedLength() == ValueSize(target.m_sqlType)};
}

// The suffix carries the sign: /1 for a negative interval, /0 for a positive one. It also tells a
// leading field that is too long from dropped values and refused structures, which are reported
// without a suffix.
std::string FieldOverflow(bool isNegative)
{
    return isNegative ? "IntervalFieldOverflow/1" : "IntervalFieldOverflow/0";
}

// What the transcription says: the target's fields, the error of a leading
// field too long (which replaces the dropped-values error), else the
// dropped-values error, else a clean conversion.
FoldRun Expect(const std::vector<std::uint64_t>& fields, bool anyDropped, bool isNegative, SQLULEN leadingPrecision,
               bool& leadingFits)
{
    // The expected fields are computed in 64 bits because a fold can exceed the 32-bit field:
    // 50000 days are 4320000000 seconds. In that case the narrowed copy below wraps round, and the
    // caller must not compare the value text.
    leadingFits = fields[0] <= 4294967295ULL;
    std::vector<unsigned int> narrow(fields.begin(), fields.end());
    FoldRun run{DescribeFields(narrow.data(), static_cast<unsigned int>(narrow.size()), isNegative), "ok", true};
    // The precision is a count of decimal digits: 123 does not fit a precision of 2. Zero still
    // has one digit, so a precision of 0 refuses every value.
    if (!leadingFits || std::to_string(fields[0]).size() > leadingPrecision)
    {
        run.m_result = FieldOverflow(isNegative);
    }
    else if (anyDropped)
    {
        run.m_result = "IntervalFieldOverflow";
    }
    return run;
}

void ExpectRun(const FoldRun& expected, const FoldRun& actual, bool leadingFits)
{
    EXPECT_EQ(expected.m_result, actual.m_result);
    EXPECT_TRUE(actual.m_written) << "the whole value and its length are written";
    // The error and the written length are checked even when the leading field exceeds 32 bits;
    // only the value text is skipped then.
    if (leadingFits)
    {
        EXPECT_EQ(expected.m_value, actual.m_value);
    }
}

// Adds up an interval in the smallest unit of its family, so that source and target can be
// compared whatever their fields. `values` must follow the order of `kind`.
std::uint64_t Total(const std::vector<IntervalField>& kind, const std::vector<std::uint64_t>& values)
{
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < kind.size(); ++i)
    {
        total += values[i] * UnitOf(kind[i]);
    }
    return total;
}

using CIntervalToIntervalCvtTest = IntervalTest::CIntervalFixture;

// The counts match what MakeFold can build: three single-field day-time sources with ten targets
// each plus three month folds make 33, and six multi-field sources with ten targets make 60.
TEST_F(CIntervalToIntervalCvtTest, TheTablesHoldEveryCellOnce)
{
    EXPECT_EQ(33u, C_SINGLE_FIELD_INTERVAL_FOLD_TABLE_SIZE);
    EXPECT_EQ(60u, C_MULTI_FIELD_INTERVAL_FOLD_TABLE_SIZE);
    EXPECT_EQ(33u, sizeof(IntervalTest::SINGLE_FIELD_FOLD_TEXT) / sizeof(IntervalTest::SINGLE_FIELD_FOLD_TEXT[0]));
    EXPECT_EQ(10u, sizeof(IntervalTest::MULTI_FIELD_FOLD_TEXT) / sizeof(IntervalTest::MULTI_FIELD_FOLD_TEXT[0]));
    for (std::size_t i = 0; i < C_MULTI_FIELD_INTERVAL_FOLD_TABLE_SIZE; ++i)
    {
        // Compares each pair of entries once. With 60 entries and no repeated source and target
        // pair, no cell can be missing behind a duplicate.
        for (std::size_t j = 0; j < i; ++j)
        {
            EXPECT_FALSE(C_MULTI_FIELD_INTERVAL_FOLD_TABLE[i].m_cType == C_MULTI_FIELD_INTERVAL_FOLD_TABLE[j].m_cType &&
                         C_MULTI_FIELD_INTERVAL_FOLD_TABLE[i].m_sqlType == C_MULTI_FIELD_INTERVAL_FOLD_TABLE[j].m_sqlType)
                << i;
        }
    }
}

// Every rule on values around its units' boundaries and at the field's
// limits, with leading precisions that pass and fail.
TEST_F(CIntervalToIntervalCvtTest, SingleFieldRulesMatchTheTranscription)
{
    // Several neighbours straddle the 32-bit limit after a fold into seconds: 49710 days are
    // 4294944000 seconds and fit, 49711 do not; likewise 1193046 and 1193047 hours, and 71582788
    // and 71582789 minutes. The last value shows that a single-field source may use the full 32
    // bits.
    const std::uint64_t values[] = {0, 1, 11, 12, 13, 23, 24, 48, 49, 59, 60, 61, 1439, 1440, 1441, 1500, 1501,
                                    49710, 49711, 71582788, 71582789, 1193046, 1193047, 999999999, 1000000000,
                                    1200000013, 4294967295ULL};
    for (const IntervalTest::SingleFieldFoldText& rule : IntervalTest::SINGLE_FIELD_FOLD_TEXT)
    {
        const IntervalFoldRule& source = RuleNamed(rule.m_source);
        const IntervalFoldRule& target = RuleNamed(rule.m_target);
        const std::vector<IntervalField> targetFields = FieldsOf(target);
        for (const std::uint64_t value : values)
        {
            const Variables variables{{LetterOf(source.m_leading), value}};
            // Target fields the rule does not assign are expected to be zero.
            std::vector<std::uint64_t> expected(targetFields.size(), 0);
            for (const std::string& assignment : SplitList(rule.m_fields, ','))
            {
                const std::size_t equals = assignment.find('=');
                // An assignment reads "name = expression"; the - 1 removes the single blank before
                // the equals sign. The name "value" stands for the only or leading field and keeps
                // index 0.
                const std::string name = assignment.substr(0, equals - 1);
                std::size_t index = 0;
                if ("value" != name)
                {
                    static const std::map<std::string, IntervalField> NAMES{
                        {"year", IF_YEAR}, {"month", IF_MONTH}, {"day", IF_DAY}, {"hour", IF_HOUR}, {"minute", IF_MINUTE}, {"second", IF_SECOND}};
                    // The position within the target is the distance from its leading field: for
                    // DAY TO SECOND, minute lands at index 2, after day and hour.
                    index = static_cast<std::size_t>(NAMES.at(name) - target.m_leading);
                }
                expected[index] = FoldExpression(assignment.substr(equals + 1), variables).Evaluate();
            }
            // The emptiness test comes first because evaluating an empty text would itself record
            // a failure. A remainder other than zero means that part of the source is lost.
            const bool dropped = '\0' != rule.m_remainder[0] && 0 != FoldExpression(rule.m_remainder, variables).Evaluate();
            for (const SQLULEN precision : {SQLULEN{0}, SQLULEN{1}, SQLULEN{2}, SQLULEN{9}})
            {
                for (const bool isNegative : {false, true})
                {
                    SCOPED_TRACE(std::string(rule.m_source) + " to " + rule.m_target + " value " + std::to_string(value) +
                                 " precision " + std::to_string(precision) + (isNegative ? " negative" : ""));
                    bool leadingFits = true;
                    const FoldRun want = Expect(expected, dropped, isNegative, precision, leadingFits);
                    ExpectRun(want, ConvertFold(source, target, variables, isNegative, precision), leadingFits);
                    // This checks the transcription rather than the converter: a rule without a
                    // remainder must keep the total. 1500 minutes into DAY TO MINUTE give 1, 1, 0,
                    // which is 90000 seconds on both sides.
                    if ("ok" == want.m_result && '\0' == rule.m_remainder[0])
                    {
                        EXPECT_EQ(Total(FieldsOf(source), {value}), Total(targetFields, expected)) << "nothing is lost";
                    }
                }
            }
        }
    }
}

// Every cell on valid structures: zeros, limits and seeded random values
// from one to nine leading digits, with a leading precision of 9.
TEST_F(CIntervalToIntervalCvtTest, MultiFieldMatrixMatchesTheTranscription)
{
    // Each run draws new samples; the trace prints the seed, so a failing run can be repeated by
    // setting it here.
    const unsigned int seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<Variables> samples{{{'d', 0}, {'h', 0}, {'m', 0}, {'s', 0}, {'f', 0}},
                                   {{'d', 1}, {'h', 1}, {'m', 1}, {'s', 1}, {'f', 1}},
                                   {{'d', 999999999}, {'h', 23}, {'m', 59}, {'s', 59}, {'f', 999999}},
                                   {{'d', 49710}, {'h', 23}, {'m', 59}, {'s', 59}, {'f', 0}},
                                   {{'d', 1441}, {'h', 0}, {'m', 1441}, {'s', 0}, {'f', 0}},
                                   {{'d', 2}, {'h', 49}, {'m', 0}, {'s', 0}, {'f', 0}}};
    for (int digits = 1; digits <= 9; ++digits)
    {
        for (int repeat = 0; repeat < 4; ++repeat)
        {
            std::uint64_t bound = 1;
            for (int i = 0; i < digits; ++i)
            {
                bound *= 10;
            }
            // Every other sample has zero hours, seconds and fraction, so that clean conversions
            // turn up among those that drop something. Its minutes may go far beyond 60, which
            // matters to sources led by minutes.
            const bool sparse = 0 == repeat % 2;
            samples.push_back({{'d', random() % bound},
                               {'h', sparse ? 0 : random() % 24},
                               {'m', random() % (sparse ? 1440 * bound : 60)},
                               {'s', sparse ? 0 : random() % 60},
                               {'f', sparse ? 0 : random() % 1000000}});
        }
    }
    // A row is a target and a column a source. A cell lists one expression per target field, split
    // by commas, and may add a semicolon and "drop" with the expressions that must be zero for
    // nothing to be lost.
    for (const IntervalTest::MultiFieldFoldText& row : IntervalTest::MULTI_FIELD_FOLD_TEXT)
    {
        const IntervalFoldRule& target = RuleNamed(row.m_target);
        for (int column = 0; column < 6; ++column)
        {
            const IntervalFoldRule& source = RuleNamed(IntervalTest::MULTI_FIELD_FOLD_SOURCES[column]);
            const std::vector<std::string> parts = SplitList(row.m_cells[column], ';');
            const std::vector<std::string> fieldTexts = SplitList(parts[0], ',');
            ASSERT_EQ(FieldsOf(target).size(), fieldTexts.size()) << row.m_cells[column];
            // Copied for each cell, because the limits below depend on the source. The sample with
            // 49 hours keeps 49 for a source led by hours and becomes 1 for one led by days.
            for (Variables variables : samples)
            {
                // The source's leading field holds any valid count; its other
                // fields stay within their bounds.
                variables['d'] %= 1000000000;
                variables['h'] %= (IF_HOUR == source.m_leading) ? 1000000000 : 24;
                variables['m'] %= (IF_MINUTE == source.m_leading) ? 1000000000 : 60;
                // Lets the cells write the fraction as F as well as f; the lookup is
                // case-sensitive.
                variables['F'] = variables['f'];
                std::vector<std::uint64_t> expected;
                for (const std::string& text : fieldTexts)
                {
                    expected.push_back(FoldExpression(text, variables).Evaluate());
                }
                bool dropped = false;
                if (2 == parts.size())
                {
                    EXPECT_EQ(0u, parts[1].rfind("drop ", 0)) << row.m_cells[column];
                    for (const std::string& text : SplitList(parts[1].substr(5), ','))
                    {
                        // One non-zero expression is enough to make the conversion report dropped
                        // values.
                        dropped = dropped || 0 != FoldExpression(text, variables).Evaluate();
                    }
                }
                for (const bool isNegative : {false, true})
                {
                    std::ostringstream trace;
                    trace << source.m_name << " to " << target.m_name << " d" << variables['d'] << " h" << variables['h']
                          << " m" << variables['m'] << " s" << variables['s'] << " f" << variables['f'] << (isNegative ? " negative" : "");
                    SCOPED_TRACE(trace.str());
                    bool leadingFits = true;
                    const FoldRun want = Expect(expected, dropped, isNegative, 9, leadingFits);
                    ExpectRun(want, ConvertFold(source, target, variables, isNegative, 9), leadingFits);
                    // As in the single-field test, this tests the transcription itself, and only
                    // for cells without a drop part.
                    if ("ok" == want.m_result && 1 == parts.size())
                    {
                        std::vector<IntervalField> sourceFields = FieldsOf(source);
                        std::vector<std::uint64_t> sourceValues;
                        for (const IntervalField field : sourceFields)
                        {
                            sourceValues.push_back(variables.at(LetterOf(field)));
                        }
                        EXPECT_EQ(Total(sourceFields, sourceValues), Total(FieldsOf(target), expected)) << "nothing is lost";
                        if (IF_SECOND == source.m_trailing && IF_SECOND == target.m_trailing)
                        {
                            // The totals leave the fraction out, so it needs its own comparison.
                            // It is the last field on both sides, and both precisions are 6 here,
                            // so the digits must match unchanged.
                            EXPECT_EQ(sourceValues.back(), expected.back()) << "the fraction is kept";
                        }
                    }
                }
            }
        }
    }
}

// One hand-written example. A fraction counts in units of its precision: 789 at a source precision
// of 3 becomes 789000 at a target precision of 6, and 7 at a precision of 1, where the lost digits
// give FractionalTrunc.
struct FoldCase
{
    const char* m_name;
    const char* m_source;
    const char* m_target;
    Variables m_fields;
    bool m_isNegative;
    SQLULEN m_leadingPrecision;
    short m_sourcePrecision;
    short m_targetPrecision;
    // The target's fields, or "" where a refused structure leaves nothing to read.
    const char* m_value;
    const char* m_result;
};

std::ostream& operator<<(std::ostream& out, const FoldCase& c)
{
    return out << c.m_name;
}

using CIntervalFoldCaseTest = IntervalTest::CIntervalFixtureT<FoldCase>;

// Runs the examples below. They show that a multi-field source is checked before it is folded:
// hour 24 below days, a leading count of ten digits, a fraction of a full second or more, and a
// seconds precision outside 0 to 9 are refused, even if the target has no seconds. A source
// without seconds ignores that precision.
TEST_P(CIntervalFoldCaseTest, FoldsChecksAndReports)
{
    const FoldCase& c = GetParam();
    Variables fields = c.m_fields;
    for (const char letter : {'d', 'h', 'm', 's', 'f'})
    {
        // emplace keeps fields that the example sets, so a row lists only the ones that matter to
        // it.
        fields.emplace(letter, 0);
    }
    const FoldRun run = ConvertFold(RuleNamed(c.m_source), RuleNamed(c.m_target), fields, c.m_isNegative, c.m_leadingPrecision,
                                    c.m_sourcePrecision, c.m_targetPrecision);
    EXPECT_EQ(c.m_result, run.m_result);
    // A structure refused before the fold leaves the target unwritten.
    const bool refused = '\0' == c.m_value[0] && std::string("IntervalFieldOverflow") == c.m_result;
    EXPECT_EQ(!refused, run.m_written);
    if ('\0' != c.m_value[0])
    {
        EXPECT_EQ(c.m_value, run.m_value);
    }
}

// name, source, target, fields, negative, leading precision, source and
// target seconds precisions, target fields, result
INSTANTIATE_TEST_SUITE_P(
    Examples,
    CIntervalFoldCaseTest,
    ::testing::Values(
        FoldCase{"FractionGainsDigits", "DAY TO SECOND", "DAY TO SECOND", {{'d', 3}, {'h', 4}, {'m', 5}, {'s', 6}, {'f', 789}}, false, 2, 3, 6, "+3,4,5,6,789000", "ok"},
        FoldCase{"FractionLosesNonZeroDigits", "DAY TO SECOND", "DAY TO SECOND", {{'d', 3}, {'h', 4}, {'m', 5}, {'s', 6}, {'f', 789}}, false, 2, 3, 1, "+3,4,5,6,7", "FractionalTrunc~1"},
        FoldCase{"NegativeFractionLosesDigits", "HOUR TO SECOND", "SECOND", {{'h', 1}, {'m', 0}, {'s', 1}, {'f', 789}}, true, 9, 3, 1, "-3601,7", "FractionalTrunc~0"},
        FoldCase{"FractionLosesOnlyZeros", "MINUTE TO SECOND", "MINUTE TO SECOND", {{'m', 7}, {'s', 8}, {'f', 789000}}, false, 2, 6, 3, "+7,8,789", "ok"},
        FoldCase{"ZeroFractionAtPrecisionZero", "MINUTE TO SECOND", "SECOND", {{'m', 1}}, false, 2, 6, 0, "+60,0", "ok"},
        FoldCase{"FractionDroppedAtPrecisionZero", "MINUTE TO SECOND", "SECOND", {{'m', 1}, {'f', 5}}, false, 2, 6, 0, "+60,0", "FractionalTrunc~1"},
        FoldCase{"DroppedFractionKeepsTheRest", "DAY TO SECOND", "DAY TO MINUTE", {{'d', 3}, {'h', 4}, {'m', 5}, {'f', 1}}, false, 2, 6, 6, "+3,4,5", "IntervalFieldOverflow"},
        FoldCase{"HoursSplitIntoDays", "HOUR TO MINUTE", "DAY TO MINUTE", {{'h', 49}, {'m', 5}}, false, 2, 6, 6, "+2,1,5", "ok"},
        FoldCase{"HoursSplitWithRemainder", "HOUR TO MINUTE", "DAY", {{'h', 49}, {'m', 5}}, false, 2, 6, 6, "+2", "IntervalFieldOverflow"},
        FoldCase{"MinutesSplitWithRemainder", "MINUTE TO SECOND", "DAY TO HOUR", {{'m', 1441}}, false, 2, 6, 6, "+1,0", "IntervalFieldOverflow"},
        FoldCase{"SumTooLongForPrecision", "DAY TO HOUR", "HOUR", {{'d', 5}, {'h', 3}}, false, 2, 6, 6, "+123", "IntervalFieldOverflow/0"},
        FoldCase{"NegativeSumTooLongForPrecision", "DAY TO HOUR", "HOUR", {{'d', 5}, {'h', 3}}, true, 2, 6, 6, "-123", "IntervalFieldOverflow/1"},
        FoldCase{"LongLeadingReplacesDropped", "DAY TO MINUTE", "HOUR", {{'d', 5}, {'h', 3}, {'m', 1}}, true, 2, 6, 6, "-123", "IntervalFieldOverflow/1"},
        FoldCase{"PrecisionZeroRefusesZero", "DAY TO HOUR", "DAY", {}, false, 0, 6, 6, "+0", "IntervalFieldOverflow/0"},
        FoldCase{"SumBeyond32Bits", "DAY TO HOUR", "SECOND", {{'d', 50000}}, false, 9, 6, 6, "", "IntervalFieldOverflow/0"},
        FoldCase{"NegativeSumBeyond32Bits", "DAY TO HOUR", "SECOND", {{'d', 50000}}, true, 9, 6, 6, "", "IntervalFieldOverflow/1"},
        FoldCase{"EverythingFoldsIntoSeconds", "DAY TO SECOND", "SECOND", {{'d', 1}, {'s', 1}, {'f', 5}}, false, 9, 6, 6, "+86401,5", "ok"},
        FoldCase{"SecondsCannotBeDroppedIntoDays", "DAY TO SECOND", "DAY", {{'d', 1}, {'s', 1}}, false, 9, 6, 6, "+1", "IntervalFieldOverflow"},
        FoldCase{"HourOf24", "DAY TO HOUR", "DAY TO HOUR", {{'d', 1}, {'h', 24}}, false, 9, 6, 6, "", "IntervalFieldOverflow"},
        FoldCase{"HourOf30IntoHours", "DAY TO HOUR", "HOUR", {{'d', 1}, {'h', 30}}, false, 9, 6, 6, "", "IntervalFieldOverflow"},
        FoldCase{"MinuteOf60", "HOUR TO MINUTE", "MINUTE", {{'h', 1}, {'m', 60}}, false, 9, 6, 6, "", "IntervalFieldOverflow"},
        FoldCase{"SecondOf60", "MINUTE TO SECOND", "SECOND", {{'m', 1}, {'s', 60}}, false, 9, 6, 6, "", "IntervalFieldOverflow"},
        FoldCase{"LeadingOfTenDigits", "HOUR TO MINUTE", "HOUR TO MINUTE", {{'h', 1000000000}}, false, 9, 6, 6, "", "IntervalFieldOverflow"},
        FoldCase{"FractionOfOneSecond", "DAY TO SECOND", "DAY TO SECOND", {{'f', 1234567}}, false, 2, 6, 6, "", "IntervalFieldOverflow"},
        FoldCase{"FractionOfTenDigits", "HOUR TO SECOND", "HOUR TO SECOND", {{'f', 1000000000}}, false, 2, 9, 9, "", "IntervalFieldOverflow"},
        FoldCase{"FractionHighest", "MINUTE TO SECOND", "SECOND", {{'f', 4294967295U}}, false, 2, 9, 9, "", "IntervalFieldOverflow"},
        FoldCase{"SourcePrecisionMinusOne", "DAY TO SECOND", "DAY TO SECOND", {{'d', 1}}, false, 2, -1, 6, "", "IntervalFieldOverflow"},
        FoldCase{"SourcePrecisionTen", "HOUR TO SECOND", "SECOND", {{'h', 1}}, false, 9, 10, 6, "", "IntervalFieldOverflow"},
        FoldCase{"SourcePrecisionHighest", "MINUTE TO SECOND", "MINUTE", {{'m', 1}}, false, 9, SHRT_MAX, 6, "", "IntervalFieldOverflow"},
        FoldCase{"SourcePrecisionLowestWithoutSecondsTarget", "DAY TO SECOND", "DAY", {{'d', 1}}, false, 9, SHRT_MIN, 6, "", "IntervalFieldOverflow"},
        FoldCase{"KindWithoutSecondsReadsNoPrecision", "DAY TO MINUTE", "MINUTE TO SECOND", {{'d', 1}, {'h', 2}, {'m', 3}}, false, 9, -1, 6, "+1563,0,0", "ok"}),
    [](const ::testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.m_name); });

// A null source is a success, returned as a null result, and makes the target null. The source
// kinds cover the single-field, month and multi-field converters.
TEST_F(CIntervalToIntervalCvtTest, NullSourceMakesNullIntervalAndTouchesNothingElse)
{
    for (const char* source : {"DAY", "MONTH", "DAY TO SECOND", "MINUTE TO SECOND"})
    {
        const IntervalFoldRule& kind = RuleNamed(source);
        // The target must belong to the source's family, since months do not fold into days or
        // seconds.
        const IntervalFoldRule& target = RuleNamed(IF_MONTH == kind.m_leading ? "YEAR TO MONTH" : "HOUR TO SECOND");
        CInterval structure(static_cast<short>(100 + kind.m_intervalCode));
        structure.Data().SetNull(true);
        SqlHolder holder(static_cast<short>(100 + target.m_intervalCode));
        // The byte pattern and the length 4242 are markers: finding them unchanged afterwards
        // shows that the converter wrote neither.
        std::memset(holder.Data().GetBuffer(), 0x33, ValueSize(target.m_sqlType));
        holder.Data().SetConvertedLength(4242);
        EXPECT_EQ(nullptr, Result(MakeFold(kind, target)->Convert(structure.Data(), holder.Data())));
        EXPECT_TRUE(holder.Data().IsNull());
        EXPECT_EQ(4242u, holder.Data().GetConvertedLength());
        EXPECT_EQ(0x33, static_cast<unsigned char*>(holder.Data().GetBuffer())[0]);
    }
}

// The structure carries misleading data on purpose: an interval_type of another kind, and a day
// and a second that HOUR TO MINUTE does not have. Only 2 hours and 5 minutes may count, giving
// 125; counting the 7 days as well would give 10205.
TEST_F(CIntervalToIntervalCvtTest, OnlyTheKindsFieldsAndSignOneCount)
{
    const IntervalFoldRule& hourToMinute = RuleNamed("HOUR TO MINUTE");
    const IntervalFoldRule& minute = RuleNamed("MINUTE");
    for (const SQLSMALLINT sign : {SQLSMALLINT{0}, SQLSMALLINT{2}, SQLSMALLINT{-1}, SQLSMALLINT{1}})
    {
        CInterval structure(SQL_C_INTERVAL_HOUR_TO_MINUTE);
        structure.Structure().interval_type = SQL_IS_YEAR;
        structure.Structure().interval_sign = sign;
        structure.Structure().intval.day_second.day = 7;
        structure.Structure().intval.day_second.hour = 2;
        structure.Structure().intval.day_second.minute = 5;
        structure.Structure().intval.day_second.second = 99;
        SqlHolder holder(SQL_INTERVAL_MINUTE);
        holder.Metadata().SetLengthOrIntervalPrecision(9);
        EXPECT_EQ(nullptr, Result(MakeFold(hourToMinute, minute)->Convert(structure.Data(), holder.Data())));
        // Only a sign of exactly 1, SQL_TRUE, makes the interval negative; 2 and -1 count as
        // positive.
        EXPECT_EQ(1 == sign ? "-125" : "+125", DescribeTarget(holder, TDW_SQL_INTERVAL_MINUTE));
    }
}

} // namespace
} // namespace Support
} // namespace Orvex
