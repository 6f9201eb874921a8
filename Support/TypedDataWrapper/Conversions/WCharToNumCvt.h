#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/StringToInteger.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex
{
namespace Support
{

// Wide text into an integer: narrowed to one byte per code unit, then
// parsed as one-byte text. A character above U+00FF cannot be part of a
// number.
template <typename T>
class WCharToNumCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    WCharToNumCvt() {}
    ~WCharToNumCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        return TextToInteger<T, wchar_t*>(source, target, false);
    }
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        return TextToInteger<T, wchar_t*>(source, target, false);
    }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        return TextToInteger<T, wchar_t*>(source, target, true);
    }
};

} // namespace Support
} // namespace Orvex
