/*
 * Pairs a condition with a result and answers type and column questions from the result alone, so
 * the condition has no influence on how the clause describes itself.
 */
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* CLAUSE_SOURCE_PATH = "AETree/Value/AESearchedWhenClause";
}

AESearchedWhenClause::AESearchedWhenClause(
    Support::AutoPtr<AEBooleanExpr> condition, Support::SharedPtr<AEValueExpr> result)
    : AEBinaryExprT(std::move(condition), std::move(result))
{
}

void AESearchedWhenClause::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitSearchedWhenClause(this);
}

AENode* AESearchedWhenClause::Clone() const
{
    return new AESearchedWhenClause(*this);
}

AENodeType AESearchedWhenClause::GetNodeType() const
{
    return AE_NT_SEARCHED_WHEN_CLAUSE;
}

Support::orvex_wstring AESearchedWhenClause::GetLogString() const
{
    return Support::orvex_wstring(L"AESearchedWhenClause");
}

Support::SqlTypeMetadata* AESearchedWhenClause::GetMetadata()
{
    // A clause without a result has no type to report; it throws instead of handing back null.
    if (!GetRightOperand())
    {
        SE_THROW_INVALID_OPR("GetMetadata", CLAUSE_SOURCE_PATH);
    }
    return GetRightOperand()->GetMetadata();
}

DSI::DSIColumnMetadata* AESearchedWhenClause::GetColumnMetadata()
{
    if (!GetRightOperand())
    {
        SE_THROW_INVALID_OPR("GetColumnMetadata", CLAUSE_SOURCE_PATH);
    }
    // The description belongs to the result, or to what the result refers to, so the caller must
    // not free it.
    return GetRightOperand()->GetColumnMetadata();
}

} // namespace SQLEngine
} // namespace Orvex
