/*
 * Parses interval text and fits it to one of thirteen interval kinds, stored as an SQL value or as
 * the application's interval structure. The kind selects a row of the fold table at compile time,
 * and with it the value type and the rules. Text is narrowed to one byte per character, split into
 * fields, summed in units of the kind's trailing field and split again into the kind's own fields.
 * ConvertText then checks lost units, leading precision and validity before a value is stored. SQL
 * targets refuse lost whole units, while C targets get a warning.
 */
#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"

#include "Support/EncodingInfo.h"
#include "Support/IWStringConverter.h"
#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/IntervalConversionResults.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFoldTable.h"
#include "Support/TypedDataWrapper/Conversions/IntervalStructFields.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"
#include "Support/TypedDataWrapper/orvex_pow10.h"
#include "Support/orvex_wstring.h"

#include <climits>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Orvex {
namespace Support {

namespace {

constexpr const char* SOURCE_PATH = "TypedDataWrapper/Conversions/CharToIntervalCvt";

// Nine digits at most give 999,999,999, which fits an unsigned 32-bit field.
constexpr unsigned int MAX_LEADING_DIGITS = 9;
constexpr unsigned int MAX_TRAILING_DIGITS = 2;
constexpr unsigned int MAX_FRACTION_DIGITS = 9;
constexpr short MAX_SECONDS_PRECISION = 9;
// Twelve months would be a further year, so a month field after a year ends at 11.
constexpr unsigned int MAX_MONTH = 11;

// The TDW value of each row of the fold table, in the table's order.
using IntervalValueTypes = std::tuple<
    TDWSingleFieldInterval,  // YEAR
    TDWSingleFieldInterval,  // MONTH
    TDWYearMonthInterval,    // YEAR TO MONTH
    TDWSingleFieldInterval,  // DAY
    TDWSingleFieldInterval,  // HOUR
    TDWSingleFieldInterval,  // MINUTE
    TDWSecondInterval,       // SECOND
    TDWDayHourInterval,      // DAY TO HOUR
    TDWDayMinuteInterval,    // DAY TO MINUTE
    TDWDaySecondInterval,    // DAY TO SECOND
    TDWHourMinuteInterval,   // HOUR TO MINUTE
    TDWHourSecondInterval,   // HOUR TO SECOND
    TDWMinuteSecondInterval  // MINUTE TO SECOND
    >;

// Checks the count only. A row and its value type share an index, so both lists must be changed at
// the same place.
static_assert(std::tuple_size<IntervalValueTypes>::value == INTERVAL_FOLD_TABLE_SIZE, "one value type per kind");

// One unit of each whole field: in months for the year-month fields, in
// seconds for the day-time fields.
constexpr std::uint64_t UNIT_SIZE[] = {12, 1, 86400, 3600, 60, 1};

bool IsDigit(char c)
{
    // A plain range test works for negative char values too and does not depend on the locale.
    return ('0' <= c) && (c <= '9');
}

// Reads at most `limit` digits; the value never exceeds 999,999,999.
void ReadDigits(const char*& cursor, const char* end, unsigned int limit, unsigned int& value)
{
    value = 0;
    for (unsigned int count = 0; (cursor < end) && (count < limit) && IsDigit(*cursor); ++count, ++cursor)
    {
        value = value * 10 + static_cast<unsigned int>(*cursor - '0');
    }
}

// Takes a leading '-' and drops trailing blanks.
void TakeSignAndTrim(const char*& cursor, const char*& end, bool& isNegative)
{
    // Only '-' is taken. A leading '+' or blank stays in the text and is refused later, because a
    // field has to start with a digit.
    isNegative = (cursor < end) && ('-' == *cursor);
    if (isNegative)
    {
        ++cursor;
    }
    while ((cursor < end) && (' ' == end[-1]))
    {
        --end;
    }
}

// The form follows from the character that ends the first digit run; false
// when that character starts no form.
bool DetectForm(const char* cursor, const char* end, DaySecondTextForm& form)
{
    // Examples: "5" and "5 12:30" start with days, "12:30:15" with hours, "12:30.5" with minutes
    // and "5.25" with seconds.
    while ((cursor < end) && IsDigit(*cursor))
    {
        ++cursor;
    }
    if ((cursor == end) || (' ' == *cursor))
    {
        form = DSTF_DAY;
    }
    else if ('.' == *cursor)
    {
        form = DSTF_SECOND;
    }
    else if (':' == *cursor)
    {
        // One colon does not tell hours from minutes, so the character after the second digit run
        // decides: a '.' can only follow seconds, which makes the first number minutes.
        const char* next = cursor + 1;
        while ((next < end) && IsDigit(*next))
        {
            ++next;
        }
        form = ((next < end) && ('.' == *next)) ? DSTF_MINUTE : DSTF_HOUR;
    }
    else
    {
        return false;
    }
    return true;
}

// A number that is the only field of its text and stands in front of a bare
// separator ("5:", "5.") has no unit the text would tell.
ConversionResult* EndOfDaySecondText(const DaySecondValueStruct& value)
{
    // "5:" and "5." stop here with one field read, whereas "5:30:" has two fields and passes. A
    // bare "5" has the day form and passes as well; its unit comes from the target kind.
    if ((1 == value.fieldCount) && (DSTF_DAY != value.form))
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    return nullptr;
}

// The parsed text as the fields of one kind: leading first, the fraction
// after the trailing field.
struct FoldedInterval
{
    // Five slots suffice for the longest kind, DAY TO SECOND: day, hour, minute, second and
    // fraction.
    std::uint64_t m_fields[5];
    bool m_isNegative;

