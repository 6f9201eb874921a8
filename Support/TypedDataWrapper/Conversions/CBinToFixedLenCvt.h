#pragma once

#include "Support/TypedDataWrapper/Conversions/ByteImage.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"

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
        if (!ByteImage<T>::Read(ValueBytes(source), value))
        {
            return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
        }
        target.SetLength(sizeof(T));
        *static_cast<T*>(target.GetBuffer()) = value;
        return nullptr;
    }
};

} // namespace Support
} // namespace Orvex
