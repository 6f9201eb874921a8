#pragma once

#include "DSI/DSIDiagStates.h"
#include "Support/ErrorException.h"

#include <vector>

namespace Orvex::DSI {

// An error whose class fixes its diagnostic state; the raiser names the
// component. Each instance is a type of its own, so catch sites can tell them apart.
template <int State>
class DSIStateException : public Support::ErrorException
{
public:
    // Preformatted: component 0, row and column -1.
    DSIStateException(bool preformatted, std::int32_t nativeCode, const Support::orvex_wstring& text) :
        ErrorException(preformatted, Support::DiagState(State), nativeCode, text, -1, -1)
    {
    }

    DSIStateException(
        std::int32_t component,
        const Support::orvex_wstring& key,
        const std::vector<Support::orvex_wstring>& params) :
        ErrorException(Support::DiagState(State), component, key, params, -1, -1)
    {
    }

    DSIStateException(std::int32_t component, const Support::orvex_wstring& key) :
        ErrorException(Support::DiagState(State), component, key, -1, -1)
    {
    }

    virtual ~DSIStateException() {}
};

typedef DSIStateException<50> InvalidCatalogException;     // 3D000
typedef DSIStateException<51> InvalidSchemaException;      // 3F000
typedef DSIStateException<68> OperationCanceledException;  // HY008

} // namespace Orvex::DSI
