/*
 * Answers type and column questions by passing them to the single operand. Each override goes
 * through Forward, which checks that an operand is present, while getters not overridden here
 * still read this node's own column description.
 */
#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* UNARY_VALUE_SOURCE_PATH = "AETree/Value/AEUnaryValueExpr";
}

AEUnaryValueExpr::AEUnaryValueExpr(Support::SharedPtr<AEValueExpr> operand) : AEUnaryExprT(std::move(operand))
{
}

// Takes the caller's method name so that the exception names the question asked and not this
// helper.
AEValueExpr* AEUnaryValueExpr::Forward(const char* operation) const
{
    AEValueExpr* operand = GetOperand();
    if (!operand)
    {
        SE_THROW_INVALID_OPR(operation, UNARY_VALUE_SOURCE_PATH);
    }
    return operand;
}

std::int32_t AEUnaryValueExpr::GetSearchable()
{
    return Forward("GetSearchable")->GetSearchable();
}

std::uintptr_t AEUnaryValueExpr::GetColumnSize()
{
    return Forward("GetColumnSize")->GetColumnSize();
}

bool AEUnaryValueExpr::IsAutoUnique()
{
    return Forward("IsAutoUnique")->IsAutoUnique();
}

bool AEUnaryValueExpr::IsCaseSensitive()
{
    return Forward("IsCaseSensitive")->IsCaseSensitive();
}

DSI::DSINullable AEUnaryValueExpr::IsNullable()
{
    return Forward("IsNullable")->IsNullable();
}

std::int32_t AEUnaryValueExpr::GetCollatingCoercibility()
{
    return Forward("GetCollatingCoercibility")->GetCollatingCoercibility();
}

DSI::DSICollatingSequence& AEUnaryValueExpr::GetCollatingSequence()
{
    return Forward("GetCollatingSequence")->GetCollatingSequence();
}

Support::SqlTypeMetadata* AEUnaryValueExpr::GetMetadata()
{
    return Forward("GetMetadata")->GetMetadata();
}

// Returns the operand's whole description, names included. SetName writes to this node's own
// description, so a new name shows in GetName but not here.
DSI::DSIColumnMetadata* AEUnaryValueExpr::GetColumnMetadata()
{
    return Forward("GetColumnMetadata")->GetColumnMetadata();
}

} // namespace SQLEngine
} // namespace Orvex
