/*
 * Keeps an environment's properties in a map guarded by a lock, and passes requests for the log
 * and the message source on to the parent driver. The constructor stores keys 1 to 3, so looking
 * those up succeeds from the start. The map owns its values: GetProperty returns a bare pointer
 * that stays valid only until that key's value is replaced or the environment is destroyed.
 */
#include "DSI/DSIEnvironment.h"

#include "DSI/DSIException.h"
#include "DSI/DSIExceptionUtilities.h"
#include "DSI/IDriver.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"

#include <string>

namespace Orvex::DSI {

using Support::AttributeData;
using Support::orvex_wstring;

namespace {
const DSIEnvPropertyKey OUTPUT_NTS_KEY = DSIEnvPropertyKey(1);
}

DSIEnvironment::DSIEnvironment(IDriver* parent) : m_warningListener(nullptr), m_parentDriver(parent)
{
    SetDefaultPropertyValues();
}

DSIEnvironment::~DSIEnvironment()
{
}

IConnection* DSIEnvironment::CreateConnection(Support::ICredentials*)
{
    throw DSIException(orvex_wstring(L"FuncNotSupported"));
}

Support::ILogger* DSIEnvironment::GetLog()
{
    // The parent is dereferenced without a check, so it must be non-null and outlive this object.
    return m_parentDriver->GetDriverLog();
}

IMessageSource* DSIEnvironment::GetMessageSource()
{
    return m_parentDriver->GetMessageSource();
}

IDriver* DSIEnvironment::GetParentDriver()
{
    return m_parentDriver;
}

AttributeData* DSIEnvironment::GetProperty(DSIEnvPropertyKey key)
{
    {
        Support::CriticalSectionLock lock(m_lock);
        const auto found = m_properties.find(key);
        if (m_properties.end() != found)
        {
            return found->second.get();
        }
    }
    throw DSIException(orvex_wstring(L"DSIEnvPropNotFound"), { orvex_wstring(std::to_string(key)) });
}

void DSIEnvironment::RegisterWarningListener(Support::IWarningListener* listener)
{
    m_warningListener = listener;
}

void DSIEnvironment::SetProperty(DSIEnvPropertyKey key, AttributeData* value)
{
    // Ownership is taken before anything can throw, so a value that does not end up in the map is
    // deleted on every path.
    std::unique_ptr<AttributeData> owned(value);
    std::unique_ptr<AttributeData> replaced;
    {
        Support::CriticalSectionLock lock(m_lock);
        const auto found = m_properties.find(key);
        if (m_properties.end() == found)
        {
            // A first insertion skips the key 1 check below, which is how the constructor's
            // default gets in.
            m_properties.emplace(key, std::move(owned));
            return;
        }
        if (OUTPUT_NTS_KEY == key)
        {
            // With 1 stored, setting 5 returns quietly and GetProperty still yields 1, while 0
            // throws.
            if (0 == owned->GetInt32Value())
            {
                throw Support::ErrorException(
                    Support::DIAG_HYC00, DSI_COMPONENT_ID, orvex_wstring(L"EnvAttrOutputNtsNotSupported"), -1, -1);
            }
            // NUL-terminated output is the only mode; the stored 1 stays.
            return;
        }
        replaced = std::move(found->second);
        found->second = std::move(owned);
    }
    // replaced is deleted here, outside the lock.
}

Support::IWarningListener* DSIEnvironment::GetWarningListener()
{
    return m_warningListener;
}

void DSIEnvironment::SetDefaultPropertyValues()
{
    SetProperty(OUTPUT_NTS_KEY, AttributeData::MakeNewUInt32AttributeData(1));
    SetProperty(DSIEnvPropertyKey(2), AttributeData::MakeNewUInt16AttributeData(0));
    // ODBC attribute 200, the ODBC version, maps to this key, so the default of 3 is SQL_OV_ODBC3.
    SetProperty(DSIEnvPropertyKey(3), AttributeData::MakeNewInt32AttributeData(3));
}

} // namespace Orvex::DSI
