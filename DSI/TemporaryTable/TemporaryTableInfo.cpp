/*
 * Starts a description with no bookmark, extra column or cache, and at the end deletes whichever
 * of these were set; the columns are only borrowed.
 */
#include "DSI/TemporaryTable/TemporaryTableInfo.h"

#include "DSI/IColumn.h"
#include "DSI/TemporaryTable/LongDataCacheTable.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::DSI {

TemporaryTableInfo::TemporaryTableInfo(IColumns* columns) :
    m_bookmarkSize(0),
    m_bookmarkColumn(-1),
    m_bookmarkHolder(nullptr),
    m_extraColumn(nullptr),
    m_columns(columns),
    m_longDataCache(nullptr)
{
}

TemporaryTableInfo::~TemporaryTableInfo()
{
    delete m_longDataCache;
    delete m_extraColumn;
    delete m_bookmarkHolder;
}

} // namespace Orvex::DSI
