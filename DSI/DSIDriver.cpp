/*
 * Holds the state shared by the whole driver: the property table, the message source, the instance
 * id, the unloading flag and a log made on demand. Construction walks
 * DSI_DRIVER_PROPERTY_DEFAULTS, taking each value from the row, the version call or the encoding
 * setting, and then adds the memory keys from the configuration. All writes to the table go
 * through SetProperty, which owns the values, while GetProperty lends them out. Destruction
 * withdraws the driver from the singleton before its members go.
 */
#include "DSI/DSIDriver.h"

#include "DSI/DSIDriverPropertyDefaults.h"
#include "DSI/DSIDriverSingleton.h"
#include "DSI/DSIException.h"
#include "DSI/DSILog.h"
#include "DSI/DSIMemoryManagerSettings.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSectionLock.h"
#include "Support/InternalErrorHelpers.h"
#include "Support/OrvexSettingReader.h"
#include "Support/Security/ICredentialFactory.h"
#include "Support/Security/OrvexSecurity.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/UtilityFactory.h"
#include "Support/StartupInitException.h"
#include "Support/orvex_wstring.h"

#include <cstdio>
#include <string>

namespace Orvex::DSI {

using Support::AttributeData;
using Support::orvex_wstring;

DSIDriver::DSIDriver() : m_messageSource(true), m_instanceId(0), m_isUnloading(false)
{
    SetDefaultPropertyValues();
}

DSIDriver::~DSIDriver()
{
    // The message source finds the driver log through the singleton; a driver
    // that is going away must not be found there, not even while its members
    // are destroyed.
    if (this == DSIDriverSingleton::GetDSIDriver())
    {
        // Reached only when this object is the registered one, so destroying another driver leaves
        // the registration alone. m_defaultLog is declared after m_messageSource and is therefore
        // destroyed before it, which is why the way to the log has to be cut first.
        DSIDriverSingleton::SetInstance(nullptr, 0);
    }
    ClearPropertyValues();
}

Support::ILogger* DSIDriver::GetDriverLog()
{
    // Covers both the test and the creation, so two threads making the first call cannot create
    // two logs. The log stays owned by the driver.
    Support::CriticalSectionLock lock(m_logLock);
    if (!m_defaultLog)
    {
        m_defaultLog.reset(new DSILog(orvex_wstring(L"driver.log")));
    }
    return m_defaultLog.get();
}

DSIEventHandler DSIDriver::GetEventHandler()
{
    // The base has no handler, so callers must be ready for null.
    return nullptr;
}

unsigned int DSIDriver::GetInstanceID()
{
    return m_instanceId;
}

IMessageSource* DSIDriver::GetMessageSource()
{
    return &m_messageSource;
}

AttributeData* DSIDriver::GetProperty(DSIDriverPropertyKey key)
{
    const auto found = m_properties.find(key);
    if (m_properties.end() == found)
    {
        throw DSIException(orvex_wstring(L"DSIDriverPropNotFound"), { orvex_wstring(std::to_string(key)) });
    }
    // Lent, not given: setting the key again or clearing the table deletes the value behind this
    // pointer.
    return found->second.get();
}

bool DSIDriver::IsDriverUnloading()
{
    return m_isUnloading;
}

void DSIDriver::SetDriverUnloadingFlag()
{
    // Goes one way only; nothing in this class resets it.
    m_isUnloading = true;
}

void DSIDriver::SetInstanceID(unsigned int id)
{
    m_instanceId = id;
}

Support::AutoPtr<Support::UtilityFactory> DSIDriver::CreateUtilityFactory()
{
    return Support::AutoPtr<Support::UtilityFactory>(new Support::UtilityFactory());
}

Support::AutoPtr<Support::ICredentialFactory> DSIDriver::CreateCredentialFactory()
{
    Support::OrvexSecurity* security = Support::SingletonWrapperT<Support::OrvexSecurity>::s_instance;
    if (nullptr == security)
    {
        // The ODBC layer installs the security object at start-up; without it
        // there is no loader to make credentials with.
        ORVEX_THROW_INVALID_OPR("DSIDriver::CreateCredentialFactory", "DSI/DSIDriver");
    }
    // GetDriverLog is virtual, so a driver with its own log passes that one; with the base version
    // this call may be what creates driver.log.
    return security->CreateCredentialFactory(GetDriverLog());
}

void DSIDriver::SetProperty(DSIDriverPropertyKey key, AttributeData* value)
{
    // Taken into ownership before the map is touched, because operator[] may have to allocate an
    // entry and can throw.
    std::unique_ptr<AttributeData> owned(value);
    m_properties[key] = std::move(owned);
}

void DSIDriver::ClearPropertyValues()
{
    m_properties.clear();
}

void DSIDriver::SetDefaultDriverVersion(int major, int minor, int, int build)
{
    // Sized for any int in each field, so an unusual version cannot overflow.
    char text[3 * 12 + 3];
    // The widths are minimums: 9, 2, 14, 1019 gives "09.02.1019" with the 14 left out, and a
    // longer number is printed in full.
    std::snprintf(text, sizeof(text), "%02d.%02d.%04d", major, minor, build);
    SetProperty(DSIDriverPropertyKey(5), AttributeData::MakeNewWStringAttributeData(orvex_wstring(std::string(text))));
}

// The integer widths match the types in the rows of the default table: 16 bits for keys 18 and 23,
// 32 bits for key 19. Calling this again replaces the values with the current configuration.
void DSIDriver::SetMemoryManagerPropertyValues()
{
    SetProperty(
        DSIDriverPropertyKey(18),
        AttributeData::MakeNewUInt16AttributeData(
            DSIMemoryManagerSettings::StrategyFromSetting(Support::OrvexSettingReader::GetMemoryStrategy())));
    SetProperty(
        DSIDriverPropertyKey(19),
        AttributeData::MakeNewUInt32AttributeData(
            DSIMemoryManagerSettings::LimitFromSetting(Support::OrvexSettingReader::GetMemoryLimit())));
    SetProperty(
        DSIDriverPropertyKey(23),
        AttributeData::MakeNewUInt16AttributeData(
            DSIMemoryManagerSettings::ThresholdPercentFromSetting(
                Support::OrvexSettingReader::GetMemoryThresholdPercent())));
}

void DSIDriver::SetDefaultPropertyValues()
{
    for (const DSIDriverPropertyDefault& row : DSI_DRIVER_PROPERTY_DEFAULTS)
    {
        const DSIDriverPropertyKey key = DSIDriverPropertyKey(row.key);
        switch (row.source)
        {
        case DSIDriverDefaultSource::Table:
            SetProperty(key, MakeNewPropertyValue(row.type, row.number, row.text));
            break;
        case DSIDriverDefaultSource::DriverVersion:
            SetDefaultDriverVersion(9, 2, 14, 1019);
            break;
        case DSIDriverDefaultSource::AppCharEncoding:
        {
            int encoding = -1;
            try
            {
                encoding = Support::OrvexSettingReader::GetAppCharEncoding();
            }
            catch (const Support::StartupInitException&)
            {
                // An illegal setting is reported at start-up; here the platform default serves.
                encoding = -1;
            }
            // This sets the encoding for the whole process, not just for this driver. The property
            // is then filled from the static member rather than from the local, which may still be
            // -1.
            orvex_wstring::InitializeAppCharEncoding(Support::EncodingType(encoding));
            SetProperty(
                key,
                AttributeData::MakeNewInt16AttributeData(
                    static_cast<std::int16_t>(orvex_wstring::s_appCharEncoding)));
            break;
        }
        // No entry is made for these rows, and their numbers are not used here.
        case DSIDriverDefaultSource::MemoryStrategy:
        case DSIDriverDefaultSource::MemoryLimit:
        case DSIDriverDefaultSource::MemoryThreshold:
            break;
        }
    }
    // Adds keys 18, 19 and 23, which the loop skipped; without it GetProperty would throw for
    // them.
    SetMemoryManagerPropertyValues();
}

} // namespace Orvex::DSI
