#pragma once

#include "Support/DiagState.h"
#include "Support/SQLState.h"

#include <sql.h>

#include <map>
#include <string>

namespace Orvex
{
namespace ODBC
{
// Translates internal diagnostic states into the SQLSTATEs applications read,
// for ODBC 3.x and ODBC 2.x behaviour. The tables are built on first use and
// only read afterwards, so no operation takes a lock.
class StateUtilities
{
public:
    static const std::string ODBC_3_ORIGIN;
    static const std::string ISO_9075_ORIGIN;
    static const Support::SQLState DEFAULT_WARNING_SQLSTATE;
    static const Support::SQLState DEFAULT_ERROR_SQLSTATE;

    // A value outside the table is answered as the general error HY000.
    static Support::SQLState GetODBC3xState(const Support::DiagState& state);

    // What every caller uses to get the 2.x form of a 3.x SQLSTATE.
    static Support::SQLState ConvertODBC3xTo2xState(const Support::SQLState& state);

    // The mapped value; without an entry 01000 for class 01, else S1000.
    Support::SQLState GetODBC2xStateFrom3xState(const Support::SQLState& state) const;

    static bool IsStateODBCSpecific(const Support::DiagState& state);

    // Decided by the record's state, not by its SQLSTATE.
    static const std::string& GetSubclassOrigin(const Support::DiagState& state);

    // Decided by the SQLSTATE the record carries, a custom one included.
    static const std::string& GetClassOrigin(const Support::SQLState& state);

    static const StateUtilities& GetInstance();

    StateUtilities(const StateUtilities&) = delete;
    StateUtilities& operator=(const StateUtilities&) = delete;

private:
    StateUtilities();

    std::map<Support::SQLState, Support::SQLState> m_odbc2xStateMap;

    bool m_isODBCSpecific[Support::DIAG_STATE_COUNT];

    Support::SQLState m_stateLookupTable[Support::DIAG_STATE_COUNT];
};

// How many of the first count entries of a parameter status array were
// processed, that is differ from SQL_PARAM_UNUSED.
SQLULEN CalculateNumParamSetsProcessed(const SQLUSMALLINT* statusArray, SQLULEN count);
}
}
