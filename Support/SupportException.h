#pragma once

#include "Support/ErrorException.h"
#include "Support/SupportError.h"

#include <vector>

namespace Orvex {
namespace Support {

// An error of the Support foundation: component 3 with the state, key, row
// and column of a SupportError.
class SupportException : public ErrorException
{
public:
    explicit SupportException(const SupportError& error)
        : ErrorException(
              error.GetDiagState(), SUPPORT_COMPONENT_ID, error.GetMsgKey(), error.GetRowNumber(), error.GetColNumber())
    {
    }

    SupportException(const SupportError& error, const std::vector<orvex_wstring>& msgParams)
        : ErrorException(
              error.GetDiagState(),
              SUPPORT_COMPONENT_ID,
              error.GetMsgKey(),
              msgParams,
              error.GetRowNumber(),
              error.GetColNumber())
    {
    }
};

} // namespace Support
} // namespace Orvex
