#pragma once

#include "SQLEngine/SESqlEngineException.h"

namespace Orvex {
namespace SQLEngine {

// The engine's internal failures that carry only a key and its parameters:
// DiagState 63, component 4, no row or column. The tag tells them apart.
template <typename Tag>
class SEInternalErrorExceptionT : public SESqlEngineException
{
public:
    explicit SEInternalErrorExceptionT(const Support::orvex_wstring& msgKey)
        : SESqlEngineException(Support::DIAG_HY000, msgKey)
    {
    }

    SEInternalErrorExceptionT(const Support::orvex_wstring& msgKey, const std::vector<Support::orvex_wstring>& msgParams)
        : SESqlEngineException(Support::DIAG_HY000, msgKey, msgParams)
    {
    }

    explicit SEInternalErrorExceptionT(const char* msgKey) : SEInternalErrorExceptionT(AsciiKey(msgKey))
    {
    }

    SEInternalErrorExceptionT(const char* msgKey, const std::vector<Support::orvex_wstring>& msgParams)
        : SEInternalErrorExceptionT(AsciiKey(msgKey), msgParams)
    {
    }

    ~SEInternalErrorExceptionT() override = default;
};

} // namespace SQLEngine
} // namespace Orvex