    // Units finer than the trailing field were dropped.
    bool m_wholeUnitsCut;

    // Fraction digits beyond the seconds precision were dropped.
    bool m_fractionCut;
};

// Adds each field, counted in its unit, to the total in trailing units, one
// field at a time, and splits the total into the kind's fields.
void FoldFields(
    const IntervalFoldRule& rule,
    const std::uint64_t* values,
    const std::uint64_t* units,
    unsigned int count,
    FoldedInterval& folded)
{
    // "1 12:30" into DAY TO HOUR has a trailing unit of 3600 seconds. The fields add 24, 12 and 0
    // hours, and the 1800 seconds left over set m_wholeUnitsCut. The total of 36 splits into 36 /
    // 24 = 1 day and 36 % 24 = 12 hours.
    const std::uint64_t trailingUnit = UNIT_SIZE[rule.m_trailing];
    std::uint64_t total = 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        // Nine digits of days times 86,400 stay below 10 to the power of 14, so the 64-bit product
        // cannot overflow.
        const std::uint64_t amount = values[i] * units[i];
        // Remainders are dropped field by field and not pooled: "0:59:99" into HOUR gives 0,
        // although its fields make 3,639 seconds together.
        total += amount / trailingUnit;
        folded.m_wholeUnitsCut = folded.m_wholeUnitsCut || (0 != amount % trailingUnit);
    }
    // The leading field takes the whole quotient without an upper limit, so 100 hours stay 100 in
    // HOUR TO MINUTE; the precision check in ConvertText limits it.
    folded.m_fields[0] = total / (UNIT_SIZE[rule.m_leading] / trailingUnit);
    for (unsigned int field = rule.m_leading + 1; field <= rule.m_trailing; ++field)
    {
        folded.m_fields[field - rule.m_leading] =
            (total % (UNIT_SIZE[field - 1] / trailingUnit)) / (UNIT_SIZE[field] / trailingUnit);
    }
}

ConversionResult* FoldYearMonthText(
    const IntervalFoldRule& rule, const char* text, unsigned int length, FoldedInterval& folded)
{
    YearMonthValueStruct parsed = {0, 0, true, false};
    if (ConversionResult* failure = CharToYearMonthInterval(text, length, parsed))
    {
        return failure;
    }
    const std::uint64_t values[] = {parsed.leading, parsed.month};
    std::uint64_t units[] = {UNIT_SIZE[IF_YEAR], UNIT_SIZE[IF_MONTH]};
    if (parsed.isSingleField)
    {
        // A lone number counts in the kind's leading unit: "5" is five years for YEAR and five
        // months for MONTH.
        units[0] = UNIT_SIZE[rule.m_leading];
    }
    folded.m_isNegative = parsed.isNegative;
    FoldFields(rule, values, units, 2, folded);
    // Where the rule asks for it, a written month counts as cut even when it is zero, as in "5-0".
    folded.m_wholeUnitsCut = folded.m_wholeUnitsCut || (rule.m_finerFieldAlwaysCut && !parsed.isSingleField);
    return nullptr;
}

ConversionResult* FoldDaySecondText(
    const IntervalFoldRule& rule, const char* text, unsigned int length, short secondsPrecision, FoldedInterval& folded)
{
    // For kinds without seconds the precision is passed as 0, so an unrelated precision in the
    // metadata cannot make the parse fail.
    const bool hasSeconds = (IF_SECOND == rule.m_trailing);
    DaySecondValueStruct parsed = {};
    if (ConversionResult* failure = CharToDaySecondInterval(text, length, parsed, hasSeconds ? secondsPrecision : 0))
    {
        return failure;
    }
    const std::uint64_t values[] = {parsed.day, parsed.hour, parsed.minute, parsed.second};
    std::uint64_t units[] = {UNIT_SIZE[IF_DAY], UNIT_SIZE[IF_HOUR], UNIT_SIZE[IF_MINUTE], UNIT_SIZE[IF_SECOND]};
    // The form the text was written in decides the units, never which of
    // its fields happen to be zero.
    if ((DSTF_DAY == parsed.form) && (1 == parsed.fieldCount))
    {
        // The field count separates a bare "5", which takes the kind's leading unit, from "5 12",
        // where the 5 is days.
        units[0] = UNIT_SIZE[rule.m_leading];
    }
    else if (rule.m_hourMinuteTextIsMinuteSecond && (DSTF_HOUR == parsed.form) && (2 == parsed.fieldCount))
    {
        // For such a kind "12:30" means 12 minutes 30 seconds, though the parser filed it under
        // hour and minute. "12:30:00" has three fields and keeps its hours.
        units[1] = UNIT_SIZE[IF_MINUTE];
        units[2] = UNIT_SIZE[IF_SECOND];
    }
    folded.m_isNegative = parsed.isNegative;
    FoldFields(rule, values, units, 4, folded);
    if (!hasSeconds)
    {
        // A kind without seconds has no slot for a fraction, so a nonzero one counts as lost whole
        // units.
        folded.m_wholeUnitsCut = folded.m_wholeUnitsCut || (0 != parsed.fraction);
        return nullptr;
    }
    // Shorter fractions were already scaled up by the parser, so only longer ones need work: at
    // precision 3, "123456" becomes 123456 / 1000 = 123.
    std::uint32_t fraction = parsed.fraction;
    if ((0 != fraction) && (secondsPrecision < parsed.fractionDigits))
    {
        // Cut, never rounded; reported even when the digits cut are zeros.
        fraction /= static_cast<std::uint32_t>(
            orvex_pow10(static_cast<unsigned int>(parsed.fractionDigits - secondsPrecision)));
        folded.m_fractionCut = true;
    }
    // The slot right after the seconds; for DAY TO SECOND that is 3 + 1 = 4, the last one.
    folded.m_fields[IF_SECOND - rule.m_leading + 1] = fraction;
    return nullptr;
}

// The checks and the value of one kind; `value` is set only when the result
// is null or a warning.
template <std::size_t ROW>
ConversionResult* ConvertText(
    const char* text,
    unsigned int length,
    SQLULEN leadingPrecision,
    short secondsPrecision,
    bool isCTarget,
    std::tuple_element_t<ROW, IntervalValueTypes>& value)
{
    using Value = std::tuple_element_t<ROW, IntervalValueTypes>;
    using Ops = TDWIntervalOps<Value>;
    constexpr const IntervalFoldRule& rule = INTERVAL_FOLD_TABLE[ROW];
    static_assert(Ops::ALL == rule.m_trailing - rule.m_leading + 1 + ((IF_SECOND == rule.m_trailing) ? 1 : 0),
        "the value type holds the kind's fields");

    FoldedInterval folded = {};
    // Year-month kinds end in year or month, and these come before the day-time fields in the
    // field order.
    ConversionResult* failure = (IF_MONTH >= rule.m_trailing) ?
        FoldYearMonthText(rule, text, length, folded) :
        FoldDaySecondText(rule, text, length, secondsPrecision, folded);
    if (nullptr != failure)
    {
        return failure;
    }
    // "1 12:30" into DAY TO HOUR fails here for an SQL target; a C target goes on with 1 day 12
    // hours and gets the truncation warning at the end.
    if (folded.m_wholeUnitsCut && !isCTarget)
    {
        return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED);
    }
    // The leading total is 64-bit, so a fold never wraps into a short value.
    if (leadingPrecision < NumberConverter::GetNumberOfDigits<unsigned long long>(folded.m_fields[0]))
    {
        // The digits are counted after folding, not in the text: "5 00" into HOUR is 120 hours and
        // overflows a leading precision of 2.
        return IntervalConversionResults::FieldOverflow(folded.m_isNegative);
    }
    Value candidate;
    if (UINT32_MAX < folded.m_fields[0])
    {
        // A large leading precision can let through a total beyond 32 bits. The value is marked
        // invalid, because the cast below would keep only its low bits.
        candidate.SetToInvalidValue();
    }
    else
    {
        for (unsigned int i = 0; i < Ops::ALL; ++i)
        {
            Ops::SetField(candidate, i, static_cast<unsigned int>(folded.m_fields[i]));
        }
    }
    Ops::Sign(candidate) = folded.m_isNegative;
    if (!candidate.IsValid())
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    // Assigned after the last check, so a refused text leaves the caller's value alone.
    value = candidate;
    return (folded.m_wholeUnitsCut || folded.m_fractionCut) ? IntervalConversionResults::FractionCut(folded.m_isNegative)
                                                            : nullptr;
}

