/*
 * Decides where a statement attribute lives and reads or writes it there: a header field of a
 * current descriptor, the choice of descriptor itself, a value stored in this object, or a
 * property of the DSI statement. Construction seeds the stored values and DSI properties from the
 * connection's attributes, then listens to the connection so that later changes arrive through
 * SetAttribute. SetAttribute refuses read-only attributes first, then sorts the rest by category.
 * When the DSI statement accepts only a similar value, the former one is kept until
 * RevertToSavedSettings puts it back.
 */
#include "ODBC/Statement/StatementAttributes.h"

#include "DSI/DSIConnProperties.h"
#include "DSI/DSIStmtProperties.h"
#include "DSI/IConnection.h"
#include "DSI/IStatement.h"
#include "ODBC/Attributes/ConnectionAttributes.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Descriptor/AppDescriptor.h"
#include "ODBC/Descriptor/ImplParamDescriptor.h"
#include "ODBC/Descriptor/ImplRowDescriptor.h"
#include "ODBC/Driver/Driver.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Statement/StatementAttributesInfo.h"
#include "ODBC/Utilities/ODBCLog.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

#include <sqlext.h>

#include <string>

using namespace Orvex::ODBC;
using Orvex::Support::AttributeData;
using Orvex::Support::CriticalSectionLock;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;

namespace
{
const char* const CLASS_NAME = "StatementAttributes";

// The digits are plain ASCII, so AsciiKey can turn them into the wide message parameter. The
// temporary string lives until the full expression ends, which keeps its c_str pointer valid for
// the call.
orvex_wstring Decimal(long value)
{
    return ErrorException::AsciiKey(std::to_string(value).c_str());
}

// The noreturn mark matters: SetODBCAttribute ends in this call without a return statement.
[[noreturn]] void Throw(Orvex::Support::DiagState state, const char* key)
{
    throw ErrorException(state, Orvex::Support::ODBC_COMPONENT_ID, key);
}

[[noreturn]] void ThrowInvalidIdent(long attribute)
{
    throw ErrorException(Orvex::Support::DIAG_HY092, Orvex::Support::ODBC_COMPONENT_ID, "InvalidAttrIdent", {Decimal(attribute)});
}

// False means the attribute has no DSI property key. Callers declare the key without a value, so
// they may read it only after a true result.
bool GetDSIKey(long attribute, Orvex::DSI::DSIStmtPropertyKey& key)
{
    return Orvex::DSI::DSIStmtProperties::GetInstance().MapStmtAttrKeyToDSIStmtPropKey(attribute, key);
}

// The DSI connection's answer for automatic IPD population, or null.
AttributeData* GetAutoIPDProperty(Statement* statement)
{
    Orvex::DSI::DSIConnPropertyKey key;
    if (!Orvex::DSI::DSIConnProperties::GetInstance().MapConnAttrKeyToDSIConnPropKey(SQL_ATTR_AUTO_IPD, key))
    {
        return nullptr;
    }
    return statement->GetParentConnection()->GetDSIConnection()->GetProperty(key);
}
}

