/*
 * Parses wide text into a floating-point value for all three conversion directions through one
 * shared ConvertText. After the NULL check, ParseText passes the narrowed text to a lambda, which
 * calls StringToApproxNum and stores the number with WriteValue when it is accepted.
 */
#pragma once

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/NarrowText.h"
#include "Support/TypedDataWrapper/Conversions/StringToApproxNum.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include <type_traits>

namespace Orvex
{
namespace Support
{
/// Wide text into a float or double F, narrowed and parsed by the rule of
/// the one-byte text. Members: float, double.
template <typename F>
class WCharToApproxNumCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
    static_assert(std::is_floating_point<F>::value, "float or double");

public:
    ConversionResult* Convert(SqlData& in_source, SqlCData& out_target) override { return ConvertText(in_source, out_target); }
    ConversionResult* Convert(SqlData& in_source, SqlData& out_target) override { return ConvertText(in_source, out_target); }
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override { return ConvertText(in_source, out_target); }

private:
    template <typename Source, typename Target>
    static ConversionResult* ConvertText(Source& in_source, Target& out_target)
    {
        if (ConvertNull(in_source, out_target))
        {
            return nullptr;
        }
        // Set before parsing, so the target reports 4 bytes for a usual float or 8 for a double
        // even when the text is then refused.
        out_target.SetConvertedLength(sizeof(F));
        return ParseText<wchar_t*>(in_source, [&out_target](const char* in_text, unsigned int in_length) {
            F value = 0;
            ConversionResult* refused = StringToApproxNum<F>(in_text, in_length, &value);
            // Only a null result means the number is usable; otherwise the value is not written
            // and the result goes back through ParseText to the caller.
            if (nullptr == refused)
            {
                WriteValue(out_target, value);
            }
            return refused;
        });
    }
};
}
}
