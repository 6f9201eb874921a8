/*
 * Walks three nested maps, from locale to component to key, under one lock per call, and copies
 * the result out before the lock is released.
 */
#include "DSI/DSIMessageCache.h"

#include "Support/CriticalSectionLock.h"

using namespace Orvex::DSI;
using namespace Orvex::Support;

bool DSIMessageCache::GetErrorMessage(
    const std::string& in_locale,
    const orvex_wstring& in_key,
    std::int32_t in_componentId,
    orvex_wstring& out_text,
    std::int32_t& out_nativeErrorCode)
{
    CriticalSectionLock lock(m_lock);
    // find is used instead of operator[] so that a miss does not leave empty maps behind.
    const auto locale = m_messages.find(in_locale);
    if (m_messages.end() == locale)
    {
        return false;
    }
    const auto component = locale->second.find(in_componentId);
    if (locale->second.end() == component)
    {
        return false;
    }
    const auto message = component->second.find(in_key);
    if (component->second.end() == message)
    {
        return false;
    }
    out_text = message->second.first;
    out_nativeErrorCode = message->second.second;
    return true;
}

void DSIMessageCache::AddErrorMessage(
    const std::string& in_locale,
    const orvex_wstring& in_key,
    std::int32_t in_componentId,
    const orvex_wstring& in_text,
    std::int32_t in_nativeErrorCode)
{
    CriticalSectionLock lock(m_lock);
    // operator[] creates the outer levels on demand, while emplace keeps the first text stored
    // under a key.
    m_messages[in_locale][in_componentId].emplace(in_key, std::make_pair(in_text, in_nativeErrorCode));
}
