#pragma once

#include "Support/InternalErrorHelpers.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <cstring>

// What every converter's Convert shares: the NULL rule, where a value lives
// in each kind of holder, and the refusal of a direction a family does not
// serve. Converters carry no base class of their own, so these are free
// functions.

namespace Orvex
{
namespace Support
{

// A NULL source makes a NULL target and leaves everything else of the target
// as it was; true when that happened. Otherwise the target's null flag is
// cleared, and stays cleared when the conversion then fails.
template <typename Source, typename Target> inline bool ConvertNull(const Source& source, Target& target)
{
    if (source.IsNull())
    {
        target.SetNull(true);
        return true;
    }
    target.SetNull(false);
    return false;
}

// The first byte of the value: an SQL holder's buffer, or the application's
// buffer plus the bind offset.
inline unsigned char* ValueBytes(SqlData& data)
{
    return static_cast<unsigned char*>(data.GetBuffer());
}

inline unsigned char* ValueBytes(SqlCData& data)
{
    return static_cast<unsigned char*>(data.GetDataBuffer()) + data.GetBindOffset();
}

// The byte length of a variable-length source value.
inline SQLULEN ValueLength(const SqlData& data)
{
    return data.GetLength();
}

inline SQLULEN ValueLength(const SqlCData& data)
{
    return data.GetDataLength();
}

// The bytes an application buffer can take: the fixed size of a fixed-length
// C type, otherwise the buffer length the application gave.
inline SQLULEN CapacityOf(const SqlCData& data)
{
    const SqlCTypeMetadata& metadata = data.GetMetadata();
    return metadata.IsFixedLength() ? metadata.GetFixedOctetLength() : metadata.GetOctetLength();
}

// The encoding of a character value on either side.
inline EncodingType EncodingOf(const SqlData& data)
{
    return data.GetMetadata()->GetEncoding();
}

inline EncodingType EncodingOf(const SqlCData& data)
{
    return data.GetMetadata().GetEncoding();
}

// A fixed-size value, read without assuming the application aligned it.
template <typename T, typename Holder> inline T ReadValue(Holder& source)
{
    T value;
    std::memcpy(&value, ValueBytes(source), sizeof(T));
    return value;
}

// Stores a fixed-size value and records its size as the converted length.
template <typename T, typename Holder> inline void WriteValue(Holder& target, const T& value)
{
    std::memcpy(ValueBytes(target), &value, sizeof(T));
    target.SetConvertedLength(sizeof(T));
}

// Whether a kernel's value stands with its result: none, or a warning.
inline bool IsKeptWith(const ConversionResult* result)
{
    return (nullptr == result) || (TCR_FRACTIONAL_TRUNCATION == result->GetCode()) ||
           (TCR_STRING_RIGHT_TRUNCATION_WARNING == result->GetCode());
}

// The shape of every kernel into a fixed-size target: the NULL rule, the
// converted length set before any check, then `compute(value)`, whose value
// is written when it stands with the result: on success and with a warning
// that keeps a cut value. After an error the target keeps its bytes.
template <typename T, typename Source, typename Target, typename Compute>
inline ConversionResult* ConvertToFixed(Source& source, Target& target, Compute&& compute)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(sizeof(T));
    T value{};
    ConversionResult* result = compute(value);
    if (IsKeptWith(result))
    {
        std::memcpy(static_cast<void*>(ValueBytes(target)), &value, sizeof(T));
    }
    return result;
}

} // namespace Support
} // namespace Orvex

// The overload of a direction the family's tables never select; the path
// names the family's source file, e.g. "TypedDataWrapper/Conversions/BitCvt".
#define ORVEX_THROW_UNSUPPORTED_CONVERT(sourcePath) ORVEX_THROW_INVALID_OPR("Convert", (sourcePath))
