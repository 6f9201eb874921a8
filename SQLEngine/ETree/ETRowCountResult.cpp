/*
 * Collects the row counts of a statement and presents them as a results list whose current result
 * is the object itself. AddRowCount fills either one running total or a list with one count per
 * parameter set, and the position decides which count GetRowCount reports. It has no rows or
 * columns, so the cursor and data calls throw.
 */
#include "SQLEngine/ETree/ETRowCountResult.h"

#include "SQLEngine/ETree/ETResults.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETree/ETRowCountResult";

} // namespace

ETRowCountResult::ETRowCountResult(std::size_t parameterSetCount, bool summed) : m_summed(summed)
{
    if (!summed)
    {
        // The reservation stops at the number of counts AddRowCount accepts, however many sets are
        // announced.
        m_counts.reserve(std::min(parameterSetCount, ETResults::MAX_RESULTS));
    }
}

bool ETRowCountResult::RetrieveData(std::uint16_t, Support::SqlData*, std::intptr_t, std::intptr_t)
{
    SE_THROW_INVALID_OPR("RetrieveData", SOURCE_PATH);
}

void ETRowCountResult::MarkCell(std::uint16_t)
{
    SE_THROW_INVALID_OPR("MarkCell", SOURCE_PATH);
}

std::uintptr_t ETRowCountResult::GetRowCount()
{
    if (m_summed)
    {
        // Without this test, a statement that has not run would report 0 rows instead of an
        // unknown count.
        return (0 == m_countsAdded) ? UNKNOWN_ROW_COUNT : m_total;
    }
    return (m_current < m_counts.size()) ? m_counts[m_current] : UNKNOWN_ROW_COUNT;
}

void ETRowCountResult::SetCursorType(DSI::DSICursorType)
{
    SE_THROW_INVALID_OPR("SetCursorType", SOURCE_PATH);
}

bool ETRowCountResult::Move(DSI::DSIDirection, std::intptr_t)
{
    SE_THROW_INVALID_OPR("Move", SOURCE_PATH);
}

DSI::IResult* ETRowCountResult::GetCurrentResult()
{
    const bool onCount = m_summed ? (0 == m_current) : (m_current < m_counts.size());
    return onCount ? this : nullptr;
}

std::uint16_t ETRowCountResult::GetResultsCount()
{
    // AddRowCount keeps the per-set list within 16 bits.
    return m_summed ? 1 : static_cast<std::uint16_t>(m_counts.size());
}

bool ETRowCountResult::Next()
{
    if (m_summed)
    {
        m_current = 1;
        return false;
    }
    // Written as an addition because the size minus 1 would wrap around for an empty list.
    if (m_current + 1 < m_counts.size())
    {
        ++m_current;
        return true;
    }
    return false;
}

void ETRowCountResult::AddRowCount(std::uintptr_t count)
{
    if (m_summed)
    {
        // The subtraction tests for overflow without overflowing: with a total of 10, a count of
        // UNKNOWN_ROW_COUNT - 9 is larger than UNKNOWN_ROW_COUNT - 10, so the total becomes
        // unknown.
        if ((UNKNOWN_ROW_COUNT == m_total) || (UNKNOWN_ROW_COUNT == count) || (count > UNKNOWN_ROW_COUNT - m_total))
        {
            m_total = UNKNOWN_ROW_COUNT;
        }
        else
        {
            m_total += count;
        }
    }
    else
    {
        if (m_counts.size() >= ETResults::MAX_RESULTS)
        {
            ETResults::ThrowTooManyResults();
        }
        m_counts.push_back(count);
    }
    // Also counted when the total became unknown, since the factory compares this number with the
    // announced sets.
    ++m_countsAdded;
}

} // namespace SQLEngine
} // namespace Orvex
