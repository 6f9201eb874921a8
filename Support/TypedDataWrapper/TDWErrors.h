#pragma once
// Raising the Support errors of the typed-data value types.

#include "Support/SupportErrorType.h"

#include <string>

namespace Orvex
{
namespace Support
{
class orvex_wstring;

namespace TDWErrors
{
    /// Throws SupportException for the error, without message parameters.
    [[noreturn]] void Throw(SupportErrorType in_error);

    /// Throws SupportException for the error with one parameter given as
    /// narrow text (the value types' texts are ASCII).
    [[noreturn]] void Throw(SupportErrorType in_error, const std::string& in_param);

    /// Throws SupportException for the error with one wide parameter.
    [[noreturn]] void Throw(SupportErrorType in_error, const orvex_wstring& in_param);

    /// Throws SupportException for the error with two narrow parameters.
    [[noreturn]] void Throw(SupportErrorType in_error, const std::string& in_param1, const std::string& in_param2);

    /// The number formatter's "NumToStrConvFailed": a field too wide for its text.
    [[noreturn]] void ThrowFieldTooWide();
}
}
}
