#pragma once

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
    ConversionResult* Convert(SqlData& in_source, SqlCData& out_target) override { return TextToApproxNum<F, wchar_t*>(in_source, out_target); }
    ConversionResult* Convert(SqlData& in_source, SqlData& out_target) override { return TextToApproxNum<F, wchar_t*>(in_source, out_target); }
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override { return TextToApproxNum<F, wchar_t*>(in_source, out_target); }
};
}
}
