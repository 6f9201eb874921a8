/*
 * Routes each attribute of a connection to whoever holds it: the map in the base class for the two
 * ids of IsKeptHere and for statement attributes, the DSI connection for the rest. SetAttribute
 * refuses what may not be set, finds the type, builds a typed value, hands it to its holder and
 * tells the listeners last. Reads follow the same split through GetAttributeData. The public
 * methods take the lock and call one another while holding it, which works because the lock is
 * recursive.
 */
#include "ODBC/Attributes/ConnectionAttributes.h"

#include "DSI/DSIConnProperties.h"
#include "DSI/IConnection.h"
#include "ODBC/Attributes/ConnectionAttributesInfo.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "ODBC/Statement/StatementAttributes.h"
#include "ODBC/Statement/StatementAttributesInfo.h"
#include "ODBC/Utilities/ODBCLog.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"
#include "Support/NumberConverter.h"

#include <sqlext.h>

#include <memory>
#include <string>

using namespace Orvex::ODBC;
using Orvex::Support::AttributeData;
using Orvex::Support::CriticalSectionLock;
using Orvex::Support::orvex_wstring;

namespace
{
const ConnectionAttributesInfo& Info()
{
    return ConnectionAttributesInfo::s_instance;
}

// `key` is meaningful only when this returns true; on false the callers go on to the custom
// properties.
bool MapToDSI(long attribute, Orvex::DSI::DSIConnPropertyKey& key)
{
    return Orvex::DSI::DSIConnProperties::GetInstance().MapConnAttrKeyToDSIConnPropKey(attribute, key);
}

// Being noreturn lets GetAttributeData end on this call without a return value, and lets
// SetAttribute leave `type` unset on that branch.
[[noreturn]] void ThrowInvalidAttrIdent(long attribute)
{
    throw Orvex::Support::ErrorException(
        Orvex::Support::DIAG_HY092,
        Orvex::Support::ODBC_COMPONENT_ID,
        "InvalidAttrIdent",
        {orvex_wstring(std::to_string(attribute))});
}

// These ids must match the isNonDSI rows of CONNECTION_ATTRIBUTES: SetAttribute and
// GetAttributeData go by this test, GetODBCAttribute by the table.
bool IsKeptHere(long attribute)
{
    return (SQL_ATTR_ASYNC_ENABLE == attribute) || (SQL_ATTR_METADATA_ID == attribute);
}
}

ConnectionAttributes::ConnectionAttributes(Connection* connection, EnvironmentAttributes* environmentAttributes) :
    Attributes(&connection->GetDiagManager()),
    m_connection(connection),
    m_environmentAttributes(environmentAttributes)
{
    // Runs after the base is built, because the defaults go into its map.
    SetDefaults();
}

ConnectionAttributes::~ConnectionAttributes() = default;

// Fills only the gaps, so an existing value is kept. The types match the rows of
// CONNECTION_ATTRIBUTES, so a default reads back with the same width as a value set later.
// Listeners are not told.
void ConnectionAttributes::SetDefaults()
{
    if (nullptr == FindValue(SQL_ATTR_ASYNC_ENABLE))
    {
        StoreValue(SQL_ATTR_ASYNC_ENABLE, AttributeData::MakeNewUIntNativeAttributeData(SQL_ASYNC_ENABLE_OFF));
    }
    if (nullptr == FindValue(SQL_ATTR_METADATA_ID))
    {
        StoreValue(SQL_ATTR_METADATA_ID, AttributeData::MakeNewUInt32AttributeData(SQL_FALSE));
    }
}

bool ConnectionAttributes::IsCustomAttribute(long attribute)
{
    CriticalSectionLock lock(GetCriticalSection());
    return m_connection->GetDSIConnection()->IsCustomProperty(static_cast<int>(attribute));
}

Orvex::Support::AttributeType ConnectionAttributes::GetCustomAttributeType(long attribute)
{
    CriticalSectionLock lock(GetCriticalSection());
    DSI::IConnection* dsiConnection = m_connection->GetDSIConnection();
    // Tested first, so the DSI connection is asked for a type only when it knows the id.
    if (!dsiConnection->IsCustomProperty(static_cast<int>(attribute)))
    {
        ThrowInvalidAttrIdent(attribute);
    }
    return dsiConnection->GetCustomPropertyType(static_cast<int>(attribute));
}