// Stored ODBC values come first, DSI properties second, the listener registration last. An
// inherited value that the statement can't support is replaced by the default without a warning: a
// connection-level SQL_ATTR_CURSOR_TYPE of 3 (static) fails IsValueSupported, so 0 (forward only)
// is stored.
StatementAttributes::StatementAttributes(Statement* statement, ConnectionAttributes* connectionAttributes) :
    Attributes(&statement->GetDiagManager()), m_statement(statement), m_connectionAttributes(connectionAttributes)
{
    AttributeData* autoIPD = GetAutoIPDProperty(statement);
    // A connection that gives no answer counts as one without automatic IPD population, so 0 is
    // stored; only an answer of exactly 1 turns it on.
    StoreValue(
        SQL_ATTR_ENABLE_AUTO_IPD,
        AttributeData::MakeNewUIntNativeAttributeData(((nullptr != autoIPD) && (1 == autoIPD->GetUInt32Value())) ? 1 : 0));
    for (long attribute : StatementAttributesInfo::GetODBCOnlyAttributes())
    {
        // Already stored above from the DSI connection's answer; going on would overwrite that
        // with an inherited or default value.
        if (SQL_ATTR_ENABLE_AUTO_IPD == attribute)
        {
            continue;
        }
        // The pointer still belongs to the connection's attributes, hence the clone or rebuilt
        // value below. The null test has to come first because IsValueSupported reads through the
        // pointer.
        const AttributeData* inherited = connectionAttributes->GetODBCAttribute(attribute);
        if ((nullptr == inherited) || !IsValueSupported(attribute, inherited))
        {
            StoreValue(attribute, GetNewODBCSpecDefaultValue(attribute));
        }
        else if (SQL_ATTR_METADATA_ID == attribute)
        {
            // The connection's value is read as 32 bits and rebuilt at native width, the type its
            // default has too. A plain clone would carry the connection's own type into the
            // statement.
            StoreValue(attribute, AttributeData::MakeNewUIntNativeAttributeData(inherited->GetUInt32Value()));
        }
        else
        {
            StoreValue(attribute, inherited->Clone());
        }
    }
    DSI::IStatement* dsiStatement = statement->GetDSIStatement();
    for (long attribute : StatementAttributesInfo::GetDSIOnlyAttributes())
    {
        const AttributeData* inherited = connectionAttributes->GetStatementAttributeValue(attribute);
        DSI::DSIStmtPropertyKey key;
        if ((nullptr == inherited) || !GetDSIKey(attribute, key))
        {
            // With nothing inherited, or no key to set it by, the DSI statement keeps its own
            // value.
            continue;
        }
        // The clone is owned here until release hands it to SetProperty, so a value the DSI
        // statement rejects is freed and its property stays untouched.
        std::unique_ptr<AttributeData> value(inherited->Clone());
        if (dsiStatement->IsValueSupported(key, value.get()))
        {
            dsiStatement->SetProperty(key, value.release());
        }
    }
    // Kept last: if anything above throws, the destructor doesn't run, and an earlier registration
    // would leave the connection with a pointer to a dead listener.
    connectionAttributes->RegisterListener(this);
}

// Uses the connection's attributes, so they must outlive this object.
StatementAttributes::~StatementAttributes()
{
    m_connectionAttributes->UnregisterListener(this);
}

// Takes over a change made on the connection. Descriptor and custom attributes that fall in
// neither category are ignored, while the others go through the full SetAttribute path, so an
// exception raised there reaches the notifier.
void StatementAttributes::AttributeChanged(long attribute, void* value, long length)
{
    if (StatementAttributesInfo::IsNonDSIAttribute(attribute) || StatementAttributesInfo::IsDSIOnlyAttribute(attribute))
    {
        SetAttribute(attribute, value, length);
    }
}

// Maps an attribute to the descriptor and header field that hold it. ARD and APD are looked up at
// each call, so the value belongs to the descriptor and not to the statement: after
// SQL_ATTR_ROW_ARRAY_SIZE is set to 50 on an explicit ARD, going back to the implicit one brings
// back that descriptor's own size. Operation and status pointers share SQL_DESC_ARRAY_STATUS_PTR;
// the first sits on the application descriptor, the second on the implementation descriptor.
std::pair<Descriptor*, SQLSMALLINT> StatementAttributes::GetHeaderTarget(long attribute) const
{
    switch (attribute)
    {
        case SQL_ATTR_ROW_BIND_TYPE:
            return {m_statement->GetCurrentARD(), SQL_DESC_BIND_TYPE};
        case SQL_ATTR_PARAM_BIND_OFFSET_PTR:
            return {m_statement->GetCurrentAPD(), SQL_DESC_BIND_OFFSET_PTR};
        case SQL_ATTR_PARAM_BIND_TYPE:
            return {m_statement->GetCurrentAPD(), SQL_DESC_BIND_TYPE};
        case SQL_ATTR_PARAM_OPERATION_PTR:
            return {m_statement->GetCurrentAPD(), SQL_DESC_ARRAY_STATUS_PTR};
        case SQL_ATTR_PARAM_STATUS_PTR:
            return {m_statement->GetIPD(), SQL_DESC_ARRAY_STATUS_PTR};
        case SQL_ATTR_PARAMS_PROCESSED_PTR:
            return {m_statement->GetIPD(), SQL_DESC_ROWS_PROCESSED_PTR};
        case SQL_ATTR_PARAMSET_SIZE:
            return {m_statement->GetCurrentAPD(), SQL_DESC_ARRAY_SIZE};
        case SQL_ATTR_ROW_BIND_OFFSET_PTR:
            return {m_statement->GetCurrentARD(), SQL_DESC_BIND_OFFSET_PTR};
        case SQL_ATTR_ROW_OPERATION_PTR:
            return {m_statement->GetCurrentARD(), SQL_DESC_ARRAY_STATUS_PTR};
        case SQL_ATTR_ROW_STATUS_PTR:
            return {m_statement->GetIRD(), SQL_DESC_ARRAY_STATUS_PTR};
        case SQL_ATTR_ROWS_FETCHED_PTR:
            return {m_statement->GetIRD(), SQL_DESC_ROWS_PROCESSED_PTR};
        case SQL_ATTR_ROW_ARRAY_SIZE:
            return {m_statement->GetCurrentARD(), SQL_DESC_ARRAY_SIZE};
        default:
            throw ODBCInternalException(orvex_wstring(L"InvalidAttrIdent"), {Decimal(attribute)});
    }
}

