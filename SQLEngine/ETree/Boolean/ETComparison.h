#pragma once

#include "SQLEngine/DSIExt/DSIExtBinaryBooleanFunctor.h"
#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/SEComparisonType.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

// A comparison of two values of one common type. The node owns one request per operand, each with
// a holder made once from a private copy of the common type, and reuses them for every row. Built
// with a data source's functor it evaluates through that functor; the typed subclasses replace
// Evaluate and pass none.
class ETComparison : public ETBinaryExprT<ETBooleanExpr, ETValueExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>,
                         Support::SharedPtr<ETValueExpr>>
{
public:
    // "InvalidArgument" for a null operand or type; the functor, if any, is owned and handed both
    // requests. On failure everything taken over is released.
    ETComparison(SEComparisonType op, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
        Support::SharedPtr<ETValueExpr> right, Support::AutoPtr<DSIExtBinaryBooleanFunctor> functor);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_COMPARISON; }
    // "ETComparison: " and the operator's text; "InvalidOperation" for an operator outside the six.
    Support::orvex_wstring GetLogString() const override;

    void Close() override;
    // The right operand is asked only when the left one is open.
    bool IsOpen() override;
    void Reset() override;
    void Open() override;

    // Both operands are retrieved; NULL handling is the functor's.
    ETBoolean Evaluate() override;

    SEComparisonType GetComparisonType() const { return m_comparisonType; }

protected:
    // Both holders not NULL and empty, before the operands refill them.
    void ResetCache()
    {
        ResetHolder(m_leftRequest);
        ResetHolder(m_rightRequest);
    }

    static void ResetHolder(ETDataRequest& request);

    ETDataRequest& GetLeftRequest() { return m_leftRequest; }
    ETDataRequest& GetRightRequest() { return m_rightRequest; }

private:
    ETDataRequest m_leftRequest;
    ETDataRequest m_rightRequest;
    SEComparisonType m_comparisonType;
    Support::AutoPtr<DSIExtBinaryBooleanFunctor> m_functor;
};

} // namespace SQLEngine
} // namespace Orvex
