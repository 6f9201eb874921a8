#include "SQLEngine/ETree/Value/ETConvertFactory.h"

#include "SQLEngine/ETree/Value/ETConvert.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

Support::SharedPtr<ETValueExpr> ETConvertFactory::MakeNewConvertNode(Support::SqlTypeMetadata* operandType,
    Support::SharedPtr<ETValueExpr> operand, Support::IWarningListener* listener)
{
    return Support::SharedPtr<ETValueExpr>(new ETConvert(operandType, std::move(operand), listener));
}

} // namespace SQLEngine
} // namespace Orvex