// Installs the ARD or APD named by a handle. All checks come before the install at the end, so a
// refused handle leaves the current descriptor in place.
void StatementAttributes::SetDescriptorHandle(long attribute, void* handle)
{
    const bool isRow = (SQL_ATTR_APP_ROW_DESC == attribute);
    if (!isRow && (SQL_ATTR_APP_PARAM_DESC != attribute))
    {
        throw ODBCInternalException(orvex_wstring(L"InvalidAttrIdent"), {Decimal(attribute)});
    }
    AppDescriptor* descriptor = nullptr;
    if (nullptr == handle)
    {
        // The statement's own descriptor of the role comes back.
        descriptor = isRow ? m_statement->GetImplicitARD() : m_statement->GetImplicitAPD();
    }
    else
    {
        descriptor = Driver::GetDriver()->GetAppDescriptor(handle);
        // A freed or unknown handle, or an implementation descriptor's.
        if (nullptr == descriptor)
        {
            Throw(Support::DIAG_HY024, "InvalidAttrVal");
        }
        // An explicit descriptor may serve any statement of its own connection. An implicit one is
        // accepted only by the statement it was made for and only in its original role, so passing
        // the statement's implicit APD as its ARD gives HY017.
        if (descriptor->IsExplicit())
        {
            if (descriptor->GetParentConnection() != m_statement->GetParentConnection())
            {
                Throw(Support::DIAG_HY024, "ExplAppDescHandleNotFromSameConn");
            }
        }
        else if (isRow ? !m_statement->IsOriginalImplicitARD(descriptor) : !m_statement->IsOriginalImplicitAPD(descriptor))
        {
            Throw(Support::DIAG_HY017, "ImplicitAppDescHandleNotOrig");
        }
    }
    if (isRow)
    {
        m_statement->SetARDExplicitDescriptor(descriptor);
    }
    else
    {
        m_statement->SetAPDExplicitDescriptor(descriptor);
    }
}

