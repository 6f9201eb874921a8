/*
 * Adds a scripted timeout limit and custom properties to the standard DSI statement. For a limited
 * timeout, IsValueSupported refuses what is too high and GetNewSimilarValue supplies the
 * substitute; other keys go to the base. Custom values are kept in a map by key, separate from the
 * map that declares their types.
 */
#pragma once

#include "DSI/DSIStatement.h"
#include "ODBC/Fakes/FakeQueryManager.h"
#include "Support/AttributeData.h"

#include <functional>
#include <map>
#include <memory>

namespace Orvex::ODBC::Test
{
// A DSI statement with the standard property handling. A query timeout above
// `m_maxQueryTimeout` (when set) is refused and the maximum offered instead;
// ids in `m_custom` are custom properties of the given type.
class FakeDSIStatement : public DSI::DSIStatement
{
public:
    explicit FakeDSIStatement(DSI::IConnection* parent) : DSIStatement(parent, true) {}

    DSI::IDataEngine* CreateDataEngine() override { return new FakeDataEngine(); }

    bool IsValueSupported(DSI::DSIStmtPropertyKey key, Support::AttributeData* value) override
    {
        // The key is tested first, so values of other properties are never read as native unsigned
        // integers. With a maximum of 30, a timeout of 60 is refused and 30 is offered in its
        // place, while 30 itself passes on to the base.
        if (IsLimited(key) && (value->GetUIntNativeValue() > m_maxQueryTimeout))
        {
            return false;
        }
        return DSIStatement::IsValueSupported(key, value);
    }

    Support::AttributeData* GetNewSimilarValue(DSI::DSIStmtPropertyKey key, Support::AttributeData* value) override
    {
        if (IsLimited(key))
        {
            return Support::AttributeData::MakeNewUIntNativeAttributeData(m_maxQueryTimeout);
        }
        return DSIStatement::GetNewSimilarValue(key, value);
    }

    bool IsCustomProperty(int key) override { return m_custom.count(key) > 0; }

    // Throws std::out_of_range for an id not declared in the type map, so IsCustomProperty has to
    // be true first.
    Support::AttributeType GetCustomPropertyType(int key) override { return m_custom.at(key); }

    void SetCustomProperty(int key, Support::AttributeData* value) override
    {
        // The statement now owns the value. It is stored before the hook runs, so a hook that
        // reads the property sees the new value, and one that throws leaves it set.
        m_customValues[key].reset(value);
        if (m_duringSetCustom)
        {
            m_duringSetCustom();
        }
    }

    // Returns null for an id that has no value yet; the pointer stays owned by the map.
    Support::AttributeData* GetCustomProperty(int key) override { return m_customValues[key].get(); }

    void NotifyCursorNameChange(const Support::orvex_wstring& name) override { m_cursorName = name; }

    // Zero means no limit, which leaves timeouts to the base class.
    Support::AttributeData::UIntNative m_maxQueryTimeout = 0;
    std::map<int, Support::AttributeType> m_custom;
    std::map<int, std::unique_ptr<Support::AttributeData>> m_customValues;
    Support::orvex_wstring m_cursorName;
    std::function<void()> m_duringSetCustom;

private:
    // The query timeout's statement property.
    static constexpr DSI::DSIStmtPropertyKey QUERY_TIMEOUT_KEY = static_cast<DSI::DSIStmtPropertyKey>(3);

    bool IsLimited(DSI::DSIStmtPropertyKey key) const
    {
        return (0 != m_maxQueryTimeout) && (QUERY_TIMEOUT_KEY == key);
    }
};
}
