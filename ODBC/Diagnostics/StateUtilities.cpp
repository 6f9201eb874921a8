/*
 * Answers which SQLSTATE, 2.x equivalent and origin belong to a diagnostic state. The constructor
 * turns the constant tables into a map and two arrays indexed by state, and the static methods
 * reach them through GetInstance. Values from outside are range-checked before they serve as an
 * index.
 */
#include "ODBC/Diagnostics/StateUtilities.h"

#include "ODBC/Diagnostics/DiagStateSQLStateTable.h"
#include "ODBC/Diagnostics/ODBC2xStateMapTable.h"
#include "ODBC/Diagnostics/ODBCSpecificStatesTable.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>

using namespace Orvex::ODBC;
using namespace Orvex::Support;

namespace
{
// DIAG_STATE_COUNT itself is already out of range, being the length of the arrays.
bool IsInTable(const DiagState& state)
{
    return (0 <= state) && (state < DIAG_STATE_COUNT);
}

bool HasClass(const SQLState& state, const char* stateClass)
{
    return 0 == std::strncmp(state.c_str(), stateClass, 2);
}
}

const std::string StateUtilities::ODBC_3_ORIGIN("ODBC 3.0");
const std::string StateUtilities::ISO_9075_ORIGIN("ISO 9075");
const SQLState StateUtilities::DEFAULT_WARNING_SQLSTATE("01000");
const SQLState StateUtilities::DEFAULT_ERROR_SQLSTATE("S1000");

StateUtilities::StateUtilities()
{
    for (const ODBC2xStateMapEntry& entry : ODBC_2X_STATE_MAP)
    {
        // emplace keeps the first entry if a 3.x state occurs twice.
        m_odbc2xStateMap.emplace(SQLState(entry.m_odbc3xState), SQLState(entry.m_odbc2xState));
    }
    // The array has no initial values of its own, so it must be cleared before the listed states
    // are flagged.
    std::fill(m_isODBCSpecific, m_isODBCSpecific + DIAG_STATE_COUNT, false);
    for (DiagState state : ODBC_SPECIFIC_STATES)
    {
        m_isODBCSpecific[state] = true;
    }
    for (int state = 0; state < DIAG_STATE_COUNT; ++state)
    {
        m_stateLookupTable[state] = SQLState(DIAG_STATE_SQLSTATES[state]);
    }
}

const StateUtilities& StateUtilities::GetInstance()
{
    // Built on first use, so translating a state from another unit's static
    // initializer cannot see an unbuilt table.
    static const StateUtilities s_instance;
    return s_instance;
}

SQLState StateUtilities::GetODBC3xState(const DiagState& state)
{
    return GetInstance().m_stateLookupTable[IsInTable(state) ? state : DIAG_HY000];
}

SQLState StateUtilities::ConvertODBC3xTo2xState(const SQLState& state)
{
    return GetInstance().GetODBC2xStateFrom3xState(state);
}

SQLState StateUtilities::GetODBC2xStateFrom3xState(const SQLState& state) const
{
    std::map<SQLState, SQLState>::const_iterator found = m_odbc2xStateMap.find(state);
    if (m_odbc2xStateMap.end() != found)
    {
        return found->second;
    }
    return HasClass(state, "01") ? DEFAULT_WARNING_SQLSTATE : DEFAULT_ERROR_SQLSTATE;
}

bool StateUtilities::IsStateODBCSpecific(const DiagState& state)
{
    return IsInTable(state) && GetInstance().m_isODBCSpecific[state];
}

const std::string& StateUtilities::GetSubclassOrigin(const DiagState& state)
{
    return IsStateODBCSpecific(state) ? ODBC_3_ORIGIN : ISO_9075_ORIGIN;
}

// Class and subclass origin can differ: HYT00 is flagged as ODBC-specific, yet its class HY is
// answered with ISO 9075.
const std::string& StateUtilities::GetClassOrigin(const SQLState& state)
{
    return HasClass(state, "IM") ? ODBC_3_ORIGIN : ISO_9075_ORIGIN;
}

// The statuses success, unused, error give 2. With a count of 0 the array is not read.
SQLULEN Orvex::ODBC::CalculateNumParamSetsProcessed(const SQLUSMALLINT* statusArray, SQLULEN count)
{
    SQLULEN processed = 0;
    for (SQLULEN i = 0; i < count; ++i)
    {
        if (SQL_PARAM_UNUSED != statusArray[i])
        {
            ++processed;
        }
    }
    return processed;
}
