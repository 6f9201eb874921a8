#pragma once

#include "Support/InvalidArgumentException.h"

namespace Orvex {
namespace SQLEngine {

// An impossible argument: DiagState 63 with the Support layer's message file (component 3),
// whose texts for these keys the whole driver shares.
class SEInvalidArgumentException : public Support::InvalidArgumentException
{
public:
    SEInvalidArgumentException(const char* msgKey, const std::vector<Support::orvex_wstring>& msgParams)
        : Support::InvalidArgumentException(Support::DIAG_HY000, Support::SUPPORT_COMPONENT_ID, msgKey, msgParams)
    {
    }

    ~SEInvalidArgumentException() override = default;
};

} // namespace SQLEngine
} // namespace Orvex
