/*
 * Provides a concrete statement that owns a single relation, so statement behaviour can be tested
 * without building a real query. It reports the query node type, yet visitors get DefaultVisit
 * rather than an operation of their own.
 */
#pragma once

#include "AETestNodes.h"

#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"

namespace AETestNodes {

// A statement over one relation, as a query statement is.
class FakeRootStatement
    : public AEUnaryExprT<AEStatement, AERelationalExpr, AutoPtr<AERelationalExpr>>, private Counted
{
public:
    explicit FakeRootStatement(AutoPtr<AERelationalExpr> operand) : AEUnaryExprT(std::move(operand)) {}
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    AENode* Clone() const override { return new FakeRootStatement(*this); }
    AENodeType GetNodeType() const override { return AE_NT_QUERY; }
    orvex_wstring GetLogString() const override { return orvex_wstring("FakeRootStatement"); }

private:
    // Private, so copies come from Clone(), whose raw result the caller must own.
    FakeRootStatement(const FakeRootStatement&) = default;
};

} // namespace AETestNodes
