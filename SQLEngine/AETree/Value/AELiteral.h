#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Parser/PSLiteralType.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

// A constant written in the SQL text, typed from its text; arithmetic, INSERT and CAST may retype it.
class AELiteral : public AETerminalExprT<AEValueExpr>
{
public:
    // isUnsigned is false for the operand of a unary sign. literalsAreDoubles does not change the type.
    AELiteral(PSLiteralType kind, const Support::orvex_wstring& text, bool driverIsUnicode, bool literalsAreDoubles,
        bool isUnsigned);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    bool IsEqual(const AENode* other) const override;
    std::uintptr_t GetColumnSize() override;

    AELiteral* GetAsLiteral() override { return this; }
    const AELiteral* GetAsLiteral() const override { return this; }

    PSLiteralType GetLiteralType() const { return m_kind; }
    // Without the enclosing quotes.
    const Support::orvex_wstring& GetLiteralValue() const { return m_text; }
    bool IsUnsigned() const { return m_isUnsigned; }

    void UpdateSqlType(short sqlType);

private:
    AELiteral(const AELiteral&) = default;

    short GetSqlTypeForLiteral(PSLiteralType kind, const Support::orvex_wstring& text, short& precision,
        short& scale, bool driverIsUnicode, bool literalsAreDoubles);
    void UpdateSqlType(short sqlType, short scale, short precision);

    PSLiteralType m_kind;
    Support::orvex_wstring m_text;
    short m_sqlType = 0;
    bool m_isUnsigned;
};

} // namespace SQLEngine
} // namespace Orvex
