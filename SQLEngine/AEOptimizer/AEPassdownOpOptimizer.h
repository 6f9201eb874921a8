#pragma once

#include "SQLEngine/AEOptimizer/AEOptimizer.h"
#include "SQLEngine/AETree/AENodeType.h"

namespace Orvex {
namespace SQLEngine {

class AEQuery;
class AERowCountStatement;
class DSIExtOperationHandlerFactory;

// The last optimizer phase: offers, bottom up, every operation whose input has become one
// data-engine table to the data engine's handlers, and puts a table over what they produce in
// the operation's place.
class AEPassdownOpOptimizer : public AEOptimizer
{
public:
    // The factory is borrowed and must not be null.
    explicit AEPassdownOpOptimizer(DSIExtOperationHandlerFactory* factory);

    void Optimize(AEStatement* statement) override;

    void DoPassdown(AEQuery* query);

    // A searched DELETE's or UPDATE's condition over its target table.
    void DoPassdown(AERowCountStatement* statement, AENodeType conditionType, AENodeType statementType);

private:
    DSIExtOperationHandlerFactory* m_factory;
};

} // namespace SQLEngine
} // namespace Orvex
