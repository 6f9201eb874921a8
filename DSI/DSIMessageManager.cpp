/*
 * Resolves a message in stages: the cache first, then the readers already held for the locale,
 * then either a new reader for a custom component or the "en-US" texts. The component id selects
 * the file name, and the locale selects the list of readers searched for that name. A native code
 * of -1 carries "not found" from stage to stage. The private helpers take no lock themselves: they
 * rely on GetErrorMessage holding it, or on the constructor running before the object is shared.
 */
#include "DSI/DSIMessageManager.h"

#include "Support/CriticalSectionLock.h"

#include <strings.h>

using namespace Orvex::DSI;
using namespace Orvex::Support;

namespace
{
    const char* const DEFAULT_LOCALE = "en-US";

    const char* const SDK_MESSAGE_FILES[] = {
        "ODBCMessages", "SQLEngineMessages", "CSCommonMessages", "ServerMessages"
    };

    // Several ids may share one file. The highest id here must agree with the limit in
    // IsCustomComponentID, and each file must be in SDK_MESSAGE_FILES to get a reader.
    const std::pair<std::int32_t, const char*> BUILT_IN_COMPONENTS[] = {
        { 1, "ODBCMessages" },
        { 2, "ODBCMessages" },
        { 3, "ODBCMessages" },
        { 4, "SQLEngineMessages" },
        { 5, "CSCommonMessages" },
        { 6, "CSCommonMessages" },
        { 7, "ServerMessages" }
    };
}

DSIMessageManager::DSIMessageManager(bool in_addVendor) :
    m_vendorPrefix(""),
    m_addVendor(in_addVendor)
{
    // The built-in ids are entered first, so a later RegisterMessages cannot redirect them to
    // another file.
    for (const auto& component : BUILT_IN_COMPONENTS)
    {
        m_componentFiles[component.first] = component.second;
    }
    InitializeSDKMessages(DEFAULT_LOCALE);
}

void DSIMessageManager::RegisterMessages(
    const std::string& in_fileName,
    const std::vector<std::int32_t>& in_componentIds)
{
    for (const std::int32_t id : in_componentIds)
    {
        m_componentFiles.emplace(id, in_fileName);
    }
}

void DSIMessageManager::SetVendorName(const orvex_wstring& in_vendorName)
{
    // Lookups read the prefix under the same lock.
    CriticalSectionLock lock(m_lock);
    m_vendorPrefix = orvex_wstring("[") + in_vendorName + orvex_wstring("]");
}

bool DSIMessageManager::IsCustomComponentID(std::int32_t in_componentId)
{
    // Ids 1 to 7 are built in; 0, negative ids and 8 upwards are custom.
    return (in_componentId <= 0) || (in_componentId > 7);
}

void DSIMessageManager::GetErrorMessage(
    const std::string& in_locale,
    const orvex_wstring& in_key,
    std::int32_t in_componentId,
    orvex_wstring& out_text,
    std::int32_t& out_nativeErrorCode)
{
    CriticalSectionLock lock(m_lock);
    if (m_cache.GetErrorMessage(in_locale, in_key, in_componentId, out_text, out_nativeErrorCode))
    {
        return;
    }

    // The cache leaves the code untouched on a miss, so the marker tested below is set here.
    out_nativeErrorCode = -1;
    std::string fileName;
    FindMessage(in_locale, in_key, in_componentId, out_text, out_nativeErrorCode, fileName);
    if (-1 == out_nativeErrorCode)
    {
        // An unregistered id has an empty file name and takes the other branch, where a second
        // search gives the same "Invalid source component ID" text.
        if (IsCustomComponentID(in_componentId) && !fileName.empty())
        {
            if (!HasReaderFor(in_locale, fileName))
            {
                // Custom files are opened at the first lookup that needs them. The reader is kept
                // only if it finds the message; otherwise it is dropped and a later lookup opens
                // the file again.
                std::unique_ptr<DSIXmlMessageReader> reader(new DSIXmlMessageReader(fileName, in_locale, true));
                if (reader->GetErrorMessage(in_locale, in_key, in_componentId, out_text, out_nativeErrorCode))
                {
                    m_readers[in_locale].push_back(std::move(reader));
                }
            }
        }
        else if (DEFAULT_LOCALE != in_locale)
        {
            FindMessage(DEFAULT_LOCALE, in_key, in_componentId, out_text, out_nativeErrorCode, fileName);
        }
    }
    if (-1 == out_nativeErrorCode)
    {
        // Failures are neither prefixed nor cached, so the next call searches again.
        return;
    }
    if (m_addVendor)
    {
        out_text = m_vendorPrefix + out_text;
    }
    // Stored under the requested locale even if the text came from "en-US", which spares the next
    // call the fallback. The prefix is already in the stored text, so a cache hit must not add it
    // again.
    m_cache.AddErrorMessage(in_locale, in_key, in_componentId, out_text, out_nativeErrorCode);
}

void DSIMessageManager::FindMessage(
    const std::string& in_locale,
    const orvex_wstring& in_key,
    std::int32_t in_componentId,
    orvex_wstring& out_text,
    std::int32_t& out_nativeErrorCode,
    std::string& out_fileName)
{
    const auto file = m_componentFiles.find(in_componentId);
    if (m_componentFiles.end() == file)
    {
        out_nativeErrorCode = -1;
        out_text = orvex_wstring("[DSI] Invalid source component ID: " + std::to_string(in_componentId));
        out_fileName.clear();
        return;
    }
    out_fileName = file->second;

    // The built-in readers of a locale are created once, when it is first asked for.
    if (0 == m_initializedLocales.count(in_locale))
    {
        InitializeSDKMessages(in_locale);
    }
    for (const auto& reader : m_readers[in_locale])
    {
        // File names are compared without regard to case. The first match decides, and later
        // readers of the same name are not asked.
        if (0 == strcasecmp(reader->GetFileName().c_str(), out_fileName.c_str()))
        {
            reader->GetErrorMessage(in_locale, in_key, in_componentId, out_text, out_nativeErrorCode);
            return;
        }
    }
    out_nativeErrorCode = -1;
}

void DSIMessageManager::InitializeSDKMessages(const std::string& in_locale)
{
    ReaderList& readers = m_readers[in_locale];
    for (const char* fileName : SDK_MESSAGE_FILES)
    {
        readers.emplace_back(new DSIXmlMessageReader(fileName, in_locale, true));
    }
    m_initializedLocales.insert(in_locale);
}

bool DSIMessageManager::HasReaderFor(const std::string& in_locale, const std::string& in_fileName) const
{
    const auto readers = m_readers.find(in_locale);
    if (m_readers.end() == readers)
    {
        return false;
    }
    for (const auto& reader : readers->second)
    {
        if (0 == strcasecmp(reader->GetFileName().c_str(), in_fileName.c_str()))
        {
            return true;
        }
    }
    return false;
}
