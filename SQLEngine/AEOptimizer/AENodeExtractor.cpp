/*
 * Takes a predicate or a unary relational node out of the tree and closes the gap. When a conjunct
 * leaves an AND, the other operand moves up into the AND's place; a join's condition is replaced
 * by TRUE; a select that gives up its condition is removed and its operand attached to its parent.
 * The part to be kept is taken out first, because the Take call on the parent then drops the
 * emptied node with whatever it still holds.
 */
#include "SQLEngine/AEOptimizer/AENodeExtractor.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

using Support::AutoPtr;

namespace {
constexpr const char* SOURCE_PATH = "AEOptimizer/AENodeExtractor";

} // namespace

AutoPtr<AEBooleanExpr> AENodeExtractor::ExtractFilterFromBooleanExpr(AEBooleanExpr* holder, AEBooleanExpr* filter)
{
    switch (holder->GetNodeType())
    {
        case AE_NT_AND:
        {
            AEAnd* conjunction = holder->GetAsAnd();
            // By identity: of two equivalent conjuncts, the one asked for is the one taken.
            const bool left = conjunction->GetLeftOperand() == filter;
            // A filter that is not the left operand is taken to be the right one, so it must be a
            // direct operand of this AND.
            AutoPtr<AEBooleanExpr> taken = left ? conjunction->TakeLeftOperand() : conjunction->TakeRightOperand();
            ExtractAnd(conjunction, left);
            return taken;
        }
        case AE_NT_NOT:
        // No part can leave these without changing what the condition means, so nothing is moved
        // and the caller gets a null pointer to test for.
        case AE_NT_OR: return AutoPtr<AEBooleanExpr>();
        default: SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void AENodeExtractor::ExtractAnd(AEAnd* emptied, bool tookLeft)
{
    AENode* parent = emptied->GetParent();
    // Without a parent there is no slot for the survivor; OR stands in as a type that the check
    // below rejects.
    const AENodeType parentType = parent ? parent->GetNodeType() : AE_NT_OR;
    if (AE_NT_SELECT != parentType && AE_NT_JOIN != parentType && AE_NT_AND != parentType)
    {
        SE_THROW_INVALID_OPR("ExtractAnd", SOURCE_PATH);
    }
    AutoPtr<AEBooleanExpr> survivor = tookLeft ? emptied->TakeRightOperand() : emptied->TakeLeftOperand();
    switch (parentType)
    {
        case AE_NT_SELECT:
        {
            AESelect* select = parent->GetAsRelationalExpr()->GetAsSelect();
            // Discarding the result destroys the emptied AND, so it must not be used after this.
            select->TakeSelectCond();
            select->SetSelectCond(std::move(survivor));
            break;
        }
        case AE_NT_JOIN:
        {
            AEJoin* join = parent->GetAsRelationalExpr()->GetAsJoin();
            join->TakeJoinCond();
            join->SetJoinCond(std::move(survivor));
            break;
        }
        default:
        {
            // Taking p out of (p AND q) AND r puts q in the left slot of the outer AND, which
            // gives q AND r.
            AEAnd* outer = parent->GetAsBooleanExpr()->GetAsAnd();
            if (outer->GetLeftOperand() == emptied)
            {
                outer->TakeLeftOperand();
                outer->SetLeftOperand(std::move(survivor));
            }
            else
            {
                outer->TakeRightOperand();
                outer->SetRightOperand(std::move(survivor));
            }
            break;
        }
    }
}

AutoPtr<AEBooleanExpr> AENodeExtractor::ExtractFilterFromRelationalExpr(AERelationalExpr* holder)
{
    switch (holder->GetNodeType())
    {
        case AE_NT_JOIN:
        {
            AEJoin* join = holder->GetAsJoin();
            AutoPtr<AEBooleanExpr> condition = join->TakeJoinCond();
            // TRUE lets each pair of rows through, and AEFilterOptimizer looks for it when it
            // turns inner joins into cross joins.
            join->SetJoinCond(AutoPtr<AEBooleanExpr>(new AEBooleanTrue()));
            return condition;
        }
        case AE_NT_SELECT:
        {
            AESelect* select = holder->GetAsSelect();
            AutoPtr<AEBooleanExpr> condition = select->TakeSelectCond();
            select->SetSelectCond(AutoPtr<AEBooleanExpr>(new AEBooleanTrue()));
            // This drops the select itself, so the condition is taken beforehand and select is not
            // touched again.
            ExtractRelationalExprFromTree(select);
            return condition;
        }
        default: SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void AENodeExtractor::ExtractRelationalExprFromTree(AEUnaryRelationalExpr* node)
{
    AENode* parent = node->GetParent();
    if (!parent)
    {
        SE_THROW_INVALID_OPR("ExtractRelationalExprFromTree", SOURCE_PATH);
    }
    // The parent's type tells which slots it has. A query is a statement rather than a relational
    // node, hence its separate branch.
    switch (parent->GetNodeType())
    {
        case AE_NT_AGGREGATE:
        case AE_NT_DISTINCT:
        case AE_NT_PROJECT:
        case AE_NT_SELECT:
        case AE_NT_SUB_QUERY:
        case AE_NT_TOP:
        case AE_NT_SORT:
            ExtractFromUnaryRelExpr(parent->GetAsRelationalExpr()->GetAsUnaryRelationalExpr(), node);
            break;
        case AE_NT_CROSS_JOIN:
        case AE_NT_EXCEPT:
        case AE_NT_INTERSECT:
        case AE_NT_JOIN:
        case AE_NT_UNION:
            ExtractFromBinaryRelExpr(parent->GetAsRelationalExpr()->GetAsBinaryRelationalExpr(), node);
            break;
        case AE_NT_QUERY:
        {
            AEQuery* query = parent->GetAsStatement()->GetAsQuery();
            AutoPtr<AERelationalExpr> below = node->TakeOperand();
            query->TakeOperand();
            query->SetOperand(std::move(below));
            break;
        }
        default: SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void AENodeExtractor::ExtractFromUnaryRelExpr(AEUnaryRelationalExpr* parent, AEUnaryRelationalExpr* node)
{
    AutoPtr<AERelationalExpr> below = node->TakeOperand();
    parent->TakeOperand();
    parent->SetOperand(std::move(below));
}

void AENodeExtractor::ExtractFromBinaryRelExpr(AEBinaryRelationalExpr* parent, AEUnaryRelationalExpr* node)
{
    AutoPtr<AERelationalExpr> below = node->TakeOperand();
    // Compared while node is still attached. The operand must go back on the same side, since
    // swapping the sides of an EXCEPT or a left join changes the result.
    if (parent->GetLeftOperand() == node)
    {
        parent->TakeLeftOperand();
        parent->SetLeftOperand(std::move(below));
    }
    else
    {
        parent->TakeRightOperand();
        parent->SetRightOperand(std::move(below));
    }
}

} // namespace SQLEngine
} // namespace Orvex