constexpr std::size_t RowOf(TDWType kind)
{
    // A kind that is not in the table yields the table size, which is no valid tuple index, so the
    // mistake shows up when compiling.
    for (std::size_t row = 0; row < INTERVAL_FOLD_TABLE_SIZE; ++row)
    {
        if ((INTERVAL_FOLD_TABLE[row].m_cType == kind) || (INTERVAL_FOLD_TABLE[row].m_sqlType == kind))
        {
            return row;
        }
    }
    return INTERVAL_FOLD_TABLE_SIZE;
}

EncodingType WideTextEncoding(SqlData& source)
{
    // An SQL value carries its encoding in its metadata; application text, in the overload below,
    // uses the driver manager's encoding.
    return source.GetMetadata()->GetEncoding();
}

EncodingType WideTextEncoding(SqlCData&)
{
    return orvex_wstring::s_driverManagerEncoding;
}

// Hands the source text to `parse` as one byte per character; wide text is
// narrowed into a buffer of its own first.
template <typename T, typename Holder, typename Parse>
ConversionResult* WithNarrowText(Holder& source, Parse&& parse)
{
    const char* bytes = reinterpret_cast<const char*>(ValueBytes(source));
    const SQLULEN length = ValueLength(source);
    // The string converter takes int lengths, so longer text is refused before the casts.
    if (static_cast<SQLULEN>(INT_MAX) < length)
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    if constexpr (std::is_same<T, char*>::value)
    {
        return parse(bytes, static_cast<unsigned int>(length));
    }
    else
    {
        static_assert(std::is_same<T, wchar_t*>::value, "narrow or wide text");
        const EncodingType encoding = WideTextEncoding(source);
        // Ten bytes of a two-byte encoding make 5 characters. The buffer gets one byte more than
        // that, but parse is told only the 5. Text that cannot be converted to ASCII is refused.
        const unsigned int count = static_cast<unsigned int>(length / EncodingInfo::GetNumBytesInCodeUnit(encoding));
        std::vector<char> narrow(count + 1);
        if (!orvex_wstring::GetStringConverter()->ConvertToASCIIString(
                bytes, static_cast<int>(length), encoding, narrow.data(), static_cast<int>(narrow.size())))
        {
            return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
        }
        return parse(narrow.data(), count);
    }
}

