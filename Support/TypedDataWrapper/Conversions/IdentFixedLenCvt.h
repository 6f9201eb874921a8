#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include <type_traits>

namespace Orvex
{
namespace Support
{

// A fixed-size value whose bytes are the same on both sides: copied as is.
template <typename T>
class IdentFixedLenCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
    static_assert(std::is_trivially_copyable<T>::value, "the value is copied byte for byte");

public:
    IdentFixedLenCvt() {}
    ~IdentFixedLenCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlData& source, SqlData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override { return Run(source, target); }

private:
    template <typename Source, typename Target> static ConversionResult* Run(Source& source, Target& target)
    {
        if (!ConvertNull(source, target))
        {
            WriteValue<T>(target, ReadValue<T>(source));
        }
        return nullptr;
    }
};

} // namespace Support
} // namespace Orvex
