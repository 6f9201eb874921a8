/*
 * Answers a request by marking its data NULL, writing no value and reporting nothing left to read.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETNullFn.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex {
namespace SQLEngine {

bool ETNullFn::RetrieveData(ETDataRequest& request)
{
    request.GetSqlData()->SetNull(true);
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
