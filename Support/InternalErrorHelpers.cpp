/*
 * Builds and throws the internal logic exceptions, turning the source path, the line and any name
 * into wide message parameters. Their order in each list is fixed, because the message texts rely
 * on position.
 */
#include "Support/InternalErrorHelpers.h"

#include <string>

namespace Orvex {
namespace Support {

namespace {

orvex_wstring Ascii(const char* text)
{
    // The length -3 marks the text as NUL-terminated, so a null pointer must not be passed.
    return orvex_wstring(reinterpret_cast<const unsigned char*>(text), -3, ENC_UTF_8);
}

} // namespace

void ThrowInvalidArgument(const char* sourcePath, int line)
{
    throw InvalidArgumentException(
        SupportError(SI_ERR_INVALID_ARGUMENT), {Ascii(sourcePath), Ascii(std::to_string(line).c_str())});
}

void ThrowInvalidArgumentParam(const char* argumentName, const char* sourcePath, int line)
{
    throw InvalidArgumentException(
        SupportError(SI_ERR_INVALID_ARGUMENT_PARAM),
        {Ascii(argumentName), Ascii(sourcePath), Ascii(std::to_string(line).c_str())});
}

void ThrowInvalidOperation(const char* functionName, const char* sourcePath, int line)
{
    throw InvalidOperationException(
        SupportError(SI_ERR_INVALID_OPERATION),
        {Ascii(functionName), Ascii(sourcePath), Ascii(std::to_string(line).c_str())});
}

} // namespace Support
} // namespace Orvex
