#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "Support/SharedPtr.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

// CREATE [UNIQUE] INDEX: the index to make on a table the builder opened.
class AECreateIndex : public AETerminalExprT<AERowCountStatement>
{
public:
    // Keeps its own copy of the column list; the table is shared with its other holders.
    AECreateIndex(const Support::orvex_wstring& name, const std::vector<DSIExtIndexColumn>& columns,
        const Support::orvex_wstring& type, bool isUnique, const Support::SharedPtr<DSIExtResultSet>& table);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    AECreateIndex* GetAsCreateIndex() override { return this; }
    const AECreateIndex* GetAsCreateIndex() const override { return this; }

    const Support::orvex_wstring& GetName() const { return m_name; }
    const std::vector<DSIExtIndexColumn>& GetColumns() const { return m_columns; }
    const Support::orvex_wstring& GetType() const { return m_type; }
    bool IsUnique() const { return m_isUnique; }
    Support::SharedPtr<DSIExtResultSet> GetTable() const { return m_table; }

private:
    Support::orvex_wstring m_name;
    std::vector<DSIExtIndexColumn> m_columns;
    Support::orvex_wstring m_type;
    bool m_isUnique;
    Support::SharedPtr<DSIExtResultSet> m_table;
};

} // namespace SQLEngine
} // namespace Orvex
