#pragma once

#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

#include <vector>

namespace Orvex {
namespace Support {
class IWarningListener;
class SqlTypeMetadata;
} // namespace Support
namespace SQLEngine {

// Makes the conversion nodes the materializer puts between an operand and a consumer that works in
// another type.
class ETConvertFactory
{
public:
    // A new ETConvert over these arguments.
    static Support::SharedPtr<ETValueExpr> MakeNewConvertNode(Support::SqlTypeMetadata* operandType,
        Support::SharedPtr<ETValueExpr> operand, Support::IWarningListener* listener);

    // A new ETRelationalConvert over the operand, which it takes: one source type per column, null
    // for a column passed through.
    static Support::AutoPtr<ETRelationalExpr> MakeNewRelationalConvertNode(
        const std::vector<Support::SqlTypeMetadata*>& sourceTypes, Support::AutoPtr<ETRelationalExpr> operand,
        Support::IWarningListener* listener);

    // The same for an operand of one column.
    static Support::AutoPtr<ETRelationalExpr> MakeNewRelationalConvertNode(Support::SqlTypeMetadata* sourceType,
        Support::AutoPtr<ETRelationalExpr> operand, Support::IWarningListener* listener);

    ETConvertFactory() = delete;
};

} // namespace SQLEngine
} // namespace Orvex
