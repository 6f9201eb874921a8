/*
 * Walks a boolean expression tree as a visitor and hands its value operands to the Processor class
 * given as the template argument. AND, OR and NOT only pass the walk on to their operands; the
 * predicates are where values are rewritten. Value lists are changed in place, while a single
 * value is replaced by the pointer that Processor returns. The scope is passed through to
 * Processor and not used by the walk itself.
 */
#pragma once

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// Rewrites in place every value operand of a finished condition, the way Processor says:
// Processor::ProcessValueList(AEValueList*, AEQueryScope*) and
// Processor::ProcessValue(AEValueExpr*, AEQueryScope*) -> SharedPtr<AEValueExpr>. Subqueries are
// never entered: they were processed in their own scope when they were built.
template <typename Processor> class AEBooleanExprWalkerT : public AENodeVisitor
{
public:
    explicit AEBooleanExprWalkerT(AEQueryScope* scope) : m_scope(scope) {}

    // The node picks the matching Visit method through AcceptVisitor, and AND, OR and NOT come
    // back here for their operands. The node must not be null.
    void Process(AENode* node) { node->AcceptVisitor(*this); }

    void VisitAnd(AEAnd* node) override { ProcessBinary(node); }
    void VisitOr(AEOr* node) override { ProcessBinary(node); }
    void VisitNot(AENot* node) override { Process(node->GetOperand()); }

    void VisitComparison(AEComparison* node) override
    {
        ProcessValueList(node->GetLeftOperand());
        ProcessValueList(node->GetRightOperand());
    }

    // Only the left side is a value list to rewrite; the right side is left as it is.
    void VisitQuantifiedComparison(AEQuantifiedComparison* node) override { ProcessValueList(node->GetLeftOperand()); }

    void VisitNullPredicate(AENullPredicate* node) override { ProcessValueList(node->GetOperand()); }

    void VisitInPredicate(AEInPredicate* node) override
    {
        ProcessValueList(node->GetLeftOperand());
        // The right side may be a value list or a subquery, so its type is checked before the
        // cast; IN (1, 2) is processed, IN (SELECT ...) is skipped.
        AENode* right = node->GetRightOperand();
        if (right->GetNodeType() == AE_NT_VALUE_LIST)
        {
            ProcessValueList(right->GetAsValueList());
        }
    }

    void VisitLikePredicate(AELikePredicate* node) override
    {
        // The operand is taken out first, so the local pointer keeps it alive while Processor
        // works on the raw pointer. The result must be set back because it may be a different
        // node.
        Support::SharedPtr<AEValueExpr> value = node->TakeLeftOperand();
        node->SetLeftOperand(ProcessValue(value.Get()));
        Support::SharedPtr<AEValueExpr> pattern = node->TakeRightOperand();
        node->SetRightOperand(ProcessValue(pattern.Get()));
        // ESCAPE is optional, and without it there is no value to process.
        if (node->HasEscapeCharacter())
        {
            Support::SharedPtr<AEValueExpr> escape = node->TakeEscapeCharacter();
            node->SetEscapeCharacter(ProcessValue(escape.Get()));
        }
    }

    // The only operand is a subquery, so there is nothing to rewrite.
    void VisitExistsPredicate(AEExistsPredicate*) override {}

private:
    template <typename Binary> void ProcessBinary(Binary* node)
    {
        Process(node->GetLeftOperand());
        Process(node->GetRightOperand());
    }

    // Processor's functions are static and chosen at compile time, so a new Processor must declare
    // both as accessible from here.
    void ProcessValueList(AEValueList* list) { Processor::ProcessValueList(list, m_scope); }

    Support::SharedPtr<AEValueExpr> ProcessValue(AEValueExpr* value) { return Processor::ProcessValue(value, m_scope); }

    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
