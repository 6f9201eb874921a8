/*
 * Pairs a comparison value with a result and describes itself through the result alone. The type
 * used for comparing is a separate pointer that the owning AESimpleCase sets after it has coerced
 * its operand with this clause's value.
 */
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* CLAUSE_SOURCE_PATH = "AETree/Value/AESimpleWhenClause";
}

AESimpleWhenClause::AESimpleWhenClause(
    Support::SharedPtr<AEValueExpr> whenValue, Support::SharedPtr<AEValueExpr> result)
    : AEBinaryExprT(std::move(whenValue), std::move(result))
{
}

// The comparison pointer is not in the initializer list, so it starts as null; a defaulted copy
// would carry over a pointer that the original CASE may free. AESimpleCase sets it while copying
// itself.
AESimpleWhenClause::AESimpleWhenClause(const AESimpleWhenClause& other) : AEBinaryExprT(other)
{
}

void AESimpleWhenClause::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitSimpleWhenClause(this);
}

AENode* AESimpleWhenClause::Clone() const
{
    return new AESimpleWhenClause(*this);
}

AENodeType AESimpleWhenClause::GetNodeType() const
{
    return AE_NT_SIMPLE_WHEN_CLAUSE;
}

Support::orvex_wstring AESimpleWhenClause::GetLogString() const
{
    return Support::orvex_wstring(L"AESimpleWhenClause");
}

Support::SqlTypeMetadata* AESimpleWhenClause::GetMetadata()
{
    // The type comes from the THEN side; the value's own type has to be read from the left
    // operand.
    if (!GetRightOperand())
    {
        SE_THROW_INVALID_OPR("GetMetadata", CLAUSE_SOURCE_PATH);
    }
    return GetRightOperand()->GetMetadata();
}

DSI::DSIColumnMetadata* AESimpleWhenClause::GetColumnMetadata()
{
    if (!GetRightOperand())
    {
        SE_THROW_INVALID_OPR("GetColumnMetadata", CLAUSE_SOURCE_PATH);
    }
    return GetRightOperand()->GetColumnMetadata();
}

} // namespace SQLEngine
} // namespace Orvex
