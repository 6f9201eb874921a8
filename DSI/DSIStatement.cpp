/*
 * Keeps a statement's properties in a map that owns the values, and checks requested values
 * against limits held in the same map. The constructor can fill the map from the default table,
 * and SetProperty replaces entries later. GetLimits finds the bounds of a property;
 * IsValueSupported uses them to accept or reject a value, and GetNewSimilarValue to offer a
 * substitute. Log and message source come from the parent connection, which must stay valid while
 * they are asked for.
 */
#include "DSI/DSIStatement.h"

#include "DSI/DSIClonePropertyMap.h"
#include "DSI/DSIException.h"
#include "DSI/DSIStmtProperties.h"
#include "DSI/DSIStmtPropertyDefaults.h"
#include "DSI/IConnection.h"
#include "Support/AttributeData.h"

#include <string>

namespace Orvex::DSI {

using Support::AttributeData;
using Support::orvex_wstring;

namespace {

const DSIStmtPropertyKey RETRIEVE_DATA_KEY = DSIStmtPropertyKey(5);

[[noreturn]] void ThrowWithKey(const wchar_t* messageKey, int key)
{
    throw DSIException(orvex_wstring(messageKey), { orvex_wstring(std::to_string(key)) });
}

} // namespace

DSIStatement::DSIStatement(IConnection* parent, bool setDefaults) :
    m_parentConnection(parent),
    m_warningListener(nullptr)
{
    if (setDefaults)
    {
        for (const DSIStmtPropertyDefault& row : DSI_STMT_PROPERTY_DEFAULTS)
        {
            // A row that is not set leaves its key absent, so GetProperty throws for it until a
            // value is set.
            if (row.isSet)
            {
                SetProperty(DSIStmtPropertyKey(row.key), MakeNewPropertyValue(row.type, row.number, nullptr));
            }
        }
    }
}

DSIStatement::~DSIStatement()
{
    ClearPropertyValues();
}

void DSIStatement::ClonePropertyMap(DSIStmtPropertyMap& out)
{
    DSIClonePropertyMap(m_properties, out);
}

AttributeData* DSIStatement::GetCustomProperty(int key)
{
    ThrowWithKey(L"CustomPropNotFound", key);
}

Support::AttributeType DSIStatement::GetCustomPropertyType(int key)
{
    ThrowWithKey(L"CustomPropNotFound", key);
}

Support::ILogger* DSIStatement::GetLog()
{
    return m_parentConnection->GetLog();
}

IMessageSource* DSIStatement::GetMessageSource()
{
    return m_parentConnection->GetMessageSource();
}

// The limits returned still belong to m_properties, so they are valid only until those entries are
// replaced or cleared. Null means that there is no such bound.
void DSIStatement::GetLimits(DSIStmtPropertyKey key, AttributeData*& upper, AttributeData*& lower)
{
    DSIStmtPropertyLimitKeys limits;
    if (!DSIStmtProperties::GetInstance().MapDSIStmtPropKeyToDSIStmtPropLimitations(key, limits))
    {
        ThrowWithKey(L"DSIStmtPropLimitNotFound", key);
    }
    const auto foundUpper = m_properties.find(limits.upperLimit);
    // An upper limit of 0 counts as no limit, while a lower limit is passed on whatever its value.
    upper = ((m_properties.end() != foundUpper) && (0 != foundUpper->second->GetUIntNativeValue()))
        ? foundUpper->second.get()
        : nullptr;
    const auto foundLower = m_properties.find(limits.lowerLimit);
    lower = (m_properties.end() != foundLower) ? foundLower->second.get() : nullptr;
}

// Gives a clone of the nearest limit, or null when no substitute is offered. With limits 10 and
// 100, a request for 500 gives 100, 5 gives 10, and 50 gives null.
AttributeData* DSIStatement::GetNewSimilarValue(DSIStmtPropertyKey key, AttributeData* value)
{
    AttributeData* upper = nullptr;
    AttributeData* lower = nullptr;
    GetLimits(key, upper, lower);
    const std::uintptr_t requested = value->GetUIntNativeValue();
    if (nullptr != upper)
    {
        // Equal limits allow one value only, and no substitute is offered: with both at 5, a
        // request for 7 gives null.
        if ((nullptr != lower) && (lower->GetUIntNativeValue() == upper->GetUIntNativeValue()))
        {
            return nullptr;
        }
        if (upper->GetUIntNativeValue() < requested)
        {
            return upper->Clone();
        }
    }
    if ((nullptr != lower) && (requested < lower->GetUIntNativeValue()))
    {
        return lower->Clone();
    }
    return nullptr;
}

IConnection* DSIStatement::GetParentConnection()
{
    return m_parentConnection;
}

AttributeData* DSIStatement::GetProperty(DSIStmtPropertyKey key)
{
    const auto found = m_properties.find(key);
    if (m_properties.end() == found)
    {
        ThrowWithKey(L"DSIStmtPropNotFound", key);
    }
    return found->second.get();
}

Support::IWarningListener* DSIStatement::GetWarningListener()
{
    return m_warningListener;
}

bool DSIStatement::IsCustomProperty(int)
{
    return false;
}

bool DSIStatement::IsValueSupported(DSIStmtPropertyKey key, AttributeData* value)
{
    // Answered before GetLimits, which throws for a key without limit keys, so this key accepts
    // any value.
    if (RETRIEVE_DATA_KEY == key)
    {
        return true;
    }
    AttributeData* upper = nullptr;
    AttributeData* lower = nullptr;
    GetLimits(key, upper, lower);
    const std::uintptr_t requested = value->GetUIntNativeValue();
    if (nullptr != upper)
    {
        if ((nullptr != lower) && (lower->GetUIntNativeValue() == upper->GetUIntNativeValue()))
        {
            return requested == upper->GetUIntNativeValue();
        }
        if (upper->GetUIntNativeValue() < requested)
        {
            return false;
        }
    }
    // The upper limit is absent or respected by now, so the lower one decides alone.
    if (nullptr != lower)
    {
        return requested >= lower->GetUIntNativeValue();
    }
    return true;
}

void DSIStatement::RegisterWarningListener(Support::IWarningListener* listener)
{
    m_warningListener = listener;
}

void DSIStatement::NotifyCursorNameChange(const orvex_wstring&)
{
}

void DSIStatement::SetCustomProperty(int key, AttributeData* value)
{
    // The value was handed over, so it is deleted before the throw.
    delete value;
    ThrowWithKey(L"CustomPropNotFound", key);
}

void DSIStatement::SetProperty(DSIStmtPropertyKey key, AttributeData* value)
{
    // Owned before the map is touched, since adding a key can throw. The assignment deletes any
    // earlier value, so pointers to it from GetProperty stop being valid.
    std::unique_ptr<AttributeData> owned(value);
    m_properties[key] = std::move(owned);
}

void DSIStatement::ClearPropertyValues()
{
    m_properties.clear();
}

} // namespace Orvex::DSI
