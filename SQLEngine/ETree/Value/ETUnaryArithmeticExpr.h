#pragma once

#include "SQLEngine/DSIExt/DSIExtUnaryValueFunctor.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETUnaryValueExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

// Negation. Evaluated here through a data source's functor; the typed subclasses compute it
// themselves and pass no functor.
class ETUnaryArithmeticExpr : public ETUnaryValueExpr
{
public:
    // `metadata` describes the operand (negation keeps the type); the operand request keeps its
    // own copy. The functor is taken over and, when given, reads its operand from that request.
    ETUnaryArithmeticExpr(Support::SqlTypeMetadata* metadata, Support::SharedPtr<ETValueExpr> operand,
        DSIExtUnaryValueFunctor* functor);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_NEGATE; }
    Support::orvex_wstring GetLogString() const override
    {
        return Support::orvex_wstring("ETUnaryArithmeticExpr - (unary)");
    }
    // NULL for a NULL operand, without asking the functor; else the functor's answer.
    // "InvalidOperation" without a functor.
    bool RetrieveData(ETDataRequest& request) override;

protected:
    ETDataRequest m_operandRequest;
    Support::AutoPtr<DSIExtUnaryValueFunctor> m_functor;

private:
    // The functor is held from the first moment, so that a refused operand does not leak it.
    ETUnaryArithmeticExpr(Support::SqlTypeMetadata* metadata, Support::SharedPtr<ETValueExpr> operand,
        Support::AutoPtr<DSIExtUnaryValueFunctor> functor);
};

} // namespace SQLEngine
} // namespace Orvex
