/*
 * Declares the visitor that PSParseTreeLog uses to print a tree. Its depth state carries over from
 * one visit to the next, so one object serves one walk, and skipping or reordering nodes shifts
 * the lines after them.
 */
#pragma once

#include "SQLEngine/Parser/IParseTreeVisitor.h"

#include <cstdint>
#include <stack>

namespace Orvex {
namespace SQLEngine {

class PSParseNode;
class PSParseTreeLog;

// Writes each visited node's log string, four blanks per level of depth; the
// nodes must come in pre-order.
class PSParseTreeLogVisitor : public IParseTreeVisitor
{
public:
    explicit PSParseTreeLogVisitor(PSParseTreeLog* log);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
    void VisitNullParseNode(PSNullParseNode* node) override;
    void VisitFlagParseNode(PSFlagParseNode* node) override;
    void VisitIdentifierParseNode(PSIdentifierParseNode* node) override;
    void VisitParameterParseNode(PSParameterParseNode* node) override;
    void VisitLiteralParseNode(PSLiteralParseNode* node) override;
    void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node) override;
    void VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* node) override;
    void VisitScalarFnParseNode(PSScalarFnParseNode* node) override;

    // An override must still call this version, since the private depth update happens only here.
    virtual void WriteLogString(PSParseNode* node);

private:
    void AdjustIndentWidth(PSParseNode* node);

    // Borrowed: this class does not delete it, so the log must outlive the visitor.
    PSParseTreeLog* m_log;
    // Depth of the node to be visited next.
    std::int16_t m_indent;
    // Depths for siblings still to come, the nearest on top.
    std::stack<std::int16_t> m_indentStack;
};

} // namespace SQLEngine
} // namespace Orvex
