/*
 * Serves a fixed list of table type names as rows with a single readable cell, the table type.
 * Move must succeed before GetMetadata can read, and CloseCursor rewinds for another pass. The
 * restrictions go to the base class and do not narrow the list here.
 */
#include "DSI/Metadata/DSITableTypeOnlyMetadataSource.h"

#include "DSI/BadColumnException.h"
#include "DSI/DSITypeUtilities.h"

#include <string>

namespace Orvex::DSI {

using Support::orvex_wstring;

DSITableTypeOnlyMetadataSource::DSITableTypeOnlyMetadataSource(const DSIMetadataRestrictionMap& restrictions) :
    DSITableTypeOnlyMetadataSource(
        restrictions, { orvex_wstring(L"TABLE"), orvex_wstring(L"SYSTEM TABLE"), orvex_wstring(L"VIEW") })
{
}

DSITableTypeOnlyMetadataSource::DSITableTypeOnlyMetadataSource(
    const DSIMetadataRestrictionMap& restrictions, const std::vector<orvex_wstring>& tableTypes) :
    DSIMetadataSource(restrictions),
    m_tableTypes(tableTypes),
    m_started(false),
    m_position(0)
{
}

void DSITableTypeOnlyMetadataSource::CloseCursor()
{
    m_started = false;
    m_position = 0;
}

bool DSITableTypeOnlyMetadataSource::GetMetadata(
    DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    // Checked before the cursor, so a wrong tag throws even when no row is current.
    if (DSI_TABLE_TYPE_TAG != tag)
    {
        throw BadColumnException(orvex_wstring(L"InvalidColumnNum"), { orvex_wstring(std::to_string(tag)) });
    }
    if (!m_started || (m_position >= m_tableTypes.size()))
    {
        // No current row: there is no cell to read.
        throw DSIException(orvex_wstring(L"CannotAccessDataWithCursor"));
    }
    return DSITypeUtilities::OutputWVarCharStringData(m_tableTypes[m_position], out, offset, maxSize);
}

bool DSITableTypeOnlyMetadataSource::Move(DSIDirection direction, std::intptr_t)
{
    if (DIR_NEXT != direction)
    {
        throw DSIException(
            orvex_wstring(L"ResultSetTraverseDirNotSupported"), { orvex_wstring(std::to_string(direction)) });
    }
    // The first call lands on row 0 without advancing. With three types, calls one to three return
    // true and the fourth false; the position then stays at 3, so further calls also return false.
    // An empty list gives false at once.
    if (!m_started)
    {
        m_started = true;
        m_position = 0;
    }
    else if (m_position < m_tableTypes.size())
    {
        ++m_position;
    }
    return m_position < m_tableTypes.size();
}

} // namespace Orvex::DSI
