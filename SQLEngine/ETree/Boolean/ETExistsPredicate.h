#pragma once

#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// EXISTS (subquery): TRUE when the subquery has a row, whatever its values; never UNKNOWN.
class ETExistsPredicate : public ETUnaryExprT<ETBooleanExpr, ETRelationalExpr, Support::AutoPtr<ETRelationalExpr>>
{
public:
    // "InvalidArgument" for a null subquery.
    explicit ETExistsPredicate(Support::AutoPtr<ETRelationalExpr> subquery);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_EXISTS_PREDICATE; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETExistsPredicate"); }
    void Close() override { GetOperand()->Close(); }
    bool IsOpen() override { return GetOperand()->IsOpen(); }
    void Reset() override { GetOperand()->Reset(); }
    // Forward only.
    void Open() override;
    // Rewinds the subquery and moves it once; no column is read.
    ETBoolean Evaluate() override;

private:
    ETMoveRequest m_moveRequest;
};

} // namespace SQLEngine
} // namespace Orvex
