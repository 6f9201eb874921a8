#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <sqltypes.h>

#include <type_traits>

namespace Orvex {
namespace Support {

// A date (the SQL value or the application's structure, which share their
// layout) as YYYY-MM-DD text, as its six raw bytes, or as a timestamp at
// midnight. Directions a target kind does not serve throw
// InvalidOperationException.
template <typename T>
class DateCvt : public ICToSqlConverter, public ISqlToCConverter, public ISqlToSqlConverter
{
    static_assert(std::is_same<T, char*>::value || std::is_same<T, wchar_t*>::value ||
                      std::is_same<T, unsigned char*>::value || std::is_same<T, TDWTimestamp>::value ||
                      std::is_same<T, TIMESTAMP_STRUCT>::value,
                  "text, binary or timestamp targets");

public:
    DateCvt() {}
    ~DateCvt() override {}

    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
    ConversionResult* Convert(SqlData& source, SqlCData& target) override;
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

// Each target kind has its own overloads, defined with the family.
template <>
ConversionResult* DateCvt<char*>::Convert(SqlCData& source, SqlData& target);
template <>
ConversionResult* DateCvt<char*>::Convert(SqlData& source, SqlCData& target);
template <>
ConversionResult* DateCvt<char*>::Convert(SqlData& source, SqlData& target);
template <>
ConversionResult* DateCvt<wchar_t*>::Convert(SqlCData& source, SqlData& target);
template <>
ConversionResult* DateCvt<wchar_t*>::Convert(SqlData& source, SqlCData& target);
template <>
ConversionResult* DateCvt<wchar_t*>::Convert(SqlData& source, SqlData& target);
template <>
ConversionResult* DateCvt<unsigned char*>::Convert(SqlCData& source, SqlData& target);
template <>
ConversionResult* DateCvt<unsigned char*>::Convert(SqlData& source, SqlCData& target);
template <>
ConversionResult* DateCvt<unsigned char*>::Convert(SqlData& source, SqlData& target);
template <>
ConversionResult* DateCvt<TDWTimestamp>::Convert(SqlCData& source, SqlData& target);
template <>
ConversionResult* DateCvt<TDWTimestamp>::Convert(SqlData& source, SqlCData& target);
template <>
ConversionResult* DateCvt<TDWTimestamp>::Convert(SqlData& source, SqlData& target);
template <>
ConversionResult* DateCvt<TIMESTAMP_STRUCT>::Convert(SqlCData& source, SqlData& target);
template <>
ConversionResult* DateCvt<TIMESTAMP_STRUCT>::Convert(SqlData& source, SqlCData& target);
template <>
ConversionResult* DateCvt<TIMESTAMP_STRUCT>::Convert(SqlData& source, SqlData& target);

} // namespace Support
} // namespace Orvex
