/*
 * Unpacks an SESqlError, or a bare message key, into the engine's exception base, so that the
 * lookup of state and key stays in SESqlError.
 */
#pragma once

#include "SQLEngine/SESqlEngineException.h"
#include "SQLEngine/SESqlError.h"

namespace Orvex {
namespace SQLEngine {

// A user-level SQL error: the state, key, row and column of an SESqlError.
class SESqlErrorException : public SESqlEngineException
{
public:
    explicit SESqlErrorException(const SESqlError& error)
        : SESqlEngineException(error.GetDiagState(), error.GetMsgKey(), error.GetRowNumber(), error.GetColNumber())
    {
    }

    // The parameters travel beside the error, since SESqlError itself has no place for them.
    SESqlErrorException(const SESqlError& error, const std::vector<Support::orvex_wstring>& msgParams)
        : SESqlEngineException(
              error.GetDiagState(), error.GetMsgKey(), msgParams, error.GetRowNumber(), error.GetColNumber())
    {
    }

    // Without an SESqlError there is no table row to consult: the state is DIAG_HY000, and row and
    // column keep their default of -1.
    explicit SESqlErrorException(const Support::orvex_wstring& msgKey)
        : SESqlEngineException(Support::DIAG_HY000, msgKey)
    {
    }

    SESqlErrorException(const Support::orvex_wstring& msgKey, const std::vector<Support::orvex_wstring>& msgParams)
        : SESqlEngineException(Support::DIAG_HY000, msgKey, msgParams)
    {
    }

    ~SESqlErrorException() override = default;
};

} // namespace SQLEngine
} // namespace Orvex