bool ConnectionAttributes::IsConnectionAttributeSet(long attribute)
{
    CriticalSectionLock lock(GetCriticalSection());
    if (!Info().IsConnectionAttribute(attribute))
    {
        return false;
    }
    if (Info().IsNonDSIAttribute(attribute) && (nullptr != FindValue(attribute)))
    {
        return true;
    }
    return m_connection->GetDSIConnection()->IsCustomProperty(static_cast<int>(attribute));
}

AttributeData* ConnectionAttributes::GetAttributeData(long attribute)
{
    // SetAttribute has no such test, so this id is refused only when read.
    if (SQL_ATTR_ANSI_APP == attribute)
    {
        ThrowInvalidAttrIdent(attribute);
    }
    if (IsKeptHere(attribute))
    {
        AttributeData* value = FindValue(attribute);
        if (nullptr == value)
        {
            throw NoDataException(orvex_wstring(L"AttrValNotFound"));
        }
        return value;
    }
    DSI::IConnection* dsiConnection = m_connection->GetDSIConnection();
    DSI::DSIConnPropertyKey key;
    // Standard properties come before custom ones, so an id with a DSI key never reaches the
    // custom lookup. The value returned stays owned by the DSI connection.
    if (MapToDSI(attribute, key))
    {
        return dsiConnection->GetProperty(key);
    }
    if (dsiConnection->IsCustomProperty(static_cast<int>(attribute)))
    {
        return dsiConnection->GetCustomProperty(static_cast<int>(attribute));
    }
    ThrowInvalidAttrIdent(attribute);
}

AttributeData* ConnectionAttributes::GetAttribute(long attribute)
{
    CriticalSectionLock lock(GetCriticalSection());
    // A statement attribute set at connection level is answered from the map. One with no value
    // there falls through and ends in HY092 unless the DSI connection knows it. The two kept ids
    // are left to GetAttributeData, which reports a missing value as no data instead.
    if (StatementAttributesInfo::IsStatementAttribute(attribute) && !IsKeptHere(attribute))
    {
        AttributeData* value = FindValue(attribute);
        if (nullptr != value)
        {
            return value;
        }
    }
    return GetAttributeData(attribute);
}

void ConnectionAttributes::GetAttribute(long attribute, void* value, long bufferLength, long* stringLength)
{
    // Held across both calls, so that another thread cannot replace and delete the value between
    // finding it and copying it out.
    CriticalSectionLock lock(GetCriticalSection());
    ExtractAttrData(GetWarningListener(), GetAttribute(attribute), bufferLength, value, stringLength);
}

AttributeData* ConnectionAttributes::GetODBCAttribute(long attribute)
{
    CriticalSectionLock lock(GetCriticalSection());
    if (StatementAttributesInfo::IsStatementAttribute(attribute))
    {
        // Null means either that the value is held elsewhere or that none was stored; callers
        // cannot tell the two apart.
        return StatementAttributesInfo::IsNonDSIAttribute(attribute) ? FindValue(attribute) : nullptr;
    }
    // Also refuses a custom property whose id is in neither table.
    if (!Info().IsConnectionAttribute(attribute))
    {
        ThrowInvalidAttrIdent(attribute);
    }
    return Info().IsNonDSIAttribute(attribute) ? FindValue(attribute) : nullptr;
}

AttributeData* ConnectionAttributes::GetStatementAttributeValue(long attribute)
{
    CriticalSectionLock lock(GetCriticalSection());
    // Unlike GetODBCAttribute, an unknown id gives null here and not an exception.
    return StatementAttributesInfo::IsStatementAttribute(attribute) ? FindValue(attribute) : nullptr;
}

