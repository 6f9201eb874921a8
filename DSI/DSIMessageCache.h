/*
 * Keeps finished message texts with their native codes in memory, so that a repeated lookup needs
 * no message reader.
 */
#pragma once

#include "Support/CriticalSection.h"
#include "Support/orvex_wstring.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace Orvex::DSI {

// Found messages per locale, component and key; only grows.
class DSIMessageCache
{
public:
    // Returns false on a miss and leaves both outputs untouched.
    bool GetErrorMessage(
        const std::string& in_locale,
        const Support::orvex_wstring& in_key,
        std::int32_t in_componentId,
        Support::orvex_wstring& out_text,
        std::int32_t& out_nativeErrorCode);

    // An entry that exists already stays unchanged.
    void AddErrorMessage(
        const std::string& in_locale,
        const Support::orvex_wstring& in_key,
        std::int32_t in_componentId,
        const Support::orvex_wstring& in_text,
        std::int32_t in_nativeErrorCode);

private:
    // Message key to text and native error code.
    typedef std::map<Support::orvex_wstring, std::pair<Support::orvex_wstring, std::int32_t>> KeyMap;

    std::map<std::string, std::map<std::int32_t, KeyMap>> m_messages;

    // Guards m_messages; both methods hold it for their whole run.
    Support::CriticalSection m_lock;
};

} // namespace Orvex::DSI
