/*
 * Lets a test bind parameters, set statement attributes, build the iterator over the input sets
 * and turn a thrown error into its SQLSTATE, all against one statement. StateOf shares the
 * statement's diagnostic manager with the ODBC calls, so a caught error replaces whatever those
 * calls had posted. It also leaves the error's row, column and message key in the fixture for
 * later assertions.
 */
#pragma once

#include "ODBC/Fakes/StatementCallFixture.h"
#include "ODBC/Parameters/InputParamSetIter.h"
#include "Support/ErrorException.h"

#include <set>
#include <string>
#include <utility>

namespace Orvex::ODBC::Test
{
// A real statement whose parameters are bound through SQLBindParameter and
// read back through the parameter-set iterators as a data source would.
class ParameterFixture : public StatementCallFixture
{
protected:
    using PushedSet = std::set<std::pair<std::uint32_t, std::uint16_t>>;

    SQLRETURN Bind(
        SQLUSMALLINT parameter,
        SQLSMALLINT ioType,
        SQLSMALLINT cType,
        SQLSMALLINT sqlType,
        SQLULEN columnSize,
        SQLSMALLINT digits,
        SQLPOINTER value,
        SQLLEN bufferLength,
        SQLLEN* lengthOrIndicator)
    {
        return m_statement->SQLBindParameter(
            parameter, ioType, cType, sqlType, columnSize, digits, value, bufferLength, lengthOrIndicator);
    }

    void SetAttribute(SQLINTEGER attribute, SQLPOINTER value)
    {
        // A failed ASSERT in a helper returns from the helper alone; the calling test carries on
        // with the attribute unset.
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(attribute, value, 0)) << State();
    }

    void SetAttribute(SQLINTEGER attribute, SQLULEN value) { SetAttribute(attribute, reinterpret_cast<SQLPOINTER>(value)); }

    // As the statement does before an execution.
    std::unique_ptr<InputParamSetIter> MakeInput(std::uint16_t numParams, const PushedSet* pushed = nullptr)
    {
        APD()->UpdateCurrentBindOffset();
        return std::make_unique<InputParamSetIter>(
            &m_statement->GetDiagManager(), nullptr, APD(), IPD(), numParams, pushed);
    }

    // "" when `action` succeeds, else the SQLSTATE of what it threw.
    template <typename Action>
    std::string StateOf(Action action)
    {
        try
        {
            action();
            return std::string();
        }
        catch (Support::ErrorException& error)
        {
            // These three members are written on a throw and not reset on success, so after an
            // action that passes they still hold the previous error's values.
            m_errorRow = error.GetRowNumber();
            m_errorColumn = error.GetColumnNumber();
            m_errorKey = error.GetMessageKeyOrText();
            DiagManager& diagnostics = m_statement->GetDiagManager();
            // Older records must go first, or the first state read back could belong to an earlier
            // failure instead of this error.
            diagnostics.Clear();
            diagnostics.PostError(error);
            return FirstState(diagnostics);
        }
    }

    std::int32_t m_errorRow = 0;
    std::int32_t m_errorColumn = 0;
    Support::orvex_wstring m_errorKey;
};
}
