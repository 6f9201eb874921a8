/*
 * Concatenates two character operands into the result, dropping at most one zero terminator from
 * the left one. The call operator uses one-byte units; the static Join takes the unit size, so
 * wider characters can share it.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETAddCharFunctor.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETStringFnTraits.h"

namespace Orvex {
namespace SQLEngine {

bool ETAddCharFunctor::operator()(ETDataRequest& result)
{
    return Join(m_left, m_right, 1, result);
}

bool ETAddCharFunctor::Join(ETDataRequest& left, ETDataRequest& right, std::size_t unitBytes, ETDataRequest& result)
{
    Support::SqlData& leftData = *left.GetSqlData();
    Support::SqlData& rightData = *right.GetSqlData();
    if (leftData.IsNull() || rightData.IsNull())
    {
        result.GetSqlData()->SetNull(true);
        return false;
    }
    const unsigned char* leftBytes = static_cast<const unsigned char*>(leftData.GetBuffer());
    std::size_t leftLength = leftData.GetLength();
    // Keeps the unsigned subtraction below from wrapping when the left value is shorter than one
    // unit.
    if (leftLength >= unitBytes)
    {
        bool allZero = true;
        for (std::size_t i = leftLength - unitBytes; i < leftLength; ++i)
        {
            allZero = allZero && (0 == leftBytes[i]);
        }
        if (allZero)
        {
            // Only one unit goes: with one-byte units, 41 00 00 becomes 41 00. With two-byte
            // units, 41 00 stays, as its unit is not all zero.
            leftLength -= unitBytes;
        }
    }
    ETStringFnTraits<std::string>::WriteJoined(
        leftBytes, leftLength, rightData.GetBuffer(), rightData.GetLength(), *result.GetSqlData());
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
