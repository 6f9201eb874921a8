#pragma once

#include "Support/InvalidOperationException.h"

namespace Orvex {
namespace SQLEngine {

// An operation the object's state or kind does not allow: DiagState 63 with the Support layer's message file (component 3),
// whose texts for these keys the whole driver shares.
class SEInvalidOperationException : public Support::InvalidOperationException
{
public:
    SEInvalidOperationException(const char* msgKey, const std::vector<Support::orvex_wstring>& msgParams)
        : Support::InvalidOperationException(Support::DIAG_HY000, Support::SUPPORT_COMPONENT_ID, msgKey, msgParams)
    {
    }

    ~SEInvalidOperationException() override = default;
};

} // namespace SQLEngine
} // namespace Orvex
