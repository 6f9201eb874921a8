/*
 * Serves a stored text by handing it, with the caller's offset and size limit, to the DSI string
 * output helper.
 */
#include "SQLEngine/ETree/Value/ETVariableLiteral.h"

#include "DSI/DSITypeUtilities.h"
#include "SQLEngine/ETree/ETDataRequest.h"

namespace Orvex {
namespace SQLEngine {

bool ETVariableLiteral::RetrieveData(ETDataRequest& request)
{
    return DSI::DSITypeUtilities::OutputWVarCharStringData(
        m_text, request.GetSqlData(), request.GetOffset(), request.GetMaxSize());
}

} // namespace SQLEngine
} // namespace Orvex
