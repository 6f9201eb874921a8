/*
 * Declares the link between tree nodes and the SQL generator: a node accepts the visitor, the
 * visitor calls the generator, and the caller then fetches the text with GetString.
 */
#pragma once

#include "SQLEngine/Parser/IParseTreeVisitor.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

class PSSql92Generator;

// Chooses the generator operation for each node kind and keeps the text of
// the last visited node.
class PSParseTreeSqlVisitor : public IParseTreeVisitor
{
public:
    // Throws on a null generator, so the visit methods use it without a check.
    explicit PSParseTreeSqlVisitor(PSSql92Generator* generator);
    ~PSParseTreeSqlVisitor() override = default;

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
    void VisitNullParseNode(PSNullParseNode* node) override;
    void VisitFlagParseNode(PSFlagParseNode* node) override;
    void VisitIdentifierParseNode(PSIdentifierParseNode* node) override;
    void VisitParameterParseNode(PSParameterParseNode* node) override;
    void VisitLiteralParseNode(PSLiteralParseNode* node) override;
    void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node) override;
    void VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* node) override;
    void VisitScalarFnParseNode(PSScalarFnParseNode* node) override;

    // Returns a copy. Fetch it before the next visit, which replaces the text instead of adding to
    // it.
    Support::orvex_wstring GetString() const { return m_text; }

private:
    // Borrowed, not deleted here; it must outlive the visitor.
    PSSql92Generator* m_generator;
    Support::orvex_wstring m_text;
};

} // namespace SQLEngine
} // namespace Orvex
