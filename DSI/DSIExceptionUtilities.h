#pragma once

#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

// Throws the two DSI exceptions that several classes share.
class DSIExceptionUtilities
{
public:
    DSIExceptionUtilities() {}

    // HYC00 "FuncNotSupported".
    [[noreturn]] static void DSIThrowFunctionNotSupportedException();

    // 28000 "DSIReqSettingNotFound" with the setting key.
    [[noreturn]] static void DSIThrowRequiredSettingNotFoundException(const Support::orvex_wstring& key);
};

} // namespace Orvex::DSI
