/*
 * Fills diagnostic records and gives them the rank that decides their reading order.
 * InitializeRecord leaves the rank at 0, so UpdateRank has to run before RecordCompare can order
 * records of the same row. The message is read through a pointer, which refers either to the
 * record's own string or to one kept by the caller.
 */
#include "ODBC/Diagnostics/DiagRecord.h"

#include "ODBC/Diagnostics/StateUtilities.h"

#include <cstring>

using namespace Orvex::ODBC;
using namespace Orvex::Support;

DiagRecord::DiagRecord() :
    m_message(&m_ownMessage),
    m_rowNumber(-1),
    m_columnNumber(-1),
    m_state(DIAG_HY000),
    m_rank(0),
    m_nativeError(-1)
{
}

void DiagRecord::InitializeRecord(
    SQLLEN rowNumber,
    SQLINTEGER columnNumber,
    DiagState state,
    const SQLState& sqlState,
    SQLINTEGER nativeError,
    const orvex_wstring& text,
    bool copyText)
{
    m_rowNumber = rowNumber;
    m_columnNumber = columnNumber;
    m_state = state;
    m_sqlState = sqlState;
    m_nativeError = nativeError;
    m_rank = 0;
    if (copyText)
    {
        m_ownMessage = text;
        m_message = &m_ownMessage;
    }
    else
    {
        // The text of an earlier use is dropped, as a recycled record may still hold one.
        m_ownMessage.Clear();
        m_message = &text;
    }
}

void DiagRecord::UpdateRank()
{
    m_rank = GetSqlStateRank(m_sqlState, m_state);
}

// The class comes from the SQLSTATE, the rest from the state: 40001 gives 250 + 1 = 251, 25S01
// gives 250 and 42S02 gives 200.
std::int32_t DiagRecord::GetSqlStateRank(const SQLState& sqlState, DiagState state)
{
    const std::int32_t notSpecific = StateUtilities::IsStateODBCSpecific(state) ? 0 : 1;
    if (0 == std::strncmp(sqlState.c_str(), "01", 2))
    {
        return notSpecific;
    }
    if (0 == std::strncmp(sqlState.c_str(), "02", 2))
    {
        return 100;
    }
    switch (state)
    {
        case DIAG_08007:
        case DIAG_25000:
        case DIAG_25S01:
        case DIAG_25S02:
        case DIAG_25S03:
        case DIAG_40001:
        case DIAG_40002:
        case DIAG_40003:
        case DIAG_HY012:
            return 250 + notSpecific;
        default:
            return 200 + notSpecific;
    }
}

bool DiagRecord::RecordCompare(const DiagRecord* left, const DiagRecord* right)
{
    if (left->m_rowNumber != right->m_rowNumber)
    {
        return left->m_rowNumber < right->m_rowNumber;
    }
    return left->m_rank > right->m_rank;
}
