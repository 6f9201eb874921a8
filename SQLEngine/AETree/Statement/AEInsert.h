#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"

#include <vector>

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class DSIExtDataEngineContext;

// INSERT INTO a table, with or without a list of target columns, from VALUES rows or a query.
// Children: the table, the source and, when it names any, the column list.
class AEInsert
    : public AEBinaryExprT<AERowCountStatement, AETable, AERelationalExpr, Support::AutoPtr<AETable>,
          Support::AutoPtr<AERelationalExpr>>
{
public:
    // Types every DEFAULT and numeric literal of the VALUES rows from its target column, then
    // validates: "InvalidNumberInsertValues", "IncompatibleInsertType", "DuplicateInsertColumn".
    // The column list may be empty but not null. The context is kept, not owned.
    AEInsert(Support::AutoPtr<AETable> table, Support::AutoPtr<AEValueList> insertColumns,
        Support::AutoPtr<AERelationalExpr> source, DSIExtDataEngineContext* context);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    // The copy keeps the validated state and the recursion answer, and its columns point at its
    // own relations. "InvalidOperation" while the column list is taken.
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // A taken column list is no child, so a walk over the tree meanwhile reads none.
    unsigned int GetChildCount() const override;
    AENode* GetChild(unsigned int index) override;
    const AENode* GetChild(unsigned int index) const override;
    // The type checks run every time; the count and duplicate checks only the first time.
    // "InvalidOperation" while the column list is taken.
    void Validate() override;

    AEInsert* GetAsInsert() override { return this; }
    const AEInsert* GetAsInsert() const override { return this; }

    // Null while the list is taken.
    AEValueList* GetInsertColumns() const { return m_insertColumns.Get(); }
    Support::AutoPtr<AEValueList> TakeInsertColumns();
    void SetInsertColumns(Support::AutoPtr<AEValueList> insertColumns);
    DSIExtDataEngineContext* GetContext() const { return m_context; }

    // Whether the source reads the target table, so it must be read whole before the first row is
    // written. Computed once.
    bool IsRecursive();

private:
    // Shares the context and the flags: a copy of a validated node counts as validated.
    AEInsert(const AEInsert& other);

    bool HasColumnChild() const;
    AEValueList* RequireInsertColumns(const char* operation) const;
    void ValidateNumberColumns();
    void UpdateDefaultAndLiteralMetadata();
    // One type per target position: the listed columns, else every table column. Borrowed.
    std::vector<Support::SqlTypeMetadata*> GetTargetTypes();
    void CheckConversion(Support::SqlTypeMetadata* target, std::uint16_t sourceColumn);

    // Released before the template's source and table.
    Support::AutoPtr<AEValueList> m_insertColumns;
    DSIExtDataEngineContext* m_context;
    bool m_isRecursionKnown;
    bool m_isRecursive;
    bool m_isValidated;
};

} // namespace SQLEngine
} // namespace Orvex
