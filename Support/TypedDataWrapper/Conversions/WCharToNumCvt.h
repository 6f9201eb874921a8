#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/NarrowText.h"
#include "Support/TypedDataWrapper/Conversions/StringToInteger.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex {
namespace Support {

// Wide text into an integer: narrowed to one byte per code unit, then
// parsed as one-byte text. A character above U+00FF cannot be part of a
// number.
template <typename T>
class WCharToNumCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    WCharToNumCvt() {}
    ~WCharToNumCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override { return Run(source, target, false); }
    ConversionResult* Convert(SqlData& source, SqlData& target) override { return Run(source, target, false); }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override { return Run(source, target, true); }

private:
    template <typename Source, typename Target>
    static ConversionResult* Run(Source& source, Target& target, bool fromApplication)
    {
        return ConvertToFixed<T>(source, target, [&](T& value, bool& write) {
            NarrowText text(ValueBytes(source), ValueLength(source), EncodingOf(source));
            if (!text.IsValid())
            {
                return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
            }
            ConversionResult* result = StringToInteger<T>(text.Text(), text.Length(), fromApplication, value);
            write = IsIntegerValueSet(result);
            return result;
        });
    }
};

} // namespace Support
} // namespace Orvex
