#pragma once

#include <string>

namespace Orvex {
namespace ThriftExtension {

class ITEKerberosTokenFactory;

// The standard Base64 alphabet, with "+" and "/" for 62 and 63.
constexpr const char BASE64_TABLE[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Helpers shared by the transports and the driver; never instantiated.
class TEUtils
{
public:
    TEUtils() = delete;

    // Silences the Thrift runtime's global output once per process.
    static void DisableThriftGlobalLogging();

    // Replaces out_text with the padded Base64 text of the bytes; leaves it as it is when
    // in_length is 0.
    static void EncodeBase64(const char* in_data, unsigned int in_length, std::string& out_text);

    // Replaces a non-empty text by the Base64 text of its own bytes.
    static void EncodeBase64(std::string& io_text);

    // The factory's token as Base64 text.
    static void GetBase64KrbToken(ITEKerberosTokenFactory& in_factory, std::string& out_text);

    // Whether the GSS-API library can be used; it is loaded lazily wherever it is needed,
    // so on this platform the answer is always yes.
    static bool VerifyGssapiDllExists();
};

} // namespace ThriftExtension
} // namespace Orvex
