/*
 * Joins the two argument values as raw bytes into the caller's result, unless the argument step
 * has already settled the row as NULL.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETConcatFn.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETStringFnTraits.h"

namespace Orvex {
namespace SQLEngine {

bool ETConcatFn::RetrieveData(ETDataRequest& request)
{
    if (RetrieveArgumentsOrNull(request))
    {
        return false;
    }
    Support::SqlData& first = GetArgData(0);
    Support::SqlData& second = GetArgData(1);
    // The byte-string traits serve wide arguments too, which keeps their bytes unconverted.
    ETStringFnTraits<std::string>::WriteJoined(
        first.GetBuffer(), first.GetLength(), second.GetBuffer(), second.GetLength(), *request.GetSqlData());
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
