/*
 * Writes unsigned integers as decimal text for all three directions between SQL and application
 * holders. Each overload forwards to the same IntegerToCharText helper, which is instantiated for
 * its own pair of holder types, so a change to the formatting belongs there and reaches every
 * direction.
 */
#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelper.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include <type_traits>

namespace Orvex
{
namespace Support
{

// A unsigned integer as decimal text in one byte per character; the text is never cut.
template <typename T>
class UNumToCharCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
    // A signed or floating-point T stops the build here.
    static_assert(std::is_integral<T>::value && std::is_unsigned<T>::value, "unsigned integers only");

public:
    UNumToCharCvt() {}
    ~UNumToCharCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        return IntegerToCharText<T>(source, target);
    }
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        return IntegerToCharText<T>(source, target);
    }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        return IntegerToCharText<T>(source, target);
    }
};

} // namespace Support
} // namespace Orvex
