/*
 * Formats a GUID as text for all three source and target pairings through one shared template,
 * PutText. Overloads of ReadGuid hide whether the GUID comes from a SQL holder or an application
 * structure, and TextTarget::Put does the writing. T only decides whether the text is wide.
 */
#include "Support/TypedDataWrapper/Conversions/GuidToCharCvt.h"

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/TextTarget.h"
#include "Support/TypedDataWrapper/TDWGuid.h"

namespace Orvex
{
namespace Support
{

namespace
{

// 32 hexadecimal digits and 4 hyphens; the local buffer adds one for the NUL.
constexpr unsigned int GUID_TEXT_LENGTH = 36;

TDWGuid ReadGuid(SqlData& source)
{
    return *static_cast<const TDWGuid*>(source.GetBuffer());
}

TDWGuid ReadGuid(SqlCData& source)
{
    // The structure is read into a local copy, then rebuilt as a TDWGuid from its four parts so
    // that both sources share one formatter.
    const SQLGUID value = ReadValue<SQLGUID>(source);
    return TDWGuid(value.Data1, value.Data2, value.Data3, value.Data4);
}

// The text and a NUL, or nothing when the target is too short.
template <typename T, typename Source, typename Target>
ConversionResult* PutText(Source& source, Target& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    char text[GUID_TEXT_LENGTH + 1];
    ReadGuid(source).ToCharArray(text, true);
    return TextTarget::Put(target, text, GUID_TEXT_LENGTH, EncodingOf(target),
                           std::is_same<T, wchar_t*>::value)
               ? nullptr
               : ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
}

} // namespace

template <typename T> ConversionResult* GuidToCharCvt<T>::Convert(SqlCData& source, SqlData& target)
{
    return PutText<T>(source, target);
}

template <typename T> ConversionResult* GuidToCharCvt<T>::Convert(SqlData& source, SqlCData& target)
{
    return PutText<T>(source, target);
}

template <typename T> ConversionResult* GuidToCharCvt<T>::Convert(SqlData& source, SqlData& target)
{
    return PutText<T>(source, target);
}

// The member templates are defined only in this file, so both supported forms must be instantiated
// here to match the header's extern declarations.
template class GuidToCharCvt<char*>;
template class GuidToCharCvt<wchar_t*>;

} // namespace Support
} // namespace Orvex
