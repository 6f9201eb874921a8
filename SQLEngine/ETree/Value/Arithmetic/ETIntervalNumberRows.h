#pragma once

#include "SQLEngine/ETree/Boolean/ETComparisonValueType.h"
#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex {
namespace SQLEngine {

// The value type of the number that multiplies or divides an interval, by the number's TDW type.
// A TDW type without a row is no number for interval arithmetic.
struct ETIntervalNumberRow
{
    Support::TDWType m_tdwType;
    ETComparisonValueType m_valueType;
};

namespace ETIntervalNumberData {
using VT = ETComparisonValueType;

constexpr ETIntervalNumberRow ET_INTERVAL_NUMBER_ROWS[] = {
    {Support::TDW_SQL_BIT, VT::UNSIGNED_CHAR},
    {Support::TDW_SQL_NUMERIC, VT::EXACT_NUMERIC},
    {Support::TDW_SQL_DECIMAL, VT::EXACT_NUMERIC},
    {Support::TDW_SQL_STINYINT, VT::SIGNED_CHAR},
    {Support::TDW_SQL_UTINYINT, VT::UNSIGNED_CHAR},
    {Support::TDW_SQL_SSMALLINT, VT::SHORT},
    {Support::TDW_SQL_USMALLINT, VT::UNSIGNED_SHORT},
    {Support::TDW_SQL_SINTEGER, VT::INT},
    {Support::TDW_SQL_UINTEGER, VT::UNSIGNED_INT},
    {Support::TDW_SQL_SBIGINT, VT::LONG_LONG},
    {Support::TDW_SQL_UBIGINT, VT::UNSIGNED_LONG_LONG},
    {Support::TDW_SQL_REAL, VT::FLOAT},
    {Support::TDW_SQL_FLOAT, VT::DOUBLE},
    {Support::TDW_SQL_DOUBLE, VT::DOUBLE},
};
} // namespace ETIntervalNumberData

} // namespace SQLEngine
} // namespace Orvex
