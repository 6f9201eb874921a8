#include "SQLEngine/ETree/Value/ETScalarFn.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr const char* SOURCE_PATH = "ETree/Value/ETScalarFn";
constexpr const char* GET_CHILD_NAME = "GetChild";
constexpr int GET_CHILD_LINE = 47;
} // namespace

void ETScalarFn::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitScalarFn(this);
}

ETNode* ETScalarFn::GetChild(unsigned int)
{
    RaiseNoSuchChild();
}

void ETScalarFn::RaiseNoSuchChild()
{
    throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace(GET_CHILD_NAME, SOURCE_PATH, GET_CHILD_LINE));
}

} // namespace SQLEngine
} // namespace Orvex