// Checks run from the most specific category to the most general, and the order decides which
// error the application sees. The value pointer holds either an integer or an address, depending
// on the attribute.
void StatementAttributes::SetAttribute(long attribute, void* value, long stringLength)
{
    ODBCLog::Entrance(m_statement->GetLog(), CLASS_NAME, "SetAttribute");
    CriticalSectionLock lock(GetCriticalSection());
    // Must precede the descriptor handle branch: SQL_ATTR_IMP_ROW_DESC and SQL_ATTR_IMP_PARAM_DESC
    // would otherwise reach SetDescriptorHandle, which knows just the two application roles and
    // throws an internal error instead of HY017.
    if (StatementAttributesInfo::IsReadOnlyAttribute(attribute))
    {
        if ((SQL_ATTR_IMP_ROW_DESC == attribute) || (SQL_ATTR_IMP_PARAM_DESC == attribute))
        {
            Throw(Support::DIAG_HY017, "CannotSetImpDescHandle");
        }
        if (SQL_ATTR_ASYNC_ENABLE == attribute)
        {
            Throw(Support::DIAG_HYC00, "SetAsyncEnabNotSupported");
        }
        Throw(Support::DIAG_HY092, "CannotSetReadOnlyAttr");
    }
    if (StatementAttributesInfo::IsDescHeaderAttribute(attribute))
    {
        const std::pair<Descriptor*, SQLSMALLINT> target = GetHeaderTarget(attribute);
        // For these two fields the pointer argument is itself the number: a row array size of 100
        // arrives as the pointer value 100. It is copied into a local so that SetHeaderField gets
        // an address to read from. The remaining header fields are real pointers and pass through
        // unchanged.
        if ((SQL_DESC_BIND_TYPE == target.second) || (SQL_DESC_ARRAY_SIZE == target.second))
        {
            SQLULEN size = static_cast<SQLULEN>(reinterpret_cast<std::uintptr_t>(value));
            target.first->SetHeaderField(target.second, &size);
        }
        else
        {
            target.first->SetHeaderField(target.second, value);
        }
        // Header fields and descriptor handles return early, so NotifyAttributeChanged isn't
        // called for them.
        return;
    }
    if (StatementAttributesInfo::IsDescHandleAttribute(attribute))
    {
        return SetDescriptorHandle(attribute, value);
    }
    if (SQL_ATTR_ENABLE_AUTO_IPD == attribute)
    {
        // Unlike the constructor, which treats a missing answer as off, an explicit set treats it
        // as an internal error.
        const AttributeData* supported = GetAutoIPDProperty(m_statement);
        if (nullptr == supported)
        {
            throw ODBCInternalException(orvex_wstring(L"ObtainCheckingConnAttrFailed"));
        }
        if (0 == supported->GetUInt32Value())
        {
            Throw(Support::DIAG_HYC00, "AutoPopIpdNotSupported");
        }
    }
    DSI::IStatement* dsiStatement = m_statement->GetDSIStatement();
    Support::AttributeType type;
    // The type has to be known before the value is wrapped, since it tells MakeNewAttrData how to
    // read the raw pointer. Standard attributes get it from the table, custom ones from the DSI
    // statement.
    if (StatementAttributesInfo::IsStatementAttribute(attribute))
    {
        type = StatementAttributesInfo::GetAttributeType(attribute);
    }
    else if (dsiStatement->IsCustomProperty(static_cast<int>(attribute)))
    {
        type = dsiStatement->GetCustomPropertyType(static_cast<int>(attribute));
    }
    else
    {
        if (nullptr != m_statement->GetLog())
        {
            m_statement->GetLog()->LogInfo("Orvex::ODBC", CLASS_NAME, "SetAttribute", "Invalid attribute: %d", static_cast<int>(attribute));
        }
        ThrowInvalidIdent(attribute);
    }
    std::unique_ptr<AttributeData> data(MakeNewAttrData(value, type, stringLength));
    if (StatementAttributesInfo::IsNonDSIAttribute(attribute))
    {
        // False means a warning was posted and the old value stayed, so there is no change to
        // announce.
        if (!SetODBCAttribute(attribute, std::move(data)))
        {
            return;
        }
    }
    else
    {
        SetDSIAttribute(attribute, std::move(data));
    }
    NotifyAttributeChanged(attribute, value, stringLength);
}

// Returns true when the value was stored. An unsupported cursor type is the one mild case: asking
// for a static cursor posts 01S02, keeps the stored type and returns false. Other unsupported
// values throw HY024.
bool StatementAttributes::SetODBCAttribute(long attribute, std::unique_ptr<AttributeData> value)
{
    if (IsValueSupported(attribute, value.get()))
    {
        StoreValue(attribute, value.release());
        return true;
    }
    if (SQL_ATTR_CURSOR_TYPE == attribute)
    {
        m_statement->GetDiagManager().PostWarning(
            Support::DIAG_01S02, Support::ODBC_COMPONENT_ID, orvex_wstring(L"OptAttrValChangedWarn"), -1, -1);
        return false;
    }
    Throw(Support::DIAG_HY024, "InvalidAttrVal");
}

