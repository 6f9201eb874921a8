/*
 * Forwards its arguments to ErrorException, adding the DSI component id and, where the caller
 * names no state, HY000. Four constructors cover the combinations of with or without a state and
 * with or without message parameters; the fifth carries finished text and a native code instead.
 */
#include "DSI/DSIException.h"

#include "DSI/DSIDiagStates.h"

namespace Orvex::DSI {

using Support::DiagState;
using Support::orvex_wstring;

DSIException::DSIException(
    DiagState state,
    const orvex_wstring& key,
    const std::vector<orvex_wstring>& params,
    std::int32_t row,
    std::int32_t column) :
    ErrorException(state, DSI_COMPONENT_ID, key, params, row, column)
{
}

DSIException::DSIException(
    const orvex_wstring& key,
    const std::vector<orvex_wstring>& params,
    std::int32_t row,
    std::int32_t column) :
    ErrorException(Support::DIAG_HY000, DSI_COMPONENT_ID, key, params, row, column)
{
}

DSIException::DSIException(DiagState state, const orvex_wstring& key, std::int32_t row, std::int32_t column) :
    ErrorException(state, DSI_COMPONENT_ID, key, row, column)
{
}

DSIException::DSIException(const orvex_wstring& key, std::int32_t row, std::int32_t column) :
    ErrorException(Support::DIAG_HY000, DSI_COMPONENT_ID, key, row, column)
{
}

// Row and column have no defaults here, unlike in the other constructors, so a caller without a
// position must pass -1 for both.
DSIException::DSIException(
    bool preformatted,
    const orvex_wstring& text,
    std::int32_t nativeCode,
    std::int32_t row,
    std::int32_t column) :
    ErrorException(preformatted, Support::DIAG_HY000, nativeCode, text, row, column)
{
}

DSIException::~DSIException()
{
}

} // namespace Orvex::DSI
