#pragma once

#include "Support/TypedDataWrapper/Conversions/ByteImage.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <sqlext.h>

#include <type_traits>

namespace Orvex
{
namespace Support
{

// Application binary data taken as the byte image of a fixed-length SQL
// value. The data must be exactly one image long (else out of range) and
// the image a sound value (else not a value of the type, 22018).
template <typename T> class CBinToFixedLenCvt : public ICToSqlConverter
{
public:
    CBinToFixedLenCvt() {}
    ~CBinToFixedLenCvt() override {}

    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        target.SetConvertedLength(sizeof(T));
        if (ByteImage<T>::SIZE != ValueLength(source))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
        }
        T value;
        if (!ByteImage<T>::Read(ValueBytes(source), value) || !IsSoundFor(target, value))
        {
            return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
        }
        target.SetLength(sizeof(T));
        *static_cast<T*>(target.GetBuffer()) = value;
        return nullptr;
    }

private:
    // A bit is held in the same byte as an unsigned TINYINT, but only 0 and
    // 1 are bits.
    static bool IsSoundFor(SqlData& target, const T& value)
    {
        if constexpr (std::is_same<T, unsigned char>::value)
        {
            const SqlTypeMetadata* metadata = target.GetMetadata();
            return (nullptr == metadata) || (SQL_BIT != metadata->GetSqlType()) || (value <= 1);
        }
        else
        {
            (void)target;
            (void)value;
            return true;
        }
    }
};

} // namespace Support
} // namespace Orvex
