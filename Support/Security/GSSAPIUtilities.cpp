/*
 * Turns failed GSS-API statuses into a logged exception and carries tokens between byte arrays and
 * GSS-API buffers.
 */
#include "Support/Security/GSSAPIUtilities.h"

#include "Support/ILogger.h"
#include "Support/Security/GSSAPIWrapper.h"
#include "Support/SupportException.h"

#include <cstring>

namespace Orvex {
namespace Support {

void GSSAPIUtilities::Throw(
    ILogger* in_log,
    GSSAPIWrapper& in_gssapi,
    const char* in_className,
    const char* in_functionName,
    const char* in_what,
    OM_uint32 in_major,
    OM_uint32 in_minor,
    SupportErrorType in_type)
{
    // Fetched once for both the log line and the exception. The lookup goes through the wrapper,
    // so it can itself load the library.
    const orvex_wstring text = in_gssapi.GetErrorMessage(in_major, in_minor);
    in_log->LogError(
        "Orvex::Support",
        in_className,
        in_functionName,
        "%s: %s",
        in_what,
        text.GetAsAnsiString(orvex_wstring::s_appCharEncoding).c_str());
    throw SupportException(SupportError(in_type), {text});
}

// The buffer borrows the array's memory: the array must outlive it, and it must not be given to
// gss_release_buffer.
gss_buffer_desc GSSAPIUtilities::AsBuffer(const AutoArrayPtr<unsigned char>& in_token)
{
    gss_buffer_desc buffer;
    buffer.length = in_token.GetLength();
    buffer.value = in_token.Get();
    return buffer;
}

// Leaves the source buffer alone; releasing it remains the caller's task.
AutoArrayPtr<unsigned char> GSSAPIUtilities::Copy(const gss_buffer_desc& in_token)
{
    AutoArrayPtr<unsigned char> copy(in_token.length);
    std::memcpy(copy.Get(), in_token.value, in_token.length);
    return copy;
}

} // namespace Support
} // namespace Orvex
