#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;
class ICoercionHandler;
class PSNonTerminalParseNode;
class PSParseNode;

// Builds searched and simple CASE, and rewrites NULLIF and COALESCE into searched CASE.
class AECaseExprBuilder : public AEBuilderBaseT<AEValueExpr, Support::SharedPtr<AEValueExpr>>
{
public:
    // The scope is not owned.
    explicit AECaseExprBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    void BuildSearchedCase(PSNonTerminalParseNode* node);
    void BuildSimpleCase(PSNonTerminalParseNode* node);
    // CASE WHEN e1 = e2 THEN NULL ELSE e1 END.
    void BuildNullIf(PSNonTerminalParseNode* node);
    // CASE WHEN NOT (e1 IS NULL) THEN e1 ... END, without ELSE.
    void BuildCoalesce(PSNonTerminalParseNode* node);

    // Empty when the ELSE part is absent.
    Support::SharedPtr<AEValueExpr> BuildElse(PSParseNode* elsePart);
    // Builds the only element of a one-argument row value a second time, as an independent tree.
    Support::SharedPtr<AEValueExpr> BuildFirstElementAgain(PSParseNode* rowValue);
    ICoercionHandler* GetCoercionHandler() const;

    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
