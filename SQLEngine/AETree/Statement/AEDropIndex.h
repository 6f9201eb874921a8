/*
 * Declares a statement node that pairs an index name with the table object it belongs to, both set
 * at construction and read by visitors through the getters.
 */
#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

// DROP INDEX: the index by name and the table that holds it.
class AEDropIndex : public AETerminalExprT<AERowCountStatement>
{
public:
    // The table is taken by value and moved into the member, so a caller that moves its pointer in
    // hands over its share.
    AEDropIndex(const Support::orvex_wstring& name, Support::SharedPtr<DSIExtResultSet> table);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    AEDropIndex* GetAsDropIndex() override { return this; }
    const AEDropIndex* GetAsDropIndex() const override { return this; }

    // The reference is to the node's own member and is valid only as long as the node.
    const Support::orvex_wstring& GetName() const { return m_name; }
    Support::SharedPtr<DSIExtResultSet> GetTable() const { return m_table; }

private:
    Support::orvex_wstring m_name;
    Support::SharedPtr<DSIExtResultSet> m_table;
};

} // namespace SQLEngine
} // namespace Orvex
