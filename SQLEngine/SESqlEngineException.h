#pragma once

#include "Support/ErrorException.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

// The base of the engine's errors: component 4 and the caller's state, key,
// parameters, row and column.
class SESqlEngineException : public Support::ErrorException
{
public:
    SESqlEngineException(
        Support::DiagState stateKey,
        const Support::orvex_wstring& msgKey,
        const std::vector<Support::orvex_wstring>& msgParams,
        std::int32_t rowNum = -1,
        std::int32_t colNum = -1)
        : ErrorException(stateKey, Support::SQLENGINE_COMPONENT_ID, msgKey, msgParams, rowNum, colNum)
    {
    }

    SESqlEngineException(
        Support::DiagState stateKey, const Support::orvex_wstring& msgKey, std::int32_t rowNum = -1, std::int32_t colNum = -1)
        : ErrorException(stateKey, Support::SQLENGINE_COMPONENT_ID, msgKey, rowNum, colNum)
    {
    }

    // The text is the message itself and is never looked up.
    SESqlEngineException(
        bool preformatted,
        Support::DiagState stateKey,
        std::int32_t nativeErrCode,
        const Support::orvex_wstring& msgText,
        std::int32_t rowNum = -1,
        std::int32_t colNum = -1)
        : ErrorException(preformatted, stateKey, nativeErrCode, msgText, rowNum, colNum)
    {
    }

    ~SESqlEngineException() override = default;
};

} // namespace SQLEngine
} // namespace Orvex
