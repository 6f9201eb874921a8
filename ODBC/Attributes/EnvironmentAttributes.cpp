/*
 * Serves the attributes of an environment handle, from the DSI environment where an id maps to a
 * DSI key and from the base class's map otherwise. SQL_ATTR_ODBC_VERSION must be set first: until
 * then, getting or setting another attribute fails with HY010. Setting the version also switches
 * the diagnostics between ODBC 2.x and later behaviour. Public calls take the recursive lock, and
 * listeners are told last.
 */
#include "ODBC/Attributes/EnvironmentAttributes.h"

#include "DSI/DSIEnvProperties.h"
#include "DSI/IEnvironment.h"
#include "ODBC/Diagnostics/DiagManager.h"
#include "ODBC/Environment/Environment.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "Support/CriticalSectionLock.h"
#include "ODBC/Utilities/ODBCLog.h"

#include <sqlext.h>

#include <memory>

using namespace Orvex::ODBC;
using Orvex::Support::AttributeData;
using Orvex::Support::CriticalSectionLock;
using Orvex::Support::orvex_wstring;

namespace
{
// The driver's Unicode encoding as the driver manager asks for it.
const long SQL_ATTR_DRIVER_UNICODE_TYPE_ID = 1065;

// Byte order makes no difference: both UTF-16 forms give 1 and both UTF-32 forms give 3. An
// encoding not listed gives 0.
std::uint32_t DriverManagerEncodingCode()
{
    switch (orvex_wstring::s_driverManagerEncoding)
    {
        case Orvex::Support::ENC_UTF_8:
            return 2;
        case Orvex::Support::ENC_UTF_16LE:
        case Orvex::Support::ENC_UTF_16BE:
            return 1;
        case Orvex::Support::ENC_UTF_32LE:
        case Orvex::Support::ENC_UTF_32BE:
            return 3;
        default:
            return 0;
    }
}

bool MapToDSI(long attribute, Orvex::DSI::DSIEnvPropertyKey& key)
{
    return Orvex::DSI::DSIEnvProperties::GetInstance().MapEnvAttrKeyToDSIEnvPropKey(attribute, key);
}
}

EnvironmentAttributes::EnvironmentAttributes(Environment* environment) :
    Attributes(&environment->GetDiagManager()),
    m_environment(environment),
    m_isODBCVersionSet(false)
{
    Initialize();
}

EnvironmentAttributes::~EnvironmentAttributes() = default;

void EnvironmentAttributes::Initialize()
{
    StoreValue(SQL_ATTR_CONNECTION_POOLING, AttributeData::MakeNewUInt32AttributeData(SQL_CP_OFF));
    StoreValue(SQL_ATTR_CP_MATCH, AttributeData::MakeNewUInt32AttributeData(SQL_CP_STRICT_MATCH));
    // Read once at construction, so a later change of the encoding does not show. The id gets no
    // entry in the type map below, which makes it readable but not settable.
    StoreValue(SQL_ATTR_DRIVER_UNICODE_TYPE_ID, AttributeData::MakeNewUInt32AttributeData(DriverManagerEncodingCode()));
    // These types are what makes an id settable. The version and SQL_ATTR_OUTPUT_NTS get no
    // default value, so unless the DSI environment holds them, reading them before a set reports
    // no data.
    m_attributeTypes[SQL_ATTR_ODBC_VERSION] = Support::ATTR_INT32;
    m_attributeTypes[SQL_ATTR_OUTPUT_NTS] = Support::ATTR_INT32;
    m_attributeTypes[SQL_ATTR_CONNECTION_POOLING] = Support::ATTR_UINT32;
    m_attributeTypes[SQL_ATTR_CP_MATCH] = Support::ATTR_UINT32;
}

void EnvironmentAttributes::CheckFunctionSequenceError() const
{
    if (!m_isODBCVersionSet)
    {
        throw Support::ErrorException(Support::DIAG_HY010, Support::ODBC_COMPONENT_ID, "FuncSeqErr");
    }
}

AttributeData* EnvironmentAttributes::GetAttributeData(long attribute)
{
    // The version itself is exempt, so an application can ask for it before setting it.
    if (SQL_ATTR_ODBC_VERSION != attribute)
    {
        CheckFunctionSequenceError();
    }
    DSI::DSIEnvPropertyKey key;
    // The DSI environment is asked first, so a value in the map is not used for an id that has a
    // DSI key.
    if (MapToDSI(attribute, key))
    {
        return m_environment->GetDSIEnvironment()->GetProperty(key);
    }
    AttributeData* value = FindValue(attribute);
    if (nullptr == value)
    {
        throw NoDataException(orvex_wstring(L"AttrValNotFound"));
    }
    return value;
}

AttributeData* EnvironmentAttributes::GetAttribute(long attribute)
{
    CriticalSectionLock lock(GetCriticalSection());
    return GetAttributeData(attribute);
}

void EnvironmentAttributes::GetAttribute(long attribute, void* value, long bufferLength, long* stringLength)
{
    // Keeps the value alive until it has been copied out, as another thread's set could otherwise
    // delete it.
    CriticalSectionLock lock(GetCriticalSection());
    ExtractAttrData(GetWarningListener(), GetAttributeData(attribute), bufferLength, value, stringLength);
}

void EnvironmentAttributes::SetAttribute(long attribute, void* value, long stringLength)
{
    ODBCLog::Entrance(m_environment->GetLog(), "EnvironmentAttributes", "SetAttribute");
    CriticalSectionLock lock(GetCriticalSection());
    if (SQL_ATTR_ODBC_VERSION != attribute)
    {
        CheckFunctionSequenceError();
    }
    std::map<long, Support::AttributeType>::const_iterator type = m_attributeTypes.find(attribute);
    if (m_attributeTypes.end() == type)
    {
        throw ODBCInternalException(orvex_wstring(L"CannotFindAttrType"));
    }
    std::unique_ptr<AttributeData> data(MakeNewAttrData(value, type->second, stringLength));
    // Taken now because `data` is empty after release(). The 0 for other types is never used,
    // since only the version, an INT32, needs the number.
    const std::int32_t number = (Support::ATTR_INT32 == type->second) ? data->GetInt32Value() : 0;
    DSI::DSIEnvPropertyKey key;
    if (MapToDSI(attribute, key))
    {
        m_environment->GetDSIEnvironment()->SetProperty(key, data.release());
    }
    else
    {
        StoreValue(attribute, data.release());
    }
    // Done only after the value was accepted, so a failed set leaves the sequence check in force.
    // SQL_OV_ODBC2 (2) turns 2.x behaviour on, and SQL_OV_ODBC3 (3) turns it off.
    if (SQL_ATTR_ODBC_VERSION == attribute)
    {
        m_isODBCVersionSet = true;
        m_environment->GetDiagManager().SetIs2x(SQL_OV_ODBC2 == number);
    }
    NotifyAttributeChanged(attribute, value, stringLength);
}

void EnvironmentAttributes::AttributeChanged(long attribute, void* value, long length)
{
    // Goes through the full set, so a change announced before the version is known fails with
    // HY010 too.
    SetAttribute(attribute, value, length);
}
