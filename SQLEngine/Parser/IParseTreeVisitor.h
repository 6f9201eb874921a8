/*
 * Gives each kind of parse node its own operation, so that code walking a tree can act on the
 * concrete class without casts. A leaf's AcceptVisitor calls the operation that its class names as
 * a template argument of PSLeafParseNodeT and passes itself. The operations are pure, so a
 * concrete visitor must define all nine.
 */
#pragma once

namespace Orvex {
namespace SQLEngine {

class PSFlagParseNode;
class PSIdentifierParseNode;
class PSIntervalDataTypeParseNode;
class PSIntervalLiteralParseNode;
class PSLiteralParseNode;
class PSNonTerminalParseNode;
class PSNullParseNode;
class PSParameterParseNode;
class PSScalarFnParseNode;

// A visitor over the nine kinds of parse node.
class IParseTreeVisitor
{
public:
    virtual ~IParseTreeVisitor() = default;

    virtual void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) = 0;
    virtual void VisitNullParseNode(PSNullParseNode* node) = 0;
    virtual void VisitFlagParseNode(PSFlagParseNode* node) = 0;
    virtual void VisitIdentifierParseNode(PSIdentifierParseNode* node) = 0;
    virtual void VisitParameterParseNode(PSParameterParseNode* node) = 0;
    virtual void VisitLiteralParseNode(PSLiteralParseNode* node) = 0;
    virtual void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node) = 0;
    virtual void VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* node) = 0;
    virtual void VisitScalarFnParseNode(PSScalarFnParseNode* node) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
