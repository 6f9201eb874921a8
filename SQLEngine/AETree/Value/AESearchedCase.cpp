/*
 * Builds, copies and identifies the CASE node whose WHEN clauses carry conditions; it has no
 * operand, so only the result needs typing, and AECaseExpr supplies that step.
 */
#include "SQLEngine/AETree/Value/AESearchedCase.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

AESearchedCase::AESearchedCase(Support::AutoPtr<AEValueList> whenClauses, Support::SharedPtr<AEValueExpr> elseClause,
    ICoercionHandler* handler)
    : AECaseExpr(std::move(whenClauses), std::move(elseClause), handler)
{
    // Called from this body because a virtual call made inside the AECaseExpr constructor would
    // not reach this class's override.
    InitializeMetadata();
}

AESearchedCase::AESearchedCase(const AESearchedCase& other) : AECaseExpr(other)
{
    InitializeMetadata();
}

void AESearchedCase::InitializeMetadata()
{
    // Without a WHEN list there are no results to derive a type from, so the step is skipped.
    if (GetWhenClauseList())
    {
        InstallResultMetadata();
    }
}

void AESearchedCase::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitSearchedCase(this);
}

AENode* AESearchedCase::Clone() const
{
    return new AESearchedCase(*this);
}

AENodeType AESearchedCase::GetNodeType() const
{
    return AE_NT_SEARCHED_CASE;
}

Support::orvex_wstring AESearchedCase::GetLogString() const
{
    return Support::orvex_wstring(L"AESearchedCase");
}

} // namespace SQLEngine
} // namespace Orvex
