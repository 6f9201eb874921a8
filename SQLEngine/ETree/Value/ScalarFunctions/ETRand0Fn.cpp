/*
 * Draws in Open and only copies the stored value in RetrieveData, so reading a row again never
 * advances the random source.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRand0Fn.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETRandomSource.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex {
namespace SQLEngine {

void ETRand0Fn::Open()
{
    m_value = ETRandomSource::GetInstance().Draw();
}

bool ETRand0Fn::RetrieveData(ETDataRequest& request)
{
    *static_cast<double*>(request.GetSqlData()->GetBuffer()) = m_value;
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
