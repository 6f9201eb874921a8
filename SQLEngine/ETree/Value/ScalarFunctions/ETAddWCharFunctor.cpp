/*
 * Joins two wide values by handing both operands to the narrow functor's Join, along with the byte
 * width of one code unit.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETAddWCharFunctor.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETAddCharFunctor.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

bool ETAddWCharFunctor::operator()(ETDataRequest& result)
{
    // Only the left operand's encoding sets that width.
    const Support::EncodingType encoding = m_left.GetSqlData()->GetMetadata()->GetEncoding();
    return ETAddCharFunctor::Join(m_left, m_right, Support::EncodingInfo::GetNumBytesInCodeUnit(encoding), result);
}

} // namespace SQLEngine
} // namespace Orvex
