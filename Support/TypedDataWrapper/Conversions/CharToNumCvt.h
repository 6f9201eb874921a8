#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/StringToInteger.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex {
namespace Support {

// One-byte text into an integer, parsed in place.
template <typename T>
class CharToNumCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    CharToNumCvt() {}
    ~CharToNumCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override { return Run(source, target, false); }
    ConversionResult* Convert(SqlData& source, SqlData& target) override { return Run(source, target, false); }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override { return Run(source, target, true); }

private:
    template <typename Source, typename Target>
    static ConversionResult* Run(Source& source, Target& target, bool fromApplication)
    {
        return ConvertToFixed<T>(source, target, [&](T& value, bool& write) {
            ConversionResult* result = StringToInteger<T>(
                reinterpret_cast<const char*>(ValueBytes(source)),
                static_cast<unsigned int>(ValueLength(source)),
                fromApplication,
                value);
            write = IsIntegerValueSet(result);
            return result;
        });
    }
};

} // namespace Support
} // namespace Orvex
