#pragma once

#include "DSI/DSIDiagStates.h"
#include "Support/ErrorException.h"

#include <vector>

namespace Orvex::DSI {

// An error of the data-store interface: component 2, DiagState 63 unless given.
class DSIException : public Support::ErrorException
{
public:
    DSIException(
        Support::DiagState state,
        const Support::orvex_wstring& key,
        const std::vector<Support::orvex_wstring>& params,
        std::int32_t row = -1,
        std::int32_t column = -1);

    DSIException(
        const Support::orvex_wstring& key,
        const std::vector<Support::orvex_wstring>& params,
        std::int32_t row = -1,
        std::int32_t column = -1);

    DSIException(
        Support::DiagState state,
        const Support::orvex_wstring& key,
        std::int32_t row = -1,
        std::int32_t column = -1);

    explicit DSIException(
        const Support::orvex_wstring& key,
        std::int32_t row = -1,
        std::int32_t column = -1);

    // Preformatted: the text is final and never loaded from a message file
    // (component 0). The flag carries no meaning.
    DSIException(
        bool preformatted,
        const Support::orvex_wstring& text,
        std::int32_t nativeCode,
        std::int32_t row,
        std::int32_t column);

    virtual ~DSIException();
};

} // namespace Orvex::DSI
