#pragma once

#include "SQLEngine/Parser/IParseTreeVisitor.h"

namespace Orvex {
namespace SQLEngine {

class PSParseNode;

// The base of every builder: each visit goes to DefaultVisit, which refuses the node, so a
// builder accepts exactly the parse-node classes whose visits it overrides.
class AEParseTreeVisitor : public IParseTreeVisitor
{
public:
    ~AEParseTreeVisitor() override = default;

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
    void VisitNullParseNode(PSNullParseNode* node) override;
    void VisitFlagParseNode(PSFlagParseNode* node) override;
    void VisitIdentifierParseNode(PSIdentifierParseNode* node) override;
    void VisitParameterParseNode(PSParameterParseNode* node) override;
    void VisitLiteralParseNode(PSLiteralParseNode* node) override;
    void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node) override;
    void VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* node) override;
    void VisitScalarFnParseNode(PSScalarFnParseNode* node) override;

    // Raises "InvalidParseTree": the node's class has no place where the builder stands.
    virtual void DefaultVisit(PSParseNode* node);

protected:
    AEParseTreeVisitor() = default;
};

} // namespace SQLEngine
} // namespace Orvex