template <typename T, TDWType K, typename Holder>
ConversionResult* ConvertToSql(Holder& source, SqlData& target)
{
    constexpr std::size_t ROW = RowOf(K);
    using Value = std::tuple_element_t<ROW, IntervalValueTypes>;
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(sizeof(Value));
    const SqlTypeMetadata& metadata = *target.GetMetadata();
    // The value is written directly into the target's buffer; ConvertText touches it only when it
    // succeeds.
    return WithNarrowText<T>(source, [&](const char* text, unsigned int length) {
        return ConvertText<ROW>(text, length, metadata.GetLengthOrIntervalPrecision(), metadata.GetPrecision(), false,
            *static_cast<Value*>(target.GetBuffer()));
    });
}

template <typename T, TDWType K>
ConversionResult* ConvertToC(SqlData& source, SqlCData& target)
{
    constexpr std::size_t ROW = RowOf(K);
    constexpr const IntervalFoldRule& rule = INTERVAL_FOLD_TABLE[ROW];
    using Value = std::tuple_element_t<ROW, IntervalValueTypes>;
    using Ops = TDWIntervalOps<Value>;
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(sizeof(SQL_INTERVAL_STRUCT));
    const SqlCTypeMetadata& metadata = target.GetMetadata();
    return WithNarrowText<T>(source, [&](const char* text, unsigned int length) {
        Value value;
        ConversionResult* result = ConvertText<ROW>(
            text, length, metadata.GetLengthOrIntervalPrecision(), metadata.GetPrecision(), true, value);
        // Truncation is the one non-null result that comes with a value, so it goes on to fill the
        // structure and is returned at the end. Other results leave the structure unwritten.
        if ((nullptr != result) && (TCR_FRACTIONAL_TRUNCATION != result->GetCode()))
        {
            return result;
        }
        // The structure is loaded, changed and stored back as a whole; the code here sets only the
        // type, the sign and the fields of this kind.
        SQL_INTERVAL_STRUCT structure = IntervalStructFields::Load(target);
        structure.interval_type = rule.m_intervalCode;
        structure.interval_sign = Ops::Sign(value) ? SQL_TRUE : SQL_FALSE;
        // The fraction follows the second, so the kind's fields are a run.
        for (unsigned int i = 0; i < Ops::ALL; ++i)
        {
            IntervalStructFields::Field(structure, static_cast<IntervalField>(rule.m_leading + i)) = Ops::Field(value, i);
        }
        IntervalStructFields::Store(target, structure);
        return result;
    });
}

