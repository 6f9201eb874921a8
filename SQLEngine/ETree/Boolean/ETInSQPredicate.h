#pragma once

#include "SQLEngine/DSIExt/DSIExtBinaryBooleanFunctor.h"
#include "SQLEngine/ETree/Boolean/ETComplexBooleanExpr.h"
#include "SQLEngine/ETree/ETMoveRequest.h"

namespace Orvex {
namespace SQLEngine {

// value IN (subquery). Built with a data source's equality functor, this class evaluates through
// it and the functor alone decides what NULLs mean; the typed subclasses are built without one
// and replace Evaluate.
class ETInSQPredicate : public ETComplexBooleanExpr
{
public:
    // A functor given is handed the two requests and owned. "InvalidArgument" for a null value,
    // subquery or type.
    ETInSQPredicate(Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
        Support::AutoPtr<ETRelationalExpr> subquery, Support::AutoPtr<DSIExtBinaryBooleanFunctor> functor);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_IN_SQ_PREDICATE; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETInSQPredicate"); }
    // TRUE at the first row the functor finds equal; else UNKNOWN when it answered UNKNOWN for a
    // row, FALSE otherwise (an empty subquery included). "InvalidOperation" without a functor.
    ETBoolean Evaluate() override;

    DSIExtBinaryBooleanFunctor* GetFunctor() const { return m_functor.Get(); }

private:
    ETMoveRequest m_moveRequest;
    Support::AutoPtr<DSIExtBinaryBooleanFunctor> m_functor;
};

} // namespace SQLEngine
} // namespace Orvex
