/*
 * Builds the driver's exceptions from a message key and UTF-8 parameters; the caller throws what
 * ImpalaError returns.
 */
#include "ImpalaODBC/ImpalaError.h"

namespace Orvex {
namespace ImpalaODBC {

Support::orvex_wstring FromUTF8(const std::string& in_text)
{
    // The length is passed along, so the conversion does not depend on a terminating zero.
    return Support::orvex_wstring(
        reinterpret_cast<const unsigned char*>(in_text.data()), static_cast<int>(in_text.size()), Support::ENC_UTF_8);
}

Support::ErrorException ImpalaError(const char* in_key, const std::vector<std::string>& in_params)
{
    std::vector<Support::orvex_wstring> params;
    for (const std::string& param : in_params)
    {
        params.push_back(FromUTF8(param));
    }
    return Support::ErrorException(Support::DIAG_HY000, IMPALA_COMPONENT_ID, in_key, params);
}

} // namespace ImpalaODBC
} // namespace Orvex
