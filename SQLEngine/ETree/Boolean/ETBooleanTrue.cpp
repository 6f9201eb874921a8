#include "SQLEngine/ETree/Boolean/ETBooleanTrue.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr const char* SOURCE_PATH = "ETree/Boolean/ETBooleanTrue";
constexpr int GET_CHILD_LINE = 90;
} // namespace

void ETBooleanTrue::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitBooleanTrue(this);
}

ETNode* ETBooleanTrue::GetChild(unsigned int)
{
    throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace("GetChild", SOURCE_PATH, GET_CHILD_LINE));
}

Support::orvex_wstring ETBooleanTrue::GetLogString() const
{
    return Support::orvex_wstring("ETBooleanTrue");
}

} // namespace SQLEngine
} // namespace Orvex
