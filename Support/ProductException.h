#pragma once

#include "Support/ErrorException.h"

#include <vector>

namespace Orvex {
namespace Support {

// A product-level failure of the Support layers: general error, component 3,
// the given key, no row or column.
class ProductException : public ErrorException
{
public:
    explicit ProductException(const orvex_wstring& msgKey) : ErrorException(DIAG_HY000, SUPPORT_COMPONENT_ID, msgKey)
    {
    }

    ProductException(const orvex_wstring& msgKey, const std::vector<orvex_wstring>& msgParams)
        : ErrorException(DIAG_HY000, SUPPORT_COMPONENT_ID, msgKey, msgParams)
    {
    }

    explicit ProductException(const char* msgKey) : ProductException(AsciiKey(msgKey)) {}

    ProductException(const char* msgKey, const std::vector<orvex_wstring>& msgParams)
        : ProductException(AsciiKey(msgKey), msgParams)
    {
    }
};

} // namespace Support
} // namespace Orvex
