/*
 * Builds conversion nodes for single values and for relations, moving the operand into the new
 * node and returning the node in an owning pointer. The listener is passed through as a plain
 * pointer.
 */
#include "SQLEngine/ETree/Value/ETConvertFactory.h"

#include "SQLEngine/ETree/Relational/ETRelationalConvert.h"
#include "SQLEngine/ETree/Value/ETConvert.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

Support::SharedPtr<ETValueExpr> ETConvertFactory::MakeNewConvertNode(Support::SqlTypeMetadata* operandType,
    Support::SharedPtr<ETValueExpr> operand, Support::IWarningListener* listener)
{
    return Support::SharedPtr<ETValueExpr>(new ETConvert(operandType, std::move(operand), listener));
}

Support::AutoPtr<ETRelationalExpr> ETConvertFactory::MakeNewRelationalConvertNode(
    const std::vector<Support::SqlTypeMetadata*>& sourceTypes, Support::AutoPtr<ETRelationalExpr> operand,
    Support::IWarningListener* listener)
{
    return Support::AutoPtr<ETRelationalExpr>(new ETRelationalConvert(sourceTypes, std::move(operand), listener));
}

Support::AutoPtr<ETRelationalExpr> ETConvertFactory::MakeNewRelationalConvertNode(Support::SqlTypeMetadata* sourceType,
    Support::AutoPtr<ETRelationalExpr> operand, Support::IWarningListener* listener)
{
    // Wraps the type in a list of one and uses the overload above. A null type becomes a list with
    // one null entry, which means the column is passed through, and not an empty list.
    return MakeNewRelationalConvertNode(std::vector<Support::SqlTypeMetadata*>{sourceType}, std::move(operand), listener);
}

} // namespace SQLEngine
} // namespace Orvex
