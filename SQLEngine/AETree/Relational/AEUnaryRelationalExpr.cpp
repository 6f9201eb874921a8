#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"

#include "SQLEngine/AETree/AEInvalidAetException.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* UNARY_SOURCE_PATH = "AETree/Relational/AEUnaryRelationalExpr";
}

AEUnaryRelationalExpr::AEUnaryRelationalExpr(Support::AutoPtr<AERelationalExpr> operand)
    : AEUnaryExprT(std::move(operand))
{
}

void AEUnaryRelationalExpr::SetDataNeeded(std::uint16_t column, bool needed)
{
    // The operand may have been taken away by a rewrite that has not put one back.
    AERelationalExpr* operand = GetOperand();
    if (!operand)
    {
        throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(UNARY_SOURCE_PATH, __LINE__));
    }
    operand->SetDataNeeded(column, needed);
}

} // namespace SQLEngine
} // namespace Orvex
