/*
 * Raises the errors of the typed-data value types: each Throw overload turns an error code and its
 * text parameters into a SupportException, and a separate function reports a field too wide for
 * its text.
 */
#include "Support/TypedDataWrapper/TDWErrors.h"

#include "Support/NumberConversionInvalidDataException.h"
#include "Support/SupportError.h"
#include "Support/SupportException.h"
#include "Support/orvex_wstring.h"

#include <vector>

namespace Orvex
{
namespace Support
{
namespace TDWErrors
{
    void Throw(SupportErrorType in_error)
    {
        throw SupportException(SupportError(in_error));
    }

    void Throw(SupportErrorType in_error, const std::string& in_param)
    {
        // The explicit conversion selects the wide overload; passing the narrow string on would
        // call this function again without end.
        Throw(in_error, orvex_wstring(in_param));
    }

    void Throw(SupportErrorType in_error, const orvex_wstring& in_param)
    {
        throw SupportException(SupportError(in_error), std::vector<orvex_wstring>{in_param});
    }

    void Throw(SupportErrorType in_error, const std::string& in_param1, const std::string& in_param2)
    {
        throw SupportException(SupportError(in_error), std::vector<orvex_wstring>{orvex_wstring(in_param1), orvex_wstring(in_param2)});
    }

    void ThrowFieldTooWide()
    {
        throw NumberConversionInvalidDataException(orvex_wstring("NumToStrConvFailed"));
    }
}
}
}