constexpr bool IsCKind(TDWType kind)
{
    // Relies on the C types being numbered below the SQL types in TDWType.
    return kind < TDW_FIRST_SQL_TYPE;
}

// Both SQL-target overloads; a class with a C target serves neither.
template <typename T, TDWType K, typename Holder>
ConversionResult* ConvertToSqlKind(Holder& source, SqlData& target)
{
    if constexpr (IsCKind(K))
    {
        // The class still has to implement every overload of its interfaces, so the direction that
        // does not match its kind throws when called.
        ORVEX_THROW_UNSUPPORTED_CONVERT(SOURCE_PATH);
    }
    else
    {
        return ConvertToSql<T, K>(source, target);
    }
}

} // namespace

ConversionResult* ParseIntervalField(
    const char*& cursor, const char* end, bool isLeadingField, bool isNegative, unsigned int& value)
{
    if ((cursor >= end) || !IsDigit(*cursor))
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    // The cursor is left on the first character not read. A digit there means too many: a tenth
    // leading digit is an overflow even if the number starts with zeros, while a third digit in a
    // later field, as in "12:345", is invalid text.
    ReadDigits(cursor, end, isLeadingField ? MAX_LEADING_DIGITS : MAX_TRAILING_DIGITS, value);
    if ((cursor < end) && IsDigit(*cursor))
    {
        return isLeadingField ? IntervalConversionResults::FieldOverflow(isNegative)
                              : ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    return nullptr;
}

ConversionResult* ParseFractionalSeconds(const char* cursor, const char* end, unsigned int& fraction)
{
    if ((cursor >= end) || !IsDigit(*cursor))
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    ReadDigits(cursor, end, MAX_FRACTION_DIGITS, fraction);
    if (cursor == end)
    {
        return nullptr;
    }
    // More than nine digits overflow, but the rest is scanned first so that a stray character is
    // reported as invalid text instead.
    for (; cursor < end; ++cursor)
    {
        if (!IsDigit(*cursor))
        {
            return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
        }
    }
    return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED);
}

