#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// UNION, UNION ALL, EXCEPT and EXCEPT ALL between two query expressions.
class AESetOperationBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
{
public:
    // The right operand always gets a scope of its own; the left one only with newScopeForLeft.
    AESetOperationBuilder(AEQueryScope* scope, bool newScopeForLeft);

    // After a build: whether either operand refers to a column of an enclosing query.
    bool IsQueryCorrelated() const { return m_isQueryCorrelated; }

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    // Equal column counts and, position by position, a legal conversion from left to right.
    void CheckSemantics(AERelationalExpr* left, AERelationalExpr* right, const Support::orvex_wstring& operationName);

    AEQueryScope* m_scope;
    bool m_newScopeForLeft;
    bool m_isQueryCorrelated = false;
};

} // namespace SQLEngine
} // namespace Orvex
