/*
 * Picks, at compile time, the conversion routine that fits a target kind and a direction. The
 * template argument serves as a tag for the target kind, and the overload of Convert that is
 * called gives the direction. Each Convert only forwards to a DateCvtDetail function, which does
 * the work on the holders, or ends in Refuse. The converter has no data members, so nothing
 * carries over from one call to the next.
 */
#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <sqltypes.h>

#include <type_traits>

namespace Orvex
{
namespace Support
{

// One function a target kind and direction.
namespace DateCvtDetail
{

// The overloads differ only in their holder types, so the static types of source and target select
// the direction. The flag wide asks for wide characters instead of narrow ones.
ConversionResult* IntoText(SqlCData& source, SqlData& target, bool wide);
ConversionResult* IntoText(SqlData& source, SqlData& target, bool wide);
ConversionResult* IntoText(SqlData& source, SqlCData& target, bool wide);
ConversionResult* IntoBinary(SqlData& source, SqlData& target);
ConversionResult* IntoBinary(SqlData& source, SqlCData& target);
ConversionResult* IntoTimestamp(SqlCData& source, SqlData& target);
ConversionResult* IntoTimestamp(SqlData& source, SqlData& target);
ConversionResult* IntoTimestamp(SqlData& source, SqlCData& target);
// Being noreturn, it may end a branch of Convert that has no result to return.
[[noreturn]] void Refuse(int line);

} // namespace DateCvtDetail

// A date (the SQL value or the application's structure, which share their
// layout) as YYYY-MM-DD text, as its six raw bytes, or as a timestamp at
// midnight. Directions a target kind does not serve throw
// InvalidOperationException.
template <typename T>
class DateCvt : public ICToSqlConverter, public ISqlToCConverter, public ISqlToSqlConverter
{
    // The pointer types are only compared, never dereferenced: char* stands for narrow text,
    // wchar_t* for wide text and unsigned char* for raw bytes.
    static constexpr bool IS_TEXT = std::is_same<T, char*>::value || std::is_same<T, wchar_t*>::value;
    static constexpr bool IS_WIDE = std::is_same<T, wchar_t*>::value;
    static constexpr bool IS_BINARY = std::is_same<T, unsigned char*>::value;
    // The two timestamp tags are kept apart because each serves only the directions that end in
    // its own side's holder.
    static constexpr bool IS_SQL_TIMESTAMP = std::is_same<T, TDWTimestamp>::value;
    static constexpr bool IS_C_TIMESTAMP = std::is_same<T, TIMESTAMP_STRUCT>::value;
    static_assert(IS_TEXT || IS_BINARY || IS_SQL_TIMESTAMP || IS_C_TIMESTAMP,
                  "text, binary or timestamp targets");

public:
    DateCvt() {}
    ~DateCvt() override {}

    // From the application to SQL only text and TDWTimestamp are served; the binary and
    // TIMESTAMP_STRUCT instantiations throw here.
    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        if constexpr (IS_TEXT)
        {
            return DateCvtDetail::IntoText(source, target, IS_WIDE);
        }
        else if constexpr (IS_SQL_TIMESTAMP)
        {
            return DateCvtDetail::IntoTimestamp(source, target);
        }
        else
        {
            DateCvtDetail::Refuse(__LINE__);
        }
    }

    // The target belongs to the application, so TIMESTAMP_STRUCT is served and TDWTimestamp is
    // refused.
    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        if constexpr (IS_TEXT)
        {
            return DateCvtDetail::IntoText(source, target, IS_WIDE);
        }
        else if constexpr (IS_BINARY)
        {
            return DateCvtDetail::IntoBinary(source, target);
        }
        else if constexpr (IS_C_TIMESTAMP)
        {
            return DateCvtDetail::IntoTimestamp(source, target);
        }
        else
        {
            DateCvtDetail::Refuse(__LINE__);
        }
    }

    // Between two SQL values it is the other way round: TDWTimestamp is served and
    // TIMESTAMP_STRUCT is refused.
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        if constexpr (IS_TEXT)
        {
            return DateCvtDetail::IntoText(source, target, IS_WIDE);
        }
        else if constexpr (IS_BINARY)
        {
            return DateCvtDetail::IntoBinary(source, target);
        }
        else if constexpr (IS_SQL_TIMESTAMP)
        {
            return DateCvtDetail::IntoTimestamp(source, target);
        }
        else
        {
            DateCvtDetail::Refuse(__LINE__);
        }
    }
};

} // namespace Support
} // namespace Orvex
