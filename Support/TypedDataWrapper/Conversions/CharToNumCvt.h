/*
 * Parses one-byte text into an integer of type T by passing each of the three conversion
 * directions to the shared TextToInteger kernel, so the overloads keep no state and differ only in
 * holder types and the final flag.
 */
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

// One-byte text into an integer, parsed in place.
template <typename T>
class CharToNumCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    CharToNumCvt() {}
    ~CharToNumCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        return TextToInteger<T, char*>(source, target, false);
    }
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        return TextToInteger<T, char*>(source, target, false);
    }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        // True only here, where the text comes from an SqlCData; both overloads reading an SqlData
        // pass false.
        return TextToInteger<T, char*>(source, target, true);
    }
};

} // namespace Support
} // namespace Orvex
