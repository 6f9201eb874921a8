/*
 * Supplies the fake values that the value tests build their trees from: a leaf whose node type and
 * text can be chosen, and a node over a single operand. Both are counted, so tests can compare
 * LiveNodes before and after.
 */
#pragma once

#include "AERelationalTestNodes.h"

#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

// Stand-ins for the value classes of later layers: a leaf value of a chosen node type and a
// one-operand value.
namespace AETestNodes {

class FakeValue : public AETerminalExprT<AEValueExpr>, private Counted
{
public:
    explicit FakeValue(AENodeType type = AE_NT_LITERAL, const char* text = "v") : m_type(type), m_text(text) {}

    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    // Returns a new object that belongs to the caller, detached from any parent.
    AENode* Clone() const override { return new FakeValue(*this); }
    AENodeType GetNodeType() const override { return m_type; }
    orvex_wstring GetLogString() const override { return orvex_wstring(m_text); }

    // Without this call the value has no type, and GetMetadata throws.
    void SetType(short sqlType, bool isUnsigned = false) { SetMetadata(AutoPtr<SqlTypeMetadata>(MakeType(sqlType, isUnsigned))); }

private:
    // Private, so that copies are made only through Clone.
    FakeValue(const FakeValue&) = default;

    AENodeType m_type;
    std::string m_text;
};

class FakeUnaryValue : public AEUnaryValueExpr, private Counted
{
public:
    // Negation is the default because a parameter stays recognisable through it, unlike through a
    // rename.
    explicit FakeUnaryValue(SharedPtr<AEValueExpr> operand, AENodeType type = AE_NT_NEGATE)
        : AEUnaryValueExpr(std::move(operand)), m_type(type)
    {
    }

    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    AENode* Clone() const override { return new FakeUnaryValue(*this); }
    AENodeType GetNodeType() const override { return m_type; }
    orvex_wstring GetLogString() const override { return orvex_wstring("FakeUnaryValue"); }

private:
    FakeUnaryValue(const FakeUnaryValue&) = default;

    AENodeType m_type;
};

// The returned pointer is the first share, so the count starts at one.
inline SharedPtr<AEValueExpr> MakeValue(AENodeType type = AE_NT_LITERAL, const char* text = "v")
{
    return SharedPtr<AEValueExpr>(new FakeValue(type, text));
}

} // namespace AETestNodes