// Tries the exact value first, then, for modifiable attributes only, the nearest value the DSI
// statement offers.
void StatementAttributes::SetDSIAttribute(long attribute, std::unique_ptr<AttributeData> value)
{
    DSI::IStatement* dsiStatement = m_statement->GetDSIStatement();
    DSI::DSIStmtPropertyKey key;
    // Without a property key the attribute goes to the DSI statement as a custom property, with no
    // support check or substitute.
    if (!GetDSIKey(attribute, key))
    {
        dsiStatement->SetCustomProperty(static_cast<int>(attribute), value.release());
        return;
    }
    if (dsiStatement->IsValueSupported(key, value.get()))
    {
        dsiStatement->SetProperty(key, value.release());
        return;
    }
    if (!StatementAttributesInfo::IsModifiableAttribute(attribute))
    {
        Throw(Support::DIAG_HY024, "InvalidAttrVal");
    }
    std::unique_ptr<AttributeData> similar(dsiStatement->GetNewSimilarValue(key, value.get()));
    if (nullptr == similar)
    {
        Throw(Support::DIAG_HY024, "InvalidAttrVal");
    }
    // Only the first substitution saves a value. If the property was 0, and requests for 10 and
    // then 20 were replaced by 8 and 16, the saved value remains 0, not 8. The clone is taken
    // before SetProperty replaces the current value; a property without a value is saved as null.
    if (m_savedSettings.end() == m_savedSettings.find(attribute))
    {
        const AttributeData* current = dsiStatement->GetProperty(key);
        m_savedSettings[attribute].reset((nullptr == current) ? nullptr : current->Clone());
    }
    m_statement->GetDiagManager().PostWarning(
        Support::DIAG_01S02, Support::ODBC_COMPONENT_ID, orvex_wstring(L"OptAttrValChangedWarn"), -1, -1);
    dsiStatement->SetProperty(key, similar.release());
}

// Copies the value into the caller's buffer. Header fields and descriptor handles are read from
// the descriptors; the rest comes through the other GetAttribute.
void StatementAttributes::GetAttribute(long attribute, void* value, long bufferLength, long* stringLength)
{
    CriticalSectionLock lock(GetCriticalSection());
    if (StatementAttributesInfo::IsDescHeaderAttribute(attribute))
    {
        const std::pair<Descriptor*, SQLSMALLINT> target = GetHeaderTarget(attribute);
        // GetHeaderField reports an SQLINTEGER while the caller's length is a long, so a local
        // takes it; this also lets the caller pass no length pointer.
        SQLINTEGER length = 0;
        target.first->GetHeaderField(target.second, value, &length);
        if (nullptr != stringLength)
        {
            *stringLength = length;
        }
        return;
    }
    if (StatementAttributesInfo::IsDescHandleAttribute(attribute))
    {
        // SQL_ATTR_APP_ROW_DESC takes the default branch below and keeps this initial choice.
        Descriptor* descriptor = m_statement->GetCurrentARD();
        switch (attribute)
        {
            case SQL_ATTR_APP_PARAM_DESC:
                descriptor = m_statement->GetCurrentAPD();
                break;
            case SQL_ATTR_IMP_ROW_DESC:
                descriptor = m_statement->GetIRD();
                break;
            case SQL_ATTR_IMP_PARAM_DESC:
                descriptor = m_statement->GetIPD();
                break;
            default:
                break;
        }
        *static_cast<SQLHDESC*>(value) = descriptor->GetHandle();
        return;
    }
    ExtractAttrData(&m_statement->GetDiagManager(), GetAttribute(attribute), bufferLength, value, stringLength);
}

// Hands back the pointer it gets without cloning it, and the lock is released on return. An
// attribute that is neither stored, mapped to a DSI key nor custom throws HY092.
AttributeData* StatementAttributes::GetAttribute(long attribute)
{
    CriticalSectionLock lock(GetCriticalSection());
    if (StatementAttributesInfo::IsNonDSIAttribute(attribute))
    {
        return FindValue(attribute);
    }
    DSI::IStatement* dsiStatement = m_statement->GetDSIStatement();
    DSI::DSIStmtPropertyKey key;
    if (StatementAttributesInfo::IsDSIOnlyAttribute(attribute) && GetDSIKey(attribute, key))
    {
        return dsiStatement->GetProperty(key);
    }
    if (dsiStatement->IsCustomProperty(static_cast<int>(attribute)))
    {
        return dsiStatement->GetCustomProperty(static_cast<int>(attribute));
    }
    ThrowInvalidIdent(attribute);
}

bool StatementAttributes::IsCustomAttribute(long attribute)
{
    CriticalSectionLock lock(GetCriticalSection());
    return m_statement->GetDSIStatement()->IsCustomProperty(static_cast<int>(attribute));
}

