#include "SQLEngine/ETree/Value/ETDefault.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Value/ETDefault";
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr int GET_CHILD_LINE = 54;
} // namespace

void ETDefault::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitDefault(this);
}

ETNode* ETDefault::GetChild(unsigned int)
{
    const std::vector<Support::orvex_wstring> place = SEErrorPlace("GetChild", SOURCE_PATH, GET_CHILD_LINE);
    throw SEInvalidOperationException(SE_EK_INVALID_OPR, place);
}

bool ETDefault::RetrieveData(ETDataRequest& request)
{
    request.SetUseDefault(true);
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
