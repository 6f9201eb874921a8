/*
 * Applies AEValueExprComposer to the value operands of a condition, while AEBooleanExprWalkerT
 * supplies the traversal and calls back the static methods here for each operand.
 */
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprProcessor.h"

#include "SQLEngine/AEBuilder/Value/AEValueExprComposer.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Boolean/AEBooleanExprProcessor";
}

void AEBooleanExprProcessor::Process(AEBooleanExpr* condition, AEQueryScope* scope)
{
    AEBooleanExprProcessor processor(scope);
    // The base class is named because the static Process of this class hides the inherited one;
    // the walk changes the condition in place.
    processor.AEBooleanExprWalkerT::Process(condition);
}

void AEBooleanExprProcessor::ProcessValueList(AEValueList* list, AEQueryScope* scope)
{
    AEValueExprComposer::Compose(list, scope);
}

Support::SharedPtr<AEValueExpr> AEBooleanExprProcessor::ProcessValue(AEValueExpr* value, AEQueryScope* scope)
{
    return AEValueExprComposer::Compose(value, scope);
}

void AEBooleanExprProcessor::DefaultVisit(AENode*)
{
    SE_THROW_INVALID_OPR("DefaultVisit", SOURCE_PATH);
}

} // namespace SQLEngine
} // namespace Orvex
