#pragma once

#include "SQLEngine/Parser/PSErrorInfo.h"
#include "SQLEngine/SESqlEngineException.h"

namespace Orvex {
namespace SQLEngine {

// A statement that failed to parse, with a copy of the parse's error record:
// DiagState 55 when the message has parameters, 63 otherwise.
class PSParserException : public SESqlEngineException
{
public:
    PSParserException(const PSErrorInfo& errorInfo, const Support::orvex_wstring& msgKey)
        : SESqlEngineException(Support::DIAG_HY000, msgKey), m_errorInfo(errorInfo)
    {
    }

    PSParserException(const PSErrorInfo& errorInfo,
        const Support::orvex_wstring& msgKey,
        const std::vector<Support::orvex_wstring>& msgParams)
        : SESqlEngineException(Support::DIAG_42000, msgKey, msgParams), m_errorInfo(errorInfo)
    {
    }

    ~PSParserException() override = default;

    const PSErrorInfo& GetErrorInfo() const { return m_errorInfo; }

private:
    PSErrorInfo m_errorInfo;
};

} // namespace SQLEngine
} // namespace Orvex
