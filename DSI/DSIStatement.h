#pragma once

#include "DSI/IStatement.h"

#include <memory>

namespace Orvex::DSI {

// The base of a data source's statement: the statement properties with their
// defaults and the value limits they impose.
class DSIStatement : public IStatement
{
public:
    // With setDefaults, the standard properties and limits are stored.
    DSIStatement(IConnection* parent, bool setDefaults);

    virtual ~DSIStatement();

    virtual void ClonePropertyMap(DSIStmtPropertyMap& out) override;

    virtual IDataEngine* CreateDataEngine() override = 0;

    // The base has no custom properties: "CustomPropNotFound".
    virtual Support::AttributeData* GetCustomProperty(int key) override;

    virtual Support::AttributeType GetCustomPropertyType(int key) override;

    virtual Support::ILogger* GetLog() override;

    virtual IMessageSource* GetMessageSource() override;

    // A key without limits throws "DSIStmtPropLimitNotFound".
    virtual Support::AttributeData* GetNewSimilarValue(DSIStmtPropertyKey key, Support::AttributeData* value) override;

    virtual IConnection* GetParentConnection() override;

    // An absent key throws "DSIStmtPropNotFound".
    virtual Support::AttributeData* GetProperty(DSIStmtPropertyKey key) override;

    virtual Support::IWarningListener* GetWarningListener() override;

    virtual bool IsCustomProperty(int key) override;

    // Key 5 takes any value; a key without limits throws "DSIStmtPropLimitNotFound".
    virtual bool IsValueSupported(DSIStmtPropertyKey key, Support::AttributeData* value) override;

    virtual void RegisterWarningListener(Support::IWarningListener* listener) override;

    virtual void NotifyCursorNameChange(const Support::orvex_wstring& name) override;

    // Deletes value and throws "CustomPropNotFound".
    virtual void SetCustomProperty(int key, Support::AttributeData* value) override;

    virtual void SetProperty(DSIStmtPropertyKey key, Support::AttributeData* value) override;

    void ClearPropertyValues();

private:
    // The limit properties of key that count: a present upper limit other than
    // 0, a present lower limit; null for one that does not count.
    void GetLimits(DSIStmtPropertyKey key, Support::AttributeData*& upper, Support::AttributeData*& lower);

    std::map<DSIStmtPropertyKey, std::unique_ptr<Support::AttributeData>> m_properties;
    IConnection* m_parentConnection;
    Support::IWarningListener* m_warningListener;
};

} // namespace Orvex::DSI
