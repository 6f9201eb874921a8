#pragma once

#include "DSI/DSIMessageCache.h"
#include "DSI/DSIXmlMessageReader.h"
#include "Support/CriticalSection.h"
#include "Support/orvex_wstring.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Orvex::DSI {

// Maps component ids to message files, keeps the readers of each locale, falls back to
// "en-US" for the built-in components (ids 1 to 7), puts the vendor prefix in front of
// each text and caches what it found. Every lookup is one step under the manager's lock.
class DSIMessageManager
{
public:
    explicit DSIMessageManager(bool in_addVendor);

    virtual ~DSIMessageManager() = default;

    DSIMessageManager(const DSIMessageManager&) = delete;
    DSIMessageManager& operator=(const DSIMessageManager&) = delete;

    // An id that already has a file keeps it. Takes no lock: called while the driver is built.
    void RegisterMessages(const std::string& in_fileName, const std::vector<std::int32_t>& in_componentIds);

    // The prefix becomes "[" name "]".
    void SetVendorName(const Support::orvex_wstring& in_vendorName);

    // Native code -1 means not found; the text then describes what failed.
    void GetErrorMessage(
        const std::string& in_locale,
        const Support::orvex_wstring& in_key,
        std::int32_t in_componentId,
        Support::orvex_wstring& out_text,
        std::int32_t& out_nativeErrorCode);

    static bool IsCustomComponentID(std::int32_t in_componentId);

private:
    typedef std::vector<std::unique_ptr<DSIXmlMessageReader>> ReaderList;

    void FindMessage(
        const std::string& in_locale,
        const Support::orvex_wstring& in_key,
        std::int32_t in_componentId,
        Support::orvex_wstring& out_text,
        std::int32_t& out_nativeErrorCode,
        std::string& out_fileName);

    void InitializeSDKMessages(const std::string& in_locale);

    bool HasReaderFor(const std::string& in_locale, const std::string& in_fileName) const;

    std::map<std::string, ReaderList> m_readers;

    std::map<std::int32_t, std::string> m_componentFiles;

    DSIMessageCache m_cache;

    std::set<std::string> m_initializedLocales;

    Support::CriticalSection m_lock;

    Support::orvex_wstring m_vendorPrefix;

    bool m_addVendor;
};

} // namespace Orvex::DSI
