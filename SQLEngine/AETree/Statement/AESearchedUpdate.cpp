/*
 * Implements the UPDATE node over three operands: the table, the SET list and the condition. The
 * constructor goes through the SET list once to type its DEFAULT values.
 */
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Value/AEDefault.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

AESearchedUpdate::AESearchedUpdate(Support::AutoPtr<AETable> table, Support::AutoPtr<AESetClauseList> setClauses,
    Support::AutoPtr<AEBooleanExpr> condition)
    : AETernaryExprT(std::move(table), std::move(setClauses), std::move(condition))
{
    // Read back from the base, because the parameter has been moved from.
    AESetClauseList* clauses = GetSecondOperand();
    for (unsigned int i = 0; i < clauses->GetChildCount(); ++i)
    {
        AESetClause* clause = clauses->GetChild(i)->GetAsSetClause();
        AEValueExpr* value = clause->GetRightOperand();
        if (AE_NT_DEFAULT == value->GetNodeType())
        {
            // In SET a = DEFAULT, b = 5 only the first clause gets here; the 5 was fitted to b
            // when its own AESetClause was built.
            value->GetAsDefault()->SetMetadata(clause->GetLeftOperand()->GetMetadata());
        }
    }
}

void AESearchedUpdate::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitSearchedUpdate(this);
}

AENode* AESearchedUpdate::Clone() const
{
    return new AESearchedUpdate(*this);
}

AENodeType AESearchedUpdate::GetNodeType() const
{
    return AE_NT_SEARCHED_UPDATE;
}

Support::orvex_wstring AESearchedUpdate::GetLogString() const
{
    return Support::orvex_wstring(L"AESearchedUpdate");
}

} // namespace SQLEngine
} // namespace Orvex