ConversionResult* CharToDaySecondInterval(
    const char* text, unsigned int length, DaySecondValueStruct& value, short fractionPrecision)
{
    // Refused before the fraction is scaled: beyond 9 digits the 32-bit
    // product would overflow.
    if ((fractionPrecision < 0) || (MAX_SECONDS_PRECISION < fractionPrecision))
    {
        return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED);
    }
    // The caller passes a zeroed structure: fieldCount is only incremented, and fields absent from
    // the text are not assigned.
    const char* cursor = text;
    const char* end = text + length;
    TakeSignAndTrim(cursor, end, value.isNegative);
    if (cursor == end)
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    if (!DetectForm(cursor, end, value.form))
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }

    // Both arrays are indexed by the form value, so their order must follow the order of the form
    // constants.
    static constexpr char SEPARATOR_AFTER[] = {' ', ':', ':', '.'};
    std::uint32_t* const slots[] = {&value.day, &value.hour, &value.minute, &value.second};
    // Parsing starts at the form's field and moves to finer ones. "12:30.5" starts at minutes,
    // stores 12 and 30, and leaves the loop with the cursor on the 5. The loop ends normally only
    // if text follows the '.' after the seconds.
    for (unsigned int field = value.form; field <= DSTF_SECOND; ++field)
    {
        ++value.fieldCount;
        if (ConversionResult* failure =
                ParseIntervalField(cursor, end, field == value.form, value.isNegative, *slots[field]))
        {
            return failure;
        }
        if (cursor == end)
        {
            // Text may stop after any field, so "5 12" is complete; the finer fields stay zero.
            return EndOfDaySecondText(value);
        }
        if (SEPARATOR_AFTER[field] != *cursor)
        {
            return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
        }
        ++cursor;
        if (cursor == end)
        {
            return EndOfDaySecondText(value);
        }
    }

    ++value.fieldCount;
    if (ConversionResult* failure = ParseFractionalSeconds(cursor, end, value.fraction))
    {
        return failure;
    }
    // The digits are counted in the text, because the number loses leading zeros: "05" is the
    // value 5 with 2 digits.
    value.fractionDigits = static_cast<std::uint8_t>(end - cursor);
    if (value.fractionDigits < fractionPrecision)
    {
        // Brings the fraction to the target's precision: at precision 3, "5" becomes 5 * 100 = 500
        // and "05" becomes 5 * 10 = 50.
        value.fraction *= static_cast<std::uint32_t>(
            orvex_pow10(static_cast<unsigned int>(fractionPrecision - value.fractionDigits)));
    }
    return nullptr;
}

