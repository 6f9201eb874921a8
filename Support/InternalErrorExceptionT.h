/*
 * Provides a family of exception constructors that forward to ErrorException, either from a
 * SupportError or from separate state, component and key values. Tag is not used in the body: it
 * makes each instantiation a distinct type, so handlers can catch them separately, and an
 * incomplete struct is enough for it.
 */
#pragma once

#include "Support/ErrorException.h"
#include "Support/SupportError.h"

#include <vector>

namespace Orvex {
namespace Support {

// The constructors shared by InvalidArgumentException and
// InvalidOperationException, which differ only by their type.
template <typename Tag>
class InternalErrorExceptionT : public ErrorException
{
public:
    // The component is fixed to SUPPORT_COMPONENT_ID, while the state, key, row and column all
    // come from the error. Being explicit, it stops a SupportError from turning into an exception
    // silently.
    explicit InternalErrorExceptionT(const SupportError& error)
        : ErrorException(
              error.GetDiagState(), SUPPORT_COMPONENT_ID, error.GetMsgKey(), error.GetRowNumber(), error.GetColNumber())
    {
    }

    InternalErrorExceptionT(const SupportError& error, const std::vector<orvex_wstring>& msgParams)
        : ErrorException(
              error.GetDiagState(),
              SUPPORT_COMPONENT_ID,
              error.GetMsgKey(),
              msgParams,
              error.GetRowNumber(),
              error.GetColNumber())
    {
    }

    // The given state and component with the error's key, row and column.
    InternalErrorExceptionT(
        DiagState stateKey,
        std::int32_t componentId,
        const SupportError& error,
        const std::vector<orvex_wstring>& msgParams)
        : ErrorException(
              stateKey, componentId, error.GetMsgKey(), msgParams, error.GetRowNumber(), error.GetColNumber())
    {
    }

    // No row or column is passed on here, unlike in the constructors that take a SupportError.
    InternalErrorExceptionT(
        DiagState stateKey,
        std::int32_t componentId,
        const orvex_wstring& msgKey,
        const std::vector<orvex_wstring>& msgParams)
        : ErrorException(stateKey, componentId, msgKey, msgParams)
    {
    }

    InternalErrorExceptionT(
        DiagState stateKey,
        std::int32_t componentId,
        const char* msgKey,
        const std::vector<orvex_wstring>& msgParams)
        : ErrorException(stateKey, componentId, AsciiKey(msgKey), msgParams)
    {
    }
};

} // namespace Support
} // namespace Orvex
