#pragma once

#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETCacheInvalidationListener.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// The residual condition of an index scan, owned here. The relational nodes it is registered with
// mark it invalid when they move, so that the scan knows when the values the condition reads
// have changed; the scan drives the condition itself.
class ETScreeningPredicate : public ETCacheInvalidationListener
{
public:
    // "InvalidArgument" for a null condition.
    explicit ETScreeningPredicate(Support::AutoPtr<ETBooleanExpr> condition);

    // Not transferred.
    ETBooleanExpr* GetBooleanExpr() const { return m_condition.Get(); }

private:
    Support::AutoPtr<ETBooleanExpr> m_condition;
};

} // namespace SQLEngine
} // namespace Orvex
