/*
 * Checks input conversion of each supported C type against the table in TypeConversionInfo.
 * AllCTypes turns the table's code range into test parameters; the test then walks the SQL types,
 * with Sample filling a buffer for each pair and TextFor giving the text form. A refused pair has
 * to fail in Bind, while an allowed one has to bind and then convert or end in a state that
 * IsDataOutcome accepts. Faults are gathered in one string, so a single run lists the bad pairs of
 * a C type together.
 */
#include "ODBC/Parameters/ParameterFixture.h"
#include "Support/TypedDataWrapper/TDWType.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;
using Orvex::Support::TypeConversionInfo;

namespace
{
// Text a character value carries for each SQL type, in its literal form.
const char* TextFor(SQLSMALLINT sqlType)
{
    switch (sqlType)
    {
        case SQL_TYPE_DATE:
            return "2024-01-02";
        case SQL_TYPE_TIME:
            return "12:34:56";
        case SQL_TYPE_TIMESTAMP:
            return "2024-01-02 12:34:56";
        case SQL_GUID:
            return "12345678-1234-1234-1234-123456789abc";
        // Character data for a binary target is read as hex digits, so the text needs an even
        // number of them: these four stand for two bytes.
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return "ABCD";
        case SQL_INTERVAL_YEAR_TO_MONTH:
            return "1-2";
        case SQL_INTERVAL_DAY_TO_HOUR:
            return "1 02";
        case SQL_INTERVAL_DAY_TO_MINUTE:
            return "1 02:03";
        case SQL_INTERVAL_DAY_TO_SECOND:
            return "1 02:03:04";
        // Both kinds have two fields of the same shape, so one text serves them: one hour and two
        // minutes, or one minute and two seconds.
        case SQL_INTERVAL_HOUR_TO_MINUTE:
        case SQL_INTERVAL_MINUTE_TO_SECOND:
            return "01:02";
        case SQL_INTERVAL_HOUR_TO_SECOND:
            return "01:02:03";
        // A single digit is a valid literal for the numeric, bit and character types and for the
        // intervals with one field.
        default:
            return "1";
    }
}

// Works because the C interval codes and the SQL_IS_ values run in the same order without gaps:
// SQL_C_INTERVAL_MONTH is one past SQL_C_INTERVAL_YEAR, and so gives SQL_IS_MONTH. Valid only for
// interval C types, which Sample checks before calling.
SQLINTERVAL IntervalKind(SQLSMALLINT cType)
{
    return static_cast<SQLINTERVAL>(cType - SQL_C_INTERVAL_YEAR + SQL_IS_YEAR);
}

// Fills `buffer` with a plain value of `cType` meant for a parameter of
// `sqlType`; returns its length or indicator.
SQLLEN Sample(SQLSMALLINT cType, SQLSMALLINT sqlType, unsigned char* buffer)
{
    const char* text = TextFor(sqlType);
    switch (cType)
    {
        case SQL_C_CHAR:
            std::strcpy(reinterpret_cast<char*>(buffer), text);
            return SQL_NTS;
        case SQL_C_WCHAR:
        {
            SQLWCHAR* wide = reinterpret_cast<SQLWCHAR*>(buffer);
            std::size_t index = 0;
            // The samples are plain ASCII, so widening each character by a cast keeps its value.
            // The terminator after the loop is required because the returned SQL_NTS makes the
            // reader look for it.
            for (; '\0' != text[index]; ++index)
            {
                wide[index] = static_cast<SQLWCHAR>(text[index]);
            }
            wide[index] = 0;
            return SQL_NTS;
        }
        case SQL_C_BINARY:
        {
            // The bytes of the text for character targets, of a one for others.
            SQLINTEGER one = 1;
            std::memcpy(buffer, &one, sizeof(one));
            // Only the length depends on the target: "1" gives 4, enough for the integer, while
            // "2024-01-02" gives 10. The bytes after the integer are whatever the buffer held
            // before, which is zeros in the test.
            return (std::strlen(text) <= 4) ? 4 : static_cast<SQLLEN>(std::strlen(text));
        }
        case SQL_C_NUMERIC:
        {
            SQL_NUMERIC_STRUCT number{};
            // The value is held as a little-endian integer in val, with sign 1 for positive. The
            // scale stays zero from the initializer, so this is exactly 1.
            number.precision = 1;
            number.sign = 1;
            number.val[0] = 1;
            std::memcpy(buffer, &number, sizeof(number));
            return sizeof(number);
        }
        // The ODBC 2 and ODBC 3 codes share one structure, so each pair of labels shares a sample.
        // The time and timestamp cases below do the same.
        case SQL_C_DATE:
        case SQL_C_TYPE_DATE:
        {
            SQL_DATE_STRUCT date{2024, 1, 2};
            std::memcpy(buffer, &date, sizeof(date));
            return sizeof(date);
        }
        case SQL_C_TIME:
        case SQL_C_TYPE_TIME:
        {
            SQL_TIME_STRUCT time{12, 34, 56};
            std::memcpy(buffer, &time, sizeof(time));
            return sizeof(time);
        }
        case SQL_C_TIMESTAMP:
        case SQL_C_TYPE_TIMESTAMP:
        {
            SQL_TIMESTAMP_STRUCT timestamp{2024, 1, 2, 12, 34, 56, 0};
            std::memcpy(buffer, &timestamp, sizeof(timestamp));
            return sizeof(timestamp);
        }
        case SQL_C_GUID:
        {
            SQLGUID guid{0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
            std::memcpy(buffer, &guid, sizeof(guid));
            return sizeof(guid);
        }
        case SQL_C_FLOAT:
        {
            float value = 1.0f;
            std::memcpy(buffer, &value, sizeof(value));
            return sizeof(value);
        }
        case SQL_C_DOUBLE:
        {
            double value = 1.0;
            std::memcpy(buffer, &value, sizeof(value));
            return sizeof(value);
        }
        // The interval codes and the integer types are handled after the switch.
        default:
            break;
    }
    if ((cType >= SQL_C_INTERVAL_YEAR) && (cType <= SQL_C_INTERVAL_MINUTE_TO_SECOND))
    {
        SQL_INTERVAL_STRUCT interval{};
        interval.interval_type = IntervalKind(cType);
        // One in the leading field of every kind.
        interval.intval.day_second.day = 1;
        // intval is a union, so each branch first assigns a cleared structure to drop the day set
        // above, then sets its own leading field. An hour-to-minute interval thus becomes one hour
        // and zero minutes. The kinds that start with a day match no branch and keep the day.
        if ((SQL_IS_YEAR == interval.interval_type) || (SQL_IS_MONTH == interval.interval_type) ||
            (SQL_IS_YEAR_TO_MONTH == interval.interval_type))
        {
            interval.intval.year_month = SQL_YEAR_MONTH_STRUCT{};
            interval.intval.year_month.year = (SQL_IS_MONTH == interval.interval_type) ? 0 : 1;
            interval.intval.year_month.month = (SQL_IS_MONTH == interval.interval_type) ? 1 : 0;
        }
        else if ((SQL_IS_HOUR == interval.interval_type) || (SQL_IS_HOUR_TO_MINUTE == interval.interval_type) ||
                 (SQL_IS_HOUR_TO_SECOND == interval.interval_type))
        {
            interval.intval.day_second = SQL_DAY_SECOND_STRUCT{};
            interval.intval.day_second.hour = 1;
        }
        else if ((SQL_IS_MINUTE == interval.interval_type) || (SQL_IS_MINUTE_TO_SECOND == interval.interval_type))
        {
            interval.intval.day_second = SQL_DAY_SECOND_STRUCT{};
            interval.intval.day_second.minute = 1;
        }
        else if (SQL_IS_SECOND == interval.interval_type)
        {
            interval.intval.day_second = SQL_DAY_SECOND_STRUCT{};
            interval.intval.day_second.second = 1;
        }
        std::memcpy(buffer, &interval, sizeof(interval));
        return sizeof(interval);
    }
    // The integers and the bit: a one of the type's width, little-endian.
    buffer[0] = 1;
    // Integers have a fixed width, so no length is needed; zero simply avoids the negative codes
    // that mean null or data at execution. The remaining bytes of the buffer have to be zero
    // beforehand, or a wider integer would not read as one.
    return 0;
}

// A data problem of the value is the application's concern, and so is a
// multi-field interval sent as one number; anything else (an internal error,
// a missing converter) is a fault of the conversion path.
bool IsDataOutcome(const std::string& state, const std::string& key)
{
    // Only the first two characters, the class of the state, are compared: "22003" and "01004"
    // pass, "HY000" does not. 07006 passes only with the interval key, since with another key it
    // would mean that a pair allowed by the table was refused.
    return state.empty() || (0 == state.compare(0, 2, "22")) || (0 == state.compare(0, 2, "01")) ||
           (("07006" == state) && ("InvalidMultiFieldIntervalConversion" == key));
}

struct CTypeCase
{
    // Owned as a string because AllCTypes builds the name at run time.
    std::string name;
    SQLSMALLINT cType;
};

class InputConversions : public ParameterFixture, public ::testing::WithParamInterface<CTypeCase>
{
};

// Every SQL type the converter table pairs with the C type binds and
// converts; every other one is refused when bound.
TEST_P(InputConversions, FollowTheConverterTable)
{
    const SQLSMALLINT cType = GetParam().cType;
    const TypeConversionInfo& info = TypeConversionInfo::s_instance;
    std::ostringstream faults;
    int converted = 0;
    int allowed = 0;
    for (int sqlType = TypeConversionInfo::MAP_FIRST_CODE; sqlType <= TypeConversionInfo::MAP_LAST_CODE; ++sqlType)
    {
        // SQL_C_DEFAULT lies inside the code range but stands for "choose by the SQL type", so it
        // is no target of its own.
        if (!info.IsSupportedSQLType(static_cast<short>(sqlType)) || (SQL_C_DEFAULT == sqlType))
        {
            continue;
        }
        const bool isAllowed = info.CanConvertCToSql(cType, static_cast<short>(sqlType));
        // Declared inside the loop so that it is zeroed again for each pair: Sample writes only
        // the bytes it needs and relies on the rest being zero.
        alignas(16) unsigned char buffer[128] = {};
        SQLLEN lengthOrIndicator = Sample(cType, static_cast<SQLSMALLINT>(sqlType), buffer);
        const bool isInterval = (sqlType >= SQL_INTERVAL_YEAR) && (sqlType <= SQL_INTERVAL_MINUTE_TO_SECOND);
        // Intervals and exact numerics get small precisions. For the other types 64 leaves room
        // for the longest sample text, the 36 characters of the GUID.
        const SQLULEN columnSize = isInterval ? 9 : ((SQL_DECIMAL == sqlType) || (SQL_NUMERIC == sqlType)) ? 10 : 64;
        const SQLRETURN bound = Bind(
            1, SQL_PARAM_INPUT, cType, static_cast<SQLSMALLINT>(sqlType), columnSize, 0, buffer, sizeof(buffer), &lengthOrIndicator);
        // A refused pair has to fail in Bind itself, with 07006. No iterator is made for it, and
        // it does not count as allowed.
        if (!isAllowed)
        {
            if ((SQL_ERROR != bound) || ("07006" != State()))
            {
                faults << " sql " << sqlType << " bound though the table refuses it;";
            }
            continue;
        }
        ++allowed;
        if (SQL_SUCCESS != bound)
        {
            faults << " sql " << sqlType << " refused: " << State() << ";";
            continue;
        }
        std::unique_ptr<InputParamSetIter> input = MakeInput(1);
        const std::string state = StateOf([&] { ASSERT_TRUE(input->Next()); });
        if (!IsDataOutcome(state, m_errorKey.GetAsUTF8()))
        {
            faults << " sql " << sqlType << " gave " << state << " " << m_errorKey.GetAsUTF8() << ";";
        }
        // Only an empty state counts as converted. A pair ending in 22003, for instance, stays in
        // allowed and so lowers the ratio checked at the end.
        converted += state.empty() ? 1 : 0;
        // Refused by the interval rule, not by the sample.
        allowed -= ("07006" == state) ? 1 : 0;
    }
    EXPECT_EQ("", faults.str());
    // Without this the test would pass for a C type whose pairs were all refused.
    EXPECT_GT(allowed, 0);
    // The sample values suit their targets, so most pairs convert cleanly;
    // binary data is taken as the target's own representation, which one
    // sample cannot be for every target.
    if (SQL_C_BINARY != cType)
    {
        // Requires at least 70 percent in integer arithmetic: with 20 allowed pairs, 14 converted
        // give 140 against 140 and pass, 13 give 130 and fail.
        EXPECT_GE(converted * 10, allowed * 7) << converted << " of " << allowed;
    }
}

// Runs while googletest registers the parameterized tests, before any test body, so it uses the
// conversion table alone and no fixture.
std::vector<CTypeCase> AllCTypes()
{
    std::vector<CTypeCase> cases;
    const TypeConversionInfo& info = TypeConversionInfo::s_instance;
    for (int code = TypeConversionInfo::MAP_FIRST_CODE; code <= TypeConversionInfo::MAP_LAST_CODE; ++code)
    {
        if (info.IsSupportedCType(static_cast<short>(code)) && (SQL_C_DEFAULT != code))
        {
            // The map is an array whose first element belongs to MAP_FIRST_CODE, so the code is
            // shifted by that amount to get its index.
            std::string name = info.GetStringForTDWType(info.GetCTypeMap()[code - TypeConversionInfo::MAP_FIRST_CODE]).GetAsUTF8();
            for (char& character : name)
            {
                // googletest accepts only letters, digits and underscores in parameter names. The
                // cast is needed because std::isalnum is undefined for negative character values.
                character = std::isalnum(static_cast<unsigned char>(character)) ? character : '_';
            }
            // The code is appended because test names have to be unique and two codes may share a
            // type string. It is written without its minus sign, which the name could not hold.
            cases.push_back(CTypeCase{name + "_" + std::to_string(code < 0 ? -code : code), static_cast<SQLSMALLINT>(code)});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(
    InputConversion,
    InputConversions,
    ::testing::ValuesIn(AllCTypes()),
    [](const ::testing::TestParamInfo<CTypeCase>& info) { return info.param.name; });
}
