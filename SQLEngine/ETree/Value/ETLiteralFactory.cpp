/*
 * Builds the node for a literal of the statement from its text and its type metadata. The metadata
 * decides the C++ value type, and the node receives the text to read into that type. Character
 * types are settled first and share one variable-length node; the other supported types go through
 * a switch on the SQL type code to a fixed-size node. Two helpers cover the families that need
 * more than the code: integers need the sign flag, intervals their two precisions.
 */
#include "SQLEngine/ETree/Value/ETLiteralFactory.h"

#include "SQLEngine/ETree/Value/ETFixedLiteral.h"
#include "SQLEngine/ETree/Value/ETVariableLiteral.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include <sql.h>
#include <sqlext.h>

namespace Orvex {
namespace SQLEngine {

namespace {
// Signed and Unsigned are the two value types of one SQL integer width. The choice decides which
// texts fit: 40000 is within unsigned short but beyond the 32767 of short.
template <typename Signed, typename Unsigned>
ETLiteral* Integer(const Support::orvex_wstring& text, bool isUnsigned)
{
    if (isUnsigned)
    {
        return new ETFixedLiteral<Unsigned>(text);
    }
    return new ETFixedLiteral<Signed>(text);
}

// Only the two precisions are taken from the metadata, the leading field's first and then the
// fractional seconds'. The order matters, since both arrive at the node as plain unsigned int.
template <typename T>
ETLiteral* Interval(const Support::orvex_wstring& text, const Support::SqlTypeMetadata& metadata)
{
    // The fractional precision is passed to every kind; those without seconds ignore it.
    return new ETFixedLiteral<T>(text, static_cast<unsigned int>(metadata.GetLengthOrIntervalPrecision()),
        static_cast<unsigned int>(metadata.GetPrecision()));
}
} // namespace

// The metadata is dereferenced at once, so it must not be null.
ETLiteral* ETLiteralFactory::MakeNewLiteral(const Support::orvex_wstring& text, Support::SqlTypeMetadata* metadata)
{
    // The character flags come before the type code.
    if (metadata->IsCharacterType() || metadata->IsWideType())
    {
        return new ETVariableLiteral(text);
    }
    // The SQL type code is the same for signed and unsigned integers, so the sign has to be read
    // separately. Only the four integer cases use it.
    const bool isUnsigned = metadata->IsUnsigned();
    switch (metadata->GetSqlType())
    {
        // Precision and scale of the metadata are not handed on; the node gets the text alone.
        case SQL_NUMERIC:
        case SQL_DECIMAL:
            return new ETFixedLiteral<Support::TDWExactNumericType>(text);
        case SQL_INTEGER:
            return Integer<int, unsigned int>(text, isUnsigned);
        case SQL_SMALLINT:
            return Integer<short, unsigned short>(text, isUnsigned);
        case SQL_TINYINT:
            return Integer<char, unsigned char>(text, isUnsigned);
        case SQL_BIGINT:
            return Integer<long long, unsigned long long>(text, isUnsigned);
        case SQL_REAL:
            return new ETFixedLiteral<float>(text);
        // In ODBC, SQL_FLOAT is a double-precision type, so it belongs with SQL_DOUBLE and not
        // with SQL_REAL.
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return new ETFixedLiteral<double>(text);
        // ODBC 2 and ODBC 3 use different codes for date, time and timestamp; both must lead to
        // the same value type.
        case SQL_DATE:
        case SQL_TYPE_DATE:
            return new ETFixedLiteral<Support::TDWDate>(text);
        case SQL_TIME:
        case SQL_TYPE_TIME:
            return new ETFixedLiteral<Support::TDWTime>(text);
        case SQL_TIMESTAMP:
        case SQL_TYPE_TIMESTAMP:
            return new ETFixedLiteral<Support::TDWTimestamp>(text);
        // These five share one value type, and the node is not told which field it holds. SECOND
        // has its own type because it carries a fraction.
        case SQL_INTERVAL_YEAR:
        case SQL_INTERVAL_MONTH:
        case SQL_INTERVAL_DAY:
        case SQL_INTERVAL_HOUR:
        case SQL_INTERVAL_MINUTE:
            return Interval<Support::TDWSingleFieldInterval>(text, *metadata);
        case SQL_INTERVAL_SECOND:
            return Interval<Support::TDWSecondInterval>(text, *metadata);
        case SQL_INTERVAL_YEAR_TO_MONTH:
            return Interval<Support::TDWYearMonthInterval>(text, *metadata);
        case SQL_INTERVAL_DAY_TO_HOUR:
            return Interval<Support::TDWDayHourInterval>(text, *metadata);
        case SQL_INTERVAL_DAY_TO_MINUTE:
            return Interval<Support::TDWDayMinuteInterval>(text, *metadata);
        case SQL_INTERVAL_DAY_TO_SECOND:
            return Interval<Support::TDWDaySecondInterval>(text, *metadata);
        case SQL_INTERVAL_HOUR_TO_MINUTE:
            return Interval<Support::TDWHourMinuteInterval>(text, *metadata);
        case SQL_INTERVAL_HOUR_TO_SECOND:
            return Interval<Support::TDWHourSecondInterval>(text, *metadata);
        case SQL_INTERVAL_MINUTE_TO_SECOND:
            return Interval<Support::TDWMinuteSecondInterval>(text, *metadata);
        case SQL_GUID:
            return new ETFixedLiteral<Support::TDWGuid>(text);
        default:
            // The caller has to test for null before using the node.
            return nullptr;
    }
}

} // namespace SQLEngine
} // namespace Orvex
