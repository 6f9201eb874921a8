/*
 * Drains OpenSSL's error queue into one text and turns to the saved errno only while that text is
 * still empty.
 */
#include "ThriftExtension/TEbuildErrors.h"

#include <openssl/err.h>
#include <thrift/TOutput.h>

namespace Orvex
{
namespace ThriftExtension
{

void TEbuildErrors(std::string& errors, int errnoCopy)
{
    errors.reserve(512);
    // ERR_get_error removes what it returns, so these entries cannot show up in a later report.
    for (unsigned long code = ERR_get_error(); 0 != code; code = ERR_get_error())
    {
        if (!errors.empty())
        {
            errors += "; ";
        }
        const char* reason = ERR_reason_error_string(code);
        errors += nullptr != reason ? std::string(reason) : "SSL error # " + std::to_string(code);
    }
    if (errors.empty() && 0 != errnoCopy)
    {
        errors += apache::thrift::TOutput::strerror_s(errnoCopy);
    }
    if (errors.empty())
    {
        errors = "error code: " + std::to_string(errnoCopy);
    }
}

} // namespace ThriftExtension
} // namespace Orvex
