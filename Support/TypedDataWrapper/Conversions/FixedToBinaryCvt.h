/*
 * Writes a fixed-length SQL value as ByteImage<S>::SIZE bytes, to an application buffer or to
 * another SQL holder. Both overloads finish early when ConvertNull has dealt with the value, then
 * set the lengths and let ByteImage<S> produce the bytes. Only the application path can fail,
 * since it checks capacity first.
 */
#pragma once

#include "Support/TypedDataWrapper/Conversions/ByteImage.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex
{
namespace Support
{

// A fixed-length SQL value as its byte image in binary data; an application
// buffer too short for the whole image is out of range.
template <typename S> class FixedToBinaryCvt : public ISqlToCConverter, public ISqlToSqlConverter
{
public:
    FixedToBinaryCvt() {}
    ~FixedToBinaryCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        // Set before the check, so a refused target still reports the size needed, while its data
        // length and bytes stay untouched here.
        target.SetConvertedLength(ByteImage<S>::SIZE);
        if ((CapacityOf(target) < ByteImage<S>::SIZE) || (nullptr == target.GetDataBuffer()))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
        }
        target.SetDataLength(ByteImage<S>::SIZE);
        ByteImage<S>::Write(*static_cast<const S*>(source.GetBuffer()), ValueBytes(target));
        return nullptr;
    }

    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        target.SetConvertedLength(ByteImage<S>::SIZE);
        // The holder gets its length before its bytes are written; no capacity is compared on this
        // path.
        target.SetLength(ByteImage<S>::SIZE);
        ByteImage<S>::Write(*static_cast<const S*>(source.GetBuffer()), ValueBytes(target));
        return nullptr;
    }
};

} // namespace Support
} // namespace Orvex
