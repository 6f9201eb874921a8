/*
 * Holds an interval constant as a literal kind plus its text, in a tree node that has no children.
 * The constructor also takes the two precisions, but the class has no field for them, so they
 * can't be read back from members declared here.
 */
#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Parser/PSLiteralType.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

// An interval constant, typed from its kind and the precisions written with it.
class AEIntervalLiteral : public AETerminalExprT<AEValueExpr>
{
public:
    AEIntervalLiteral(PSLiteralType kind, const Support::orvex_wstring& text, unsigned int leadingPrecision,
        unsigned int fractionalSecondsPrecision);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    bool IsEqual(const AENode* other) const override;
    std::uintptr_t GetColumnSize() override;

    AEIntervalLiteral* GetAsIntervalLiteral() override { return this; }
    const AEIntervalLiteral* GetAsIntervalLiteral() const override { return this; }

    PSLiteralType GetLiteralType() const { return m_kind; }
    const Support::orvex_wstring& GetLiteralValue() const { return m_text; }

private:
    // Private, so outside code can't copy a node by value and has Clone as the public way to
    // duplicate one.
    AEIntervalLiteral(const AEIntervalLiteral&) = default;

    PSLiteralType m_kind;
    Support::orvex_wstring m_text;
};

} // namespace SQLEngine
} // namespace Orvex
