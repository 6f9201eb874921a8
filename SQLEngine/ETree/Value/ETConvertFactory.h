#pragma once

#include "SQLEngine/ETree/ETValueExpr.h"
#include "Support/SharedPtr.h"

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

    ETConvertFactory() = delete;
};

} // namespace SQLEngine
} // namespace Orvex
