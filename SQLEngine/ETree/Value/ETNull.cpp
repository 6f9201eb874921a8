#include "SQLEngine/ETree/Value/ETNull.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Value/ETNull";
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr int GET_CHILD_LINE = 54;
} // namespace

void ETNull::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitNull(this);
}

ETNode* ETNull::GetChild(unsigned int)
{
    const std::vector<Support::orvex_wstring> place = SEErrorPlace("GetChild", SOURCE_PATH, GET_CHILD_LINE);
    throw SEInvalidOperationException(SE_EK_INVALID_OPR, place);
}

bool ETNull::RetrieveData(ETDataRequest& request)
{
    request.GetSqlData()->SetNull(true);
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
