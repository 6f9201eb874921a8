#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Parser/PSLiteralType.h"
#include "SQLEngine/SEAggrFunctionID.h"
#include "SQLEngine/SESetQuantifier.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;
class DSIExtDataEngineContext;
class PSFlagParseNode;
class PSIdentifierParseNode;
class PSIntervalLiteralParseNode;
class PSLiteralParseNode;
class PSNonTerminalParseNode;
class PSParameterParseNode;

// Builds one value expression of the parse tree; columns, CASE forms and subqueries go to their own
// builders. Nested expressions are built by fresh builders on the same scope.
class AEValueExprBuilder : public AEBuilderBaseT<AEValueExpr, Support::SharedPtr<AEValueExpr>>
{
public:
    // The scope is not owned.
    explicit AEValueExprBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
    void VisitFlagParseNode(PSFlagParseNode* node) override;
    void VisitIdentifierParseNode(PSIdentifierParseNode* node) override;
    void VisitParameterParseNode(PSParameterParseNode* node) override;
    void VisitLiteralParseNode(PSLiteralParseNode* node) override;
    void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node) override;

private:
    void BuildParameter(PSParameterParseNode* node);
    void BuildLiteral(PSLiteralParseNode* node);
    void BuildNull(PSFlagParseNode* node);
    void BuildDefault(PSFlagParseNode* node);
    void BuildDatetimeOrGUIDLiteral(PSNonTerminalParseNode* node, PSLiteralType type);
    void BuildIntervalLiteral(PSIntervalLiteralParseNode* node);
    void BuildBinaryArithmetic(PSNonTerminalParseNode* node);
    void BuildIdentifier(PSIdentifierParseNode* node);
    void BuildUnaryPlusSign(PSNonTerminalParseNode* node);
    void BuildUnaryMinusSign(PSNonTerminalParseNode* node);
    void BuildAggrFunction(SEAggrFunctionID id, PSNonTerminalParseNode* node);
    void BuildValueSubQuery(PSNonTerminalParseNode* node);
    SESetQuantifier GetSetQuantifier(SEAggrFunctionID id, PSNonTerminalParseNode* node);

    // The operand of a unary sign: a literal child is typed with the signed limits.
    Support::SharedPtr<AEValueExpr> BuildSignOperand(PSNonTerminalParseNode* node);
    DSIExtDataEngineContext* GetContext() const;

    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
