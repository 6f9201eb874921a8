#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryOperation;
class AERelationalExpr;
class DSIExtOperationHandlerFactory;

// Pass-down at the level of a query's operation.
class AEQueryOpHandler : public AENodeVisitor
{
public:
    // The factory is borrowed.
    explicit AEQueryOpHandler(DSIExtOperationHandlerFactory* factory) : m_factory(factory) {}

    // The operation's replacement, or null when it stays.
    Support::AutoPtr<AERelationalExpr> Passdown(AEQueryOperation* operation);

private:
    DSIExtOperationHandlerFactory* m_factory;
    Support::AutoPtr<AERelationalExpr> m_result;
};

} // namespace SQLEngine
} // namespace Orvex