Orvex::Support::AttributeType StatementAttributes::GetCustomAttributeType(long attribute)
{
    // IsCustomAttribute enters the same critical section again while it is held here, so the lock
    // has to allow re-entry by its owning thread.
    CriticalSectionLock lock(GetCriticalSection());
    if (!IsCustomAttribute(attribute))
    {
        ThrowInvalidIdent(attribute);
    }
    return m_statement->GetDSIStatement()->GetCustomPropertyType(static_cast<int>(attribute));
}

// Puts back the values that SetDSIAttribute set aside. It writes straight to the DSI statement, so
// there is no support check and no listener is told.
void StatementAttributes::RevertToSavedSettings()
{
    CriticalSectionLock lock(GetCriticalSection());
    std::map<long, std::unique_ptr<AttributeData>> saved;
    // Emptying the member first means each saved value is used at most once: a second call finds
    // nothing to do, and if an entry throws, the remaining ones are dropped with the local map.
    saved.swap(m_savedSettings);
    for (std::pair<const long, std::unique_ptr<AttributeData>>& entry : saved)
    {
        DSI::DSIStmtPropertyKey key;
        if (!GetDSIKey(entry.first, key))
        {
            throw ODBCInternalException(orvex_wstring(L"RevertAttrValueToOrigFailed"));
        }
        // A null entry records that the property had no value when it was replaced; there is
        // nothing to restore, so the substitute stays.
        if (nullptr != entry.second)
        {
            m_statement->GetDSIStatement()->SetProperty(key, entry.second.release());
        }
    }
}

// Returns a new value that the constructor passes to StoreValue. An attribute added to
// GetODBCOnlyAttributes needs a case here as well; without it, creating a statement throws
// whenever the connection has no usable value to inherit.
AttributeData* StatementAttributes::GetNewODBCSpecDefaultValue(long attribute)
{
    switch (attribute)
    {
        case SQL_ATTR_CURSOR_SENSITIVITY:
        case SQL_ATTR_CURSOR_SCROLLABLE:
        case SQL_ATTR_QUERY_TIMEOUT:
        case SQL_ATTR_MAX_ROWS:
        case SQL_ATTR_NOSCAN:
        case SQL_ATTR_MAX_LENGTH:
        case SQL_ATTR_ASYNC_ENABLE:
        case SQL_ATTR_CURSOR_TYPE:
        case SQL_ATTR_USE_BOOKMARKS:
        case SQL_ATTR_ROW_NUMBER:
        case SQL_ATTR_ENABLE_AUTO_IPD:
        case SQL_ATTR_METADATA_ID:
            return AttributeData::MakeNewUIntNativeAttributeData(0);
        // Here 1 stands for SQL_CONCUR_READ_ONLY and SQL_RD_ON, so zero would not do as the
        // default.
        case SQL_ATTR_CONCURRENCY:
        case SQL_ATTR_RETRIEVE_DATA:
            return AttributeData::MakeNewUIntNativeAttributeData(1);
        case SQL_ROWSET_SIZE:
            // The only default made as a 32-bit value; the others have native width.
            return AttributeData::MakeNewUInt32AttributeData(1);
        default:
            throw ODBCInternalException(orvex_wstring(L"ObtainDefaultStmtAttrValueFailed"));
    }
}

// Judges both inherited and newly set values, and needs a non-null one. Each listed attribute has
// a single accepted value; unlisted ones pass unchecked. A concurrency of 2 (SQL_CONCUR_LOCK)
// fails: inherited, it gives way to the default 1, while set by the application it ends in HY024.
bool StatementAttributes::IsValueSupported(long attribute, const AttributeData* value)
{
    switch (attribute)
    {
        case SQL_ATTR_CURSOR_TYPE:
            return SQL_CURSOR_FORWARD_ONLY == value->GetUIntNativeValue();
        case SQL_ATTR_CONCURRENCY:
            return SQL_CONCUR_READ_ONLY == value->GetUIntNativeValue();
        case SQL_ATTR_CURSOR_SENSITIVITY:
            return SQL_INSENSITIVE == value->GetUIntNativeValue();
        case SQL_ATTR_USE_BOOKMARKS:
            return SQL_UB_OFF == value->GetUIntNativeValue();
        case SQL_ATTR_CURSOR_SCROLLABLE:
            return SQL_NONSCROLLABLE == value->GetUIntNativeValue();
        default:
            return true;
    }
}
