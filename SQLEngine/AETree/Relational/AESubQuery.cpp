/*
 * Puts a nested query in the place of a relation. Column counts, columns and data-needed marks
 * pass through to the query, while the table name comes from the correlation name alone. The
 * correlated and FROM-clause flags are set at construction and carried over by Clone.
 */
#include "SQLEngine/AETree/Relational/AESubQuery.h"

#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SUB_QUERY_SOURCE_PATH = "AETree/Relational/AESubQuery";
}

AESubQuery::AESubQuery(Support::AutoPtr<AERelationalExpr> query, const Support::orvex_wstring& correlationName,
    bool isCorrelated, bool isInFromClause)
    : AEUnaryExprT(std::move(query)), m_isCorrelated(isCorrelated), m_isInFromClause(isInFromClause)
{
    // Set in the body because the base constructor called above takes only the query.
    SetCorName(correlationName);
}

void AESubQuery::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitSubQuery(this);
}

AENode* AESubQuery::Clone() const
{
    return new AESubQuery(*this);
}

AENodeType AESubQuery::GetNodeType() const
{
    return AE_NT_SUB_QUERY;
}

Support::orvex_wstring AESubQuery::GetLogString() const
{
    return Support::orvex_wstring("AESubQuery: " + GetCorName().GetAsUTF8());
}

// Takes the line from the caller, so the error points at the method that needed the query and not
// at this check.
AERelationalExpr* AESubQuery::RequireQuery(int line) const
{
    // The query may be taken out by a rewrite that has not put one back.
    if (!GetOperand())
    {
        throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(SUB_QUERY_SOURCE_PATH, line));
    }
    return GetOperand();
}

std::uint16_t AESubQuery::GetColumnCount()
{
    return RequireQuery(__LINE__)->GetColumnCount();
}

DSI::IColumn* AESubQuery::GetBaseColumn(std::uint16_t column)
{
    return RequireQuery(__LINE__)->GetColumn(column);
}

void AESubQuery::SetDataNeeded(std::uint16_t column, bool needed)
{
    RequireQuery(__LINE__)->SetDataNeeded(column, needed);
}

void AESubQuery::GetTableName(Support::orvex_wstring& out)
{
    out = GetCorName();
    // A null name is replaced, so a subquery without one reports an empty string.
    if (out.IsNull())
    {
        out = Support::orvex_wstring(L"");
    }
}

} // namespace SQLEngine
} // namespace Orvex
