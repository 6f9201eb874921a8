/*
 * Silences Thrift's process-wide log output, encodes bytes as Base64 and fetches a Kerberos token
 * in that form. Both EncodeBase64 overloads and the token helper go through one encoder. It builds
 * the text aside and swaps it in at the end, so an exception leaves the caller's string unchanged.
 */
#include "ThriftExtension/TEUtils.h"

#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "ThriftExtension/ITEKerberosTokenFactory.h"

#include <thrift/TOutput.h>


namespace Orvex {
namespace ThriftExtension {

namespace {

Support::CriticalSection DISABLE_THRIFT_GLOBAL_LOGGING_CRITICAL_SECTION;
bool s_isThriftGlobalLoggingDisabled = false;

void NoOpThriftGlobalLogger(const char* /* in_message */)
{
}

} // namespace

void TEUtils::DisableThriftGlobalLogging()
{
    Support::CriticalSectionLock lock(DISABLE_THRIFT_GLOBAL_LOGGING_CRITICAL_SECTION);
    // The flag is never cleared, so a later call leaves alone an output function installed in the
    // meantime.
    if (!s_isThriftGlobalLoggingDisabled)
    {
        apache::thrift::GlobalOutput.setOutputFunction(NoOpThriftGlobalLogger);
        s_isThriftGlobalLoggingDisabled = true;
    }
}

void TEUtils::EncodeBase64(const char* in_data, unsigned int in_length, std::string& out_text)
{
    // Empty input leaves out_text as it was.
    if (0 == in_length)
    {
        return;
    }
    // Plain char may be signed, and a byte above 0x7F would then spread its sign over the group's
    // upper bits.
    const auto* bytes = reinterpret_cast<const unsigned char*>(in_data);
    std::string encoded;
    encoded.reserve((static_cast<std::size_t>(in_length) + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= in_length; i += 3)
    {
        // Three bytes become four 6-bit indices: 4D 61 6E gives 19, 22, 5 and 46.
        const unsigned int group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        encoded += BASE64_TABLE[(group >> 18) & 0x3F];
        encoded += BASE64_TABLE[(group >> 12) & 0x3F];
        encoded += BASE64_TABLE[(group >> 6) & 0x3F];
        encoded += BASE64_TABLE[group & 0x3F];
    }
    const std::size_t rest = in_length - i;
    if (rest > 0)
    {
        // Absent bytes count as zero: a single 4D gives indices 19 and 16, then two padding signs;
        // two bytes give three characters and one sign.
        const unsigned int group = (bytes[i] << 16) | ((rest == 2) ? (bytes[i + 1] << 8) : 0);
        encoded += BASE64_TABLE[(group >> 18) & 0x3F];
        encoded += BASE64_TABLE[(group >> 12) & 0x3F];
        encoded += (rest == 2) ? BASE64_TABLE[(group >> 6) & 0x3F] : '=';
        encoded += '=';
    }
    out_text.swap(encoded);
}

void TEUtils::EncodeBase64(std::string& io_text)
{
    if (io_text.empty())
    {
        return;
    }
    const std::string source(io_text);
    EncodeBase64(source.data(), static_cast<unsigned int>(source.size()), io_text);
}

void TEUtils::GetBase64KrbToken(ITEKerberosTokenFactory& in_factory, std::string& out_text)
{
    // The token frees itself, also when encoding throws.
    const Support::AutoArrayPtr<unsigned char> token = in_factory.GetToken();
    EncodeBase64(reinterpret_cast<const char*>(token.Get()), static_cast<unsigned int>(token.GetLength()), out_text);
}

bool TEUtils::VerifyGssapiDllExists()
{
    return true;
}

} // namespace ThriftExtension
} // namespace Orvex
