#pragma once

#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEBooleanExpr;

// Takes conditions on one table (a filter) or on a pair of tables (a join).
class IBooleanExprHandler
{
public:
    virtual ~IBooleanExprHandler() = default;

    // True when the handler takes the whole expression.
    virtual bool Passdown(AEBooleanExpr* expr) = 0;

    // The handler's rows restricted by every expression it took; null when it has none of its own.
    virtual Support::SharedPtr<DSIExtResultSet> GetResult() = 0;
};

} // namespace SQLEngine
} // namespace Orvex