void ConnectionAttributes::SetAttribute(long attribute, void* value, long stringLength)
{
    ODBCLog::Entrance(m_connection->GetLog(), "ConnectionAttributes", "SetAttribute");
    CriticalSectionLock lock(GetCriticalSection());
    // Checked on the raw pointer value, before anything is converted or stored. Only switching on
    // is refused; SQL_ASYNC_ENABLE_OFF goes on through the normal path.
    if ((SQL_ATTR_ASYNC_ENABLE == attribute) &&
        (SQL_ASYNC_ENABLE_ON == reinterpret_cast<std::uintptr_t>(value)))
    {
        throw Support::ErrorException(Support::DIAG_HYC00, Support::ODBC_COMPONENT_ID, "SetAsyncEnabNotSupported");
    }
    // The kept ids skip the statement table's read-only test, because the connection table alone
    // decides for them.
    if (Info().IsReadOnlyAttribute(attribute) ||
        (!IsKeptHere(attribute) && StatementAttributesInfo::IsReadOnlyAttribute(attribute)))
    {
        throw Support::ErrorException(Support::DIAG_HY092, Support::ODBC_COMPONENT_ID, "CannotSetReadOnlyAttr");
    }
    DSI::IConnection* dsiConnection = m_connection->GetDSIConnection();
    Support::AttributeType type;
    bool isStatementAttribute = false;
    // The order settles ids found in more than one place: the connection table wins over the
    // statement table, and both win over custom properties.
    if (Info().IsConnectionAttribute(attribute))
    {
        type = Info().GetAttributeType(attribute);
    }
    else if (StatementAttributesInfo::IsStatementAttribute(attribute))
    {
        type = StatementAttributesInfo::GetAttributeType(attribute);
        isStatementAttribute = true;
    }
    else if (dsiConnection->IsCustomProperty(static_cast<int>(attribute)))
    {
        type = dsiConnection->GetCustomPropertyType(static_cast<int>(attribute));
    }
    else
    {
        Support::ILogger* log = m_connection->GetLog();
        if (nullptr != log)
        {
            log->LogInfo("Orvex::ODBC", "ConnectionAttributes", "SetAttribute", "Invalid attribute: %d",
                static_cast<int>(attribute));
        }
        ThrowInvalidAttrIdent(attribute);
    }
    // Converted before any holder is touched, so a failure here leaves the old value in place.
    // Until release() the smart pointer also frees the value on each early exit below.
    std::unique_ptr<AttributeData> data(MakeNewAttrData(value, type, stringLength));
    DSI::DSIConnPropertyKey key;
    if (isStatementAttribute)
    {
        if (!StatementAttributes::IsValueSupported(attribute, data.get()))
        {
            // An unsupported cursor type is answered with a warning, not an error: the call
            // returns normally, nothing is stored and no listener is told. Other unsupported
            // values fail with HY024.
            if (SQL_ATTR_CURSOR_TYPE == attribute)
            {
                m_connection->GetDiagManager().PostWarning(
                    Support::DIAG_01S02, Support::ODBC_COMPONENT_ID, orvex_wstring(L"OptAttrValChangedWarn"), -1, -1);
                return;
            }
            throw Support::ErrorException(Support::DIAG_HY024, Support::ODBC_COMPONENT_ID, "InvalidAttrVal");
        }
        StoreValue(attribute, data.release());
    }
    else if (IsKeptHere(attribute))
    {
        StoreValue(attribute, data.release());
    }
    else if (MapToDSI(attribute, key))
    {
        // Ownership passes to the DSI connection here, as it does for a custom property below.
        dsiConnection->SetProperty(key, data.release());
    }
    else
    {
        // Reached by custom properties and also by connection attributes of the table that have no
        // DSI key.
        dsiConnection->SetCustomProperty(static_cast<int>(attribute), data.release());
    }
    // Only accepted changes get here. Listeners receive the application's raw pointer and length,
    // not the typed value, so each must convert them during the call, while the lock is held.
    NotifyAttributeChanged(attribute, value, stringLength);
}

void ConnectionAttributes::AttributeChanged(long attribute, void* value, long length)
{
    // A change announced by another attribute set passes the same checks as a direct call, can
    // throw back into the announcer, and is passed on to this object's own listeners. Registering
    // two sets with each other would therefore recurse without end.
    SetAttribute(attribute, value, length);
}
