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

// A fixed-size value whose representation is the same on both sides:
// copied as is.
template <typename T>
class IdentFixedLenCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    IdentFixedLenCvt() {}
    ~IdentFixedLenCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlData& source, SqlData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override { return Run(source, target); }

private:
    template <typename Source, typename Target> static ConversionResult* Run(Source& source, Target& target)
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        if constexpr (std::is_trivially_copyable<T>::value)
        {
            WriteValue<T>(target, ReadValue<T>(source));
        }
        else
        {
            // A value with its own copy rules (the GUID and its flag) lives
            // only in SQL holders, which keep it aligned.
            *reinterpret_cast<T*>(ValueBytes(target)) = *reinterpret_cast<const T*>(ValueBytes(source));
            target.SetConvertedLength(sizeof(T));
        }
        return nullptr;
    }
};

} // namespace Support
} // namespace Orvex
