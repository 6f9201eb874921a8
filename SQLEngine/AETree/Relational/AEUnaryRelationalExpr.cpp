/*
 * Supplies what one-operand relations share: checked access to the operand, and data-needed marks
 * passed down under the same column number. Callers hand RequireOperand their own path and line,
 * so the error shows where the operand was needed.
 */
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

AERelationalExpr* AEUnaryRelationalExpr::RequireOperand(const char* sourcePath, int line) const
{
    AERelationalExpr* operand = GetOperand();
    if (!operand)
    {
        throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(sourcePath, line));
    }
    return operand;
}

void AEUnaryRelationalExpr::SetDataNeeded(std::uint16_t column, bool needed)
{
    RequireOperand(UNARY_SOURCE_PATH, __LINE__)->SetDataNeeded(column, needed);
}

} // namespace SQLEngine
} // namespace Orvex
