/*
 * Turns an expression that is a plain base table column into a table and column number, and lets
 * GetColumn fetch the column object from that pair.
 */
#include "SQLEngine/DSIExt/DSIExtColumnRef.h"

#include "DSI/IColumns.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "DSIExt/DSIExtColumnRef";

} // namespace

bool GetTableColRef(const AEValueExpr* expr, DSIExtColumnRef& ref)
{
    if ((nullptr == expr) || (AE_NT_COLUMN != expr->GetNodeType()))
    {
        return false;
    }
    // The node type check above is what makes this cast valid.
    const AEColumn* column = static_cast<const AEColumn*>(expr);
    AENamedRelationalExpr* relation = column->GetNamedRelationalExpr();
    if ((nullptr == relation) || (AE_NT_TABLE != relation->GetNodeType()))
    {
        return false;
    }
    // Nothing is written before both tests have passed, which keeps the reference unchanged on a
    // false result.
    ref.m_columnNumber = column->GetColumnNum();
    ref.m_table = static_cast<AETable*>(relation)->GetTable();
    return true;
}

DSI::IColumn* GetColumn(DSIExtColumnRef& ref)
{
    if (nullptr == ref.m_table.Get())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return ref.m_table->GetSelectColumns()->GetColumn(ref.m_columnNumber);
}

} // namespace SQLEngine
} // namespace Orvex