ConversionResult* CharToYearMonthInterval(const char* text, unsigned int length, YearMonthValueStruct& value)
{
    const char* cursor = text;
    const char* end = text + length;
    TakeSignAndTrim(cursor, end, value.isNegative);
    // The sign is gone by now, so in "-5-3" the next '-' is the separator. Empty text fails here
    // for want of a digit.
    if (ConversionResult* failure = ParseIntervalField(cursor, end, true, value.isNegative, value.leading))
    {
        return failure;
    }
    if (cursor == end)
    {
        // The unit of a lone number is left open; FoldYearMonthText takes it from the kind.
        value.isSingleField = true;
        value.month = 0;
        return nullptr;
    }
    if ('-' != *cursor)
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    value.isSingleField = false;
    ++cursor;
    if (ConversionResult* failure = ParseIntervalField(cursor, end, false, value.isNegative, value.month))
    {
        return failure;
    }
    // Text left after the month, as in "5-3x", is refused like a month above 11.
    if ((cursor != end) || (MAX_MONTH < value.month))
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    return nullptr;
}

template <typename T, TDWType K>
ConversionResult* CharToIntervalCvt<T, K>::Convert(SqlData& source, SqlCData& target)
{
    // Chosen at compile time, so ConvertToC is instantiated only for C kinds.
    if constexpr (IsCKind(K))
    {
        return ConvertToC<T, K>(source, target);
    }
    else
    {
        ORVEX_THROW_UNSUPPORTED_CONVERT(SOURCE_PATH);
    }
}

template <typename T, TDWType K>
ConversionResult* CharToIntervalCvt<T, K>::Convert(SqlCData& source, SqlData& target)
{
    return ConvertToSqlKind<T, K>(source, target);
}

template <typename T, TDWType K>
ConversionResult* CharToIntervalCvt<T, K>::Convert(SqlData& source, SqlData& target)
{
    return ConvertToSqlKind<T, K>(source, target);
}

// Every kind, as a C target and as an SQL target, for narrow and wide text.
#define ORVEX_CHAR_TO_INTERVAL_KIND(ROW)                                                  \
    template class CharToIntervalCvt<char*, INTERVAL_FOLD_TABLE[ROW].m_cType>;            \
    template class CharToIntervalCvt<char*, INTERVAL_FOLD_TABLE[ROW].m_sqlType>;          \
    template class CharToIntervalCvt<wchar_t*, INTERVAL_FOLD_TABLE[ROW].m_cType>;         \
    template class CharToIntervalCvt<wchar_t*, INTERVAL_FOLD_TABLE[ROW].m_sqlType>;

// Each row yields four classes, a C and an SQL kind for both text widths. The argument is the
// row's index in the fold table, so a new row needs a line here.
ORVEX_CHAR_TO_INTERVAL_KIND(0)
ORVEX_CHAR_TO_INTERVAL_KIND(1)
ORVEX_CHAR_TO_INTERVAL_KIND(2)
ORVEX_CHAR_TO_INTERVAL_KIND(3)
ORVEX_CHAR_TO_INTERVAL_KIND(4)
ORVEX_CHAR_TO_INTERVAL_KIND(5)
ORVEX_CHAR_TO_INTERVAL_KIND(6)
ORVEX_CHAR_TO_INTERVAL_KIND(7)
ORVEX_CHAR_TO_INTERVAL_KIND(8)
ORVEX_CHAR_TO_INTERVAL_KIND(9)
ORVEX_CHAR_TO_INTERVAL_KIND(10)
ORVEX_CHAR_TO_INTERVAL_KIND(11)
ORVEX_CHAR_TO_INTERVAL_KIND(12)

static_assert(13 == INTERVAL_FOLD_TABLE_SIZE, "every kind is instantiated");

} // namespace Support
} // namespace Orvex
