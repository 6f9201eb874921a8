#include "SQLEngine/ETree/Value/ETLiteral.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Value/ETLiteral";
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr int GET_CHILD_LINE = 66;
} // namespace

void ETLiteral::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitLiteral(this);
}

ETNode* ETLiteral::GetChild(unsigned int)
{
    throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, GET_CHILD_LINE));
}

} // namespace SQLEngine
} // namespace Orvex
