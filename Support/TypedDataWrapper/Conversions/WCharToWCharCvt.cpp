#include "Support/TypedDataWrapper/Conversions/WCharToWCharCvt.h"

#include "Support/TypedDataWrapper/Conversions/TextReencoder.h"

namespace Orvex
{
namespace Support
{
template <typename T>
ConversionResult* WCharToWCharCvt<T>::Convert(SqlData& in_source, SqlCData& out_target)
{
    return TextReencoder::IntoApplication(in_source, out_target);
}

template <typename T>
ConversionResult* WCharToWCharCvt<T>::Convert(SqlData& in_source, SqlData& out_target)
{
    return TextReencoder::IntoHolder(in_source, out_target);
}

template <typename T>
ConversionResult* WCharToWCharCvt<T>::Convert(SqlCData& in_source, SqlData& out_target)
{
    return TextReencoder::IntoHolder(in_source, out_target);
}

template class WCharToWCharCvt<wchar_t*>;
}
}
