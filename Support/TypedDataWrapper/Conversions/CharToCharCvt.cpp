#include "Support/TypedDataWrapper/Conversions/CharToCharCvt.h"

#include "Support/TypedDataWrapper/Conversions/TextReencoder.h"

namespace Orvex
{
namespace Support
{

template <typename T> ConversionResult* CharToCharCvt<T>::Convert(SqlData& source, SqlCData& target)
{
    return TextReencoder::IntoApplication(source, target);
}

template <typename T> ConversionResult* CharToCharCvt<T>::Convert(SqlData& source, SqlData& target)
{
    return TextReencoder::IntoHolder(source, target);
}

template <typename T> ConversionResult* CharToCharCvt<T>::Convert(SqlCData& source, SqlData& target)
{
    return TextReencoder::IntoHolder(source, target);
}

template class CharToCharCvt<unsigned char*>;

} // namespace Support
} // namespace Orvex
