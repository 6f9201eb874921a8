#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace DSI {
class DSIResultSetColumns;
}
namespace SQLEngine {

// A base table the data engine has opened. Its columns are holders over the table's columns, so
// replacing the table (a pushed-down operation's result) keeps every column pointer handed out.
class AETable : public AETerminalExprT<AENamedRelationalExpr>
{
public:
    // "InvalidArgument" without a table, "InvalidAET" when the table describes no columns.
    explicit AETable(Support::SharedPtr<DSIExtResultSet> table);
    ~AETable() override;

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // By name, correlation names taking part.
    bool IsEqual(const AENode* other) const override;

    std::uint16_t GetColumnCount() override;
    const IIndexMetadataList& GetIndexes() const override;
    AETable* GetAsTable() override { return this; }
    const AETable* GetAsTable() const override { return this; }
    void SetDataNeeded(std::uint16_t column, bool needed) override;

    // A correlation name hides the catalog and schema and stands for the table's name.
    void GetCatalogName(Support::orvex_wstring& out) override;
    void GetSchemaName(Support::orvex_wstring& out) override;
    void GetTableName(Support::orvex_wstring& out) override;
    // "InvalidColumnNum" past the last column.
    DSI::IColumn* GetBaseColumn(std::uint16_t column) override;

    Support::SharedPtr<DSIExtResultSet> GetTable() const { return m_table; }
    // Takes a table with as many columns; the holders then read it. Refused tables change nothing.
    void SetTable(Support::SharedPtr<DSIExtResultSet> table);
    // The name comparison alone.
    bool IsEqualComprehensive(const AETable* other) const;
    // Whether node is a table node reading the same engine table, whatever either is called in
    // the statement: an INSERT whose source reads its target under an alias still reads it back.
    bool IsSameUnderlyingTable(const AENode* node) const;

private:
    // Shares the table, keeps the correlation name, and makes holders of its own.
    AETable(const AETable& other);

    void InitializeColumns();
    bool HasCorName() const;

    Support::SharedPtr<DSIExtResultSet> m_table;
    Support::AutoPtr<DSI::DSIResultSetColumns> m_columns;
};

} // namespace SQLEngine
} // namespace Orvex
