/*
 * Applies AEValueExprOuterRefProcessor to the value operands of a condition. The static Process
 * starts the walk inherited from AEBooleanExprWalkerT, which calls back the static
 * ProcessValueList and ProcessValue with the same scope.
 */
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprOuterRefProcessor.h"

#include "SQLEngine/AEBuilder/Value/AEValueExprOuterRefProcessor.h"
#include "SQLEngine/SESqlErrorException.h"

namespace Orvex {
namespace SQLEngine {

void AEBooleanExprOuterRefProcessor::Process(AEBooleanExpr* condition, AEQueryScope* scope)
{
    AEBooleanExprOuterRefProcessor processor(scope);
    processor.AEBooleanExprWalkerT::Process(condition);
}

void AEBooleanExprOuterRefProcessor::ProcessValueList(AEValueList* list, AEQueryScope* scope)
{
    AEValueExprOuterRefProcessor::Process(list, scope);
}

Support::SharedPtr<AEValueExpr> AEBooleanExprOuterRefProcessor::ProcessValue(AEValueExpr* value, AEQueryScope* scope)
{
    return AEValueExprOuterRefProcessor::Process(value, scope);
}

// Never returns: a node that ends up here is reported to the user as NonGroupingColInSelList, with
// its log string as the argument.
void AEBooleanExprOuterRefProcessor::DefaultVisit(AENode* node)
{
    throw SESqlErrorException(SESqlError(NonGroupingColInSelList), {node->GetLogString()});
}

} // namespace SQLEngine
} // namespace Orvex
