#include "SQLEngine/ETree/Relational/ETTop.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <cmath>
#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* TOP_SOURCE_PATH = "ETree/Relational/ETTop";
constexpr std::size_t UNKNOWN_ROW_COUNT = ~std::size_t(0);
constexpr short SQL_TYPE_BIGINT = -5;
constexpr short SQL_TYPE_DOUBLE = 8;
// The first double no 64-bit count reaches.
constexpr double COUNT_RANGE_END = 18446744073709551616.0;

// Reads the count expression whole into a new holder of that type. A NULL value, and any error
// of the expression, is the given TOP error: a NULL holder's buffer keeps no value to count by.
Support::SqlData* ReadInto(ETValueExpr& expression, ETDataRequest& request, SESqlErrorType invalidValue)
{
    request.SetMaxSize(-1);
    try
    {
        expression.RetrieveData(request);
    }
    catch (const Support::ErrorException&)
    {
        throw SESqlErrorException(SESqlError(invalidValue));
    }
    Support::SqlData* data = request.GetSqlData();
    if (data->IsNull())
    {
        throw SESqlErrorException(SESqlError(invalidValue));
    }
    return data;
}
} // namespace

ETTop::ETTop(Support::AutoPtr<ETRelationalExpr> child, Support::SharedPtr<ETValueExpr> count, bool percent)
    : ETUnaryRelationalExpr(std::move(child)),
      m_count(std::move(count)),
      m_position(0),
      m_isPercent(percent),
      m_limit(0),
      m_percentage(0)
{
    if (m_count.IsNull())
    {
        SE_THROW_INVALID_ARG(TOP_SOURCE_PATH);
    }
}

void ETTop::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitTop(this);
}

void ETTop::Open(DSI::DSICursorType cursorType)
{
    m_position = 0;
    m_count->Open();
    GetOperand()->Open(cursorType);
    m_limit = m_isPercent ? ReadPercentage() : ReadCount();
}

std::uint64_t ETTop::ReadCount()
{
    ETDataRequest request(SQL_TYPE_BIGINT, true);
    Support::SqlData* data = ReadInto(*m_count, request, InvalidValueForTopN);
    const std::uint64_t count = *static_cast<const std::uint64_t*>(data->GetBuffer());
    // A signed count below zero arrives with its top bit set; no relation has that many rows, so
    // the bit only ever means a negative count.
    if (0 != (count >> 63))
    {
        throw SESqlErrorException(SESqlError(InvalidValueForTopN));
    }
    return count;
}

std::uint64_t ETTop::ReadPercentage()
{
    ETDataRequest request(SQL_TYPE_DOUBLE, true);
    Support::SqlData* data = ReadInto(*m_count, request, InvalidValueForTopPercent);
    m_percentage = *static_cast<const double*>(data->GetBuffer());
    // Written so that a NaN fails too: it passes no comparison.
    if (!(std::isfinite(m_percentage) && (0.0 <= m_percentage) && (m_percentage <= 100.0)))
    {
        throw SESqlErrorException(SESqlError(InvalidValueForTopPercent));
    }
    return ComputePercentageRowCount();
}

std::uint64_t ETTop::ComputePercentageRowCount()
{
    const std::size_t rowCount = GetOperand()->GetRowCount();
    if (UNKNOWN_ROW_COUNT == rowCount)
    {
        throw SESqlErrorException(SESqlError(TopPercentCantComputeRowCount));
    }
    const double limit = static_cast<double>(rowCount) * m_percentage / 100.0;
    // Near 2^64 rows the double rounds up past the last count; every row is then the limit.
    return (limit < COUNT_RANGE_END) ? static_cast<std::uint64_t>(limit) : rowCount;
}

void ETTop::Reset()
{
    GetOperand()->Reset();
    m_count->Reset();
    m_position = 0;
}

void ETTop::Close()
{
    GetOperand()->Close();
    m_count->Close();
}

bool ETTop::IsOpen()
{
    return GetOperand()->IsOpen() && m_count->IsOpen();
}

bool ETTop::DoMove(const ETMoveRequest& request)
{
    std::uintptr_t target = 0;
    switch (request.m_direction)
    {
        case DSI::DIR_FIRST:
            if (0 == m_limit)
            {
                return false;
            }
            target = 1;
            break;
        case DSI::DIR_NEXT:
            if (m_position >= m_limit)
            {
                return false;
            }
            target = m_position + 1;
            break;
        case DSI::DIR_PRIOR:
            target = m_position - 1;
            break;
        case DSI::DIR_ABSOLUTE:
            // A negative row number is refused as a huge one.
            target = static_cast<std::uintptr_t>(request.m_offset);
            if (target > m_limit)
            {
                return false;
            }
            break;
        case DSI::DIR_RELATIVE:
            target = m_position + static_cast<std::uintptr_t>(request.m_offset);
            if (target > m_limit)
            {
                return false;
            }
            break;
        case DSI::DIR_LAST:
        default:
            SE_THROW_INVALID_ARG(TOP_SOURCE_PATH);
    }
    if (!GetOperand()->Move(request))
    {
        return false;
    }
    m_position = target;
    return true;
}

bool ETTop::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    return GetOperand()->RetrieveData(column, request);
}

std::uint16_t ETTop::GetColumnCount()
{
    return GetOperand()->GetColumnCount();
}

std::size_t ETTop::GetRowCount()
{
    const std::size_t rowCount = GetOperand()->GetRowCount();
    if ((UNKNOWN_ROW_COUNT == rowCount) || (rowCount <= m_limit))
    {
        return rowCount;
    }
    return static_cast<std::size_t>(m_limit);
}

bool ETTop::IsOffsetSupported()
{
    return GetOperand()->IsOffsetSupported();
}

} // namespace SQLEngine
} // namespace Orvex
