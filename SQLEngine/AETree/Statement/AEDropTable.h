/*
 * Declares a statement that carries its target as three strings of its own, where the INSERT,
 * DELETE and UPDATE nodes hold an AETable operand. The names are set in the constructor and have
 * only const getters, so they stay fixed for the life of the node.
 */
#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Orvex {
namespace SQLEngine {

// DROP TABLE: the table by its three names.
class AEDropTable : public AETerminalExprT<AERowCountStatement>
{
public:
    AEDropTable(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
        const Support::orvex_wstring& table);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    AEDropTable* GetAsDropTable() override { return this; }
    const AEDropTable* GetAsDropTable() const override { return this; }

    // The getters return references into the node, so a caller that outlives it must copy the
    // string.
    const Support::orvex_wstring& GetCatalog() const { return m_catalog; }
    const Support::orvex_wstring& GetSchema() const { return m_schema; }
    const Support::orvex_wstring& GetTable() const { return m_table; }

private:
    Support::orvex_wstring m_catalog;
    Support::orvex_wstring m_schema;
    Support::orvex_wstring m_table;
};

} // namespace SQLEngine
} // namespace Orvex
