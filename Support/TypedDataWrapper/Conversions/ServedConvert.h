#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"

namespace Orvex
{
namespace Support
{
/// One Convert overload of a family whose tables use only some of its
/// directions. An unserved direction throws InvalidOperationException naming
/// the family's source file; a served one applies the NULL rule and then calls
/// in_convert(source, target). in_convert is a generic lambda, so that nothing
/// of an unserved direction is ever instantiated.
template <bool Served, typename Source, typename Target, typename Convert>
ConversionResult* ConvertIfServed(const char* in_sourcePath, Source& in_source, Target& out_target, Convert&& in_convert)
{
    if constexpr (!Served)
    {
        (void)in_source;
        (void)out_target;
        (void)in_convert;
        ORVEX_THROW_UNSUPPORTED_CONVERT(in_sourcePath);
    }
    else
    {
        (void)in_sourcePath;
        if (ConvertNull(in_source, out_target))
        {
            return nullptr;
        }
        return in_convert(in_source, out_target);
    }
}
}
}
