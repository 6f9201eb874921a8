/*
 * Throws two fixed errors, so that callers share one state and message key for each; neither
 * function returns.
 */
#include "DSI/DSIExceptionUtilities.h"

#include "DSI/DSIException.h"

namespace Orvex::DSI {

void DSIExceptionUtilities::DSIThrowFunctionNotSupportedException()
{
    throw DSIException(Support::DIAG_HYC00, Support::orvex_wstring(L"FuncNotSupported"));
}

void DSIExceptionUtilities::DSIThrowRequiredSettingNotFoundException(const Support::orvex_wstring& key)
{
    // The setting key becomes the message's single parameter.
    throw DSIException(Support::DIAG_28000, Support::orvex_wstring(L"DSIReqSettingNotFound"), { key });
}

} // namespace Orvex::DSI
