#pragma once

#include "Support/AutoArrayPtr.h"
#include "Support/SupportErrorType.h"

#include <gssapi/gssapi.h>

namespace Orvex {
namespace Support {

class GSSAPIWrapper;
class ILogger;

// What the credential classes share about GSS-API results and tokens.
class GSSAPIUtilities
{
public:
    // A status counts as failed when it has a routine or calling error; the
    // informational bits (continue needed and the rest) are not failures.
    static bool IsFailure(OM_uint32 in_major) { return 0 != (in_major & 0xFFFF0000); }

    // Logs "<what>: <library text>" at ERROR and throws the Support error of
    // the type with the library text as its parameter.
    [[noreturn]] static void Throw(
        ILogger* in_log,
        GSSAPIWrapper& in_gssapi,
        const char* in_className,
        const char* in_functionName,
        const char* in_what,
        OM_uint32 in_major,
        OM_uint32 in_minor,
        SupportErrorType in_type);

    // The peer's token as a GSS-API buffer over the array's bytes.
    static gss_buffer_desc AsBuffer(const AutoArrayPtr<unsigned char>& in_token);

    // A copy of a token the library produced.
    static AutoArrayPtr<unsigned char> Copy(const gss_buffer_desc& in_token);
};

} // namespace Support
} // namespace Orvex
