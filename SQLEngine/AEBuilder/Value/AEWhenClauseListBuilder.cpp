/*
 * Turns the WHEN part of a CASE parse tree into a list of clause nodes. The visit picks the simple
 * or searched form from the list's type, and both go through BuildList, which creates the list in
 * m_result and calls the item method for each child. Item methods append to that list, so they may
 * run only after BuildList has created it. Values and conditions are built by separate builders on
 * the same scope.
 */
#include "SQLEngine/AEBuilder/Value/AEWhenClauseListBuilder.h"

#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidParseTreeException.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/Value/AEWhenClauseListBuilder";


} // namespace

AEWhenClauseListBuilder::AEWhenClauseListBuilder(AEQueryScope* scope) : m_scope(scope)
{
    if (nullptr == m_scope)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void AEWhenClauseListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    switch (node->GetNonTerminalType())
    {
        case PS_NT_SEARCHED_WHEN_CLAUSE_LIST: BuildSearchedWhenClauseList(node); break;
        case PS_NT_SIMPLE_WHEN_CLAUSE_LIST: BuildSimpleWhenClauseList(node); break;
        // Only the two list kinds are accepted; a single WHEN clause passed directly is an invalid
        // parse tree.
        default: SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

void AEWhenClauseListBuilder::BuildSimpleWhenClauseList(PSNonTerminalParseNode* node)
{
    // The expected clause type and the item method must belong to the same form, since BuildList
    // checks only the type and then calls whatever method it was given.
    BuildList(node, PS_NT_SIMPLE_WHEN_CLAUSE, &AEWhenClauseListBuilder::BuildSimpleWhenClauseListItem);
}

void AEWhenClauseListBuilder::BuildSearchedWhenClauseList(PSNonTerminalParseNode* node)
{
    BuildList(node, PS_NT_SEARCHED_WHEN_CLAUSE, &AEWhenClauseListBuilder::BuildSearchedWhenClauseListItem);
}

void AEWhenClauseListBuilder::BuildList(
    PSNonTerminalParseNode* node, PSNonTerminalType clauseType, void (AEWhenClauseListBuilder::*item)(PSParseNode*))
{
    // A fresh list is set before the loop because the item methods add to m_result. A node without
    // children yields an empty list, not an error.
    m_result = Support::AutoPtr<AEValueList>(new AEValueList());
    const unsigned count = node->GetChildCount();
    // Parse order is kept because CASE takes the first WHEN that matches; reordering the clauses
    // could change its value.
    for (unsigned i = 0; i < count; ++i)
    {
        PSParseNode* clause = node->GetChild(i);
        if (nullptr == clause)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        // Each clause is checked just before it is built, so a wrong kind at position 2 is found
        // after clauses 0 and 1 have been added.
        if (clause->GetNonTerminalType() != clauseType)
        {
            SE_THROW_INVALID_PT(SOURCE_PATH);
        }
        (this->*item)(clause);
    }
}

void AEWhenClauseListBuilder::BuildSimpleWhenClauseListItem(PSParseNode* clause)
{
    if (clause->GetChildCount() != 2)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    // Child 0 is the value to compare and child 1 the result: WHEN 1 THEN 'x' gives 1 and 'x'.
    // Each gets its own builder, since a builder produces one expression.
    Support::SharedPtr<AEValueExpr> whenValue = AEValueExprBuilder(m_scope).Build(clause->GetChild(0));
    Support::SharedPtr<AEValueExpr> result = AEValueExprBuilder(m_scope).Build(clause->GetChild(1));
    m_result->AddNode(Support::SharedPtr<AEValueExpr>(new AESimpleWhenClause(whenValue, result)));
}

void AEWhenClauseListBuilder::BuildSearchedWhenClauseListItem(PSParseNode* clause)
{
    if (clause->GetChildCount() != 2)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    // Here child 0 is a full condition, as in WHEN a > 5 THEN 'x', so it needs the boolean
    // builder.
    Support::AutoPtr<AEBooleanExpr> condition = AEBooleanExprBuilder(m_scope).Build(clause->GetChild(0));
    Support::SharedPtr<AEValueExpr> result = AEValueExprBuilder(m_scope).Build(clause->GetChild(1));
    // The condition has a single owner and is moved into the clause, leaving the local empty; the
    // result is a shared value and is passed as such.
    m_result->AddNode(Support::SharedPtr<AEValueExpr>(new AESearchedWhenClause(std::move(condition), result)));
}

} // namespace SQLEngine
} // namespace Orvex
