/*
 * Declares a statement node that carries a table description from whoever builds the tree to the
 * visitor that handles it.
 */
#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

// CREATE TABLE: the description of the new table, shared with its other holders.
class AECreateTable : public AETerminalExprT<AERowCountStatement>
{
public:
    // Explicit, so a shared pointer is not silently converted into a statement node.
    explicit AECreateTable(Support::SharedPtr<TableSpecification> newTable);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    AECreateTable* GetAsCreateTable() override { return this; }
    const AECreateTable* GetAsCreateTable() const override { return this; }

    // Returns a further holder, so the specification stays alive for the caller even after the
    // node is deleted.
    Support::SharedPtr<TableSpecification> GetTableSpecification() const { return m_newTable; }

private:
    Support::SharedPtr<TableSpecification> m_newTable;
};

} // namespace SQLEngine
} // namespace Orvex
