/*
 * Stores one row count and hands it back unchanged.
 */
#include "DSI/DSISimpleRowCountResult.h"

namespace Orvex::DSI {

DSISimpleRowCountResult::DSISimpleRowCountResult(std::uintptr_t rowCount) : m_rowCount(rowCount)
{
}

DSISimpleRowCountResult::~DSISimpleRowCountResult()
{
}

bool DSISimpleRowCountResult::HasRowCount()
{
    return UNKNOWN_ROW_COUNT != m_rowCount;
}

std::uintptr_t DSISimpleRowCountResult::GetRowCount()
{
    // May be the unknown marker, so ask HasRowCount first; 0 is a known count.
    return m_rowCount;
}

void DSISimpleRowCountResult::SetRowCount(std::uintptr_t rowCount)
{
    m_rowCount = rowCount;
}

} // namespace Orvex::DSI
