/*
 * Runs the real Statement class on a connected fake connection, with scripted query managers
 * beneath it. The Prepare and ExecDirect helpers first write the wanted outcome into the script
 * and then make the ODBC call, while the binding helpers return the SQLSTATE so that a test can
 * compare it in one line. SetUp and TearDown mirror each other around the base fixture.
 */
#pragma once

#include "ODBC/Descriptor/AppDescriptor.h"
#include "ODBC/Descriptor/ImplParamDescriptor.h"
#include "ODBC/Fakes/FakeQueryManager.h"
#include "ODBC/Fakes/HandleFixture.h"
#include "ODBC/Statement/Statement.h"

#include <sqlext.h>

#include <memory>
#include <string>

namespace Orvex::ODBC::Test
{
// A real statement over the fake query managers, with readers for its descriptors.
class StatementCallFixture : public HandleFixture
{
protected:
    void SetUp() override
    {
        HandleFixture::SetUp();
        // The version is set before the connection is allocated, the order ODBC asks of an
        // application.
        SetODBC3();
        m_connection = AllocConnectedConnection();
        FakeQueryManager::Install();
        // Constructed directly, not through SQLAllocHandle, because the base fixture's creator
        // would supply a FakeStatement.
        m_statement.reset(new Statement(AsPointer(0x4343), m_connection));
    }

    void TearDown() override
    {
        // The statement refers to the connection, so it must be gone before the base fixture frees
        // the environment with its connections.
        m_statement.reset();
        QueryManager::SetMakers(nullptr, nullptr);
        HandleFixture::TearDown();
    }

    SQLRETURN Prepare(QueryScript::Kind kind)
    {
        Script().prepared = kind;
        std::vector<SQLWCHAR> text = Wide("SELECT 1");
        return m_statement->SQLPrepareW(text.data(), SQL_NTS);
    }

    SQLRETURN ExecDirect(QueryScript::Kind kind)
    {
        Script().prepared = kind;
        // Direct execution both prepares and executes, so both outcomes are scripted; Prepare sets
        // just the first.
        Script().executed = kind;
        std::vector<SQLWCHAR> text = Wide("SELECT 1");
        return m_statement->SQLExecDirectW(text.data(), SQL_NTS);
    }

    // A prepared statement whose result has the fake's one column.
    void PrepareResultSet() { ASSERT_EQ(SQL_SUCCESS, Prepare(QueryScript::RESULT_SET)); }

    std::string State() { return FirstState(m_statement->GetDiagManager()); }

    // "" on success, else the SQLSTATE of the first record.
    std::string BindCol(SQLUSMALLINT column, SQLSMALLINT type, SQLPOINTER target, SQLLEN length)
    {
        // The statement keeps the indicator's address after the call, so it is a member and not a
        // local.
        SQLRETURN code = m_statement->SQLBindCol(column, type, target, length, &m_indicator);
        return (SQL_SUCCESS == code) ? std::string() : FirstState(m_statement->GetDiagManager());
    }

    std::string BindParameter(
        SQLUSMALLINT parameter, SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN columnSize, SQLSMALLINT digits, SQLLEN length)
    {
        // The length is only what the call is told; m_buffer holds 64 bytes whatever is passed.
        SQLRETURN code = m_statement->SQLBindParameter(
            parameter, SQL_PARAM_INPUT, cType, sqlType, columnSize, digits, m_buffer, length, &m_indicator);
        // SQL_SUCCESS_WITH_INFO counts as well, so a warning's SQLSTATE is returned just like an
        // error's.
        return (SQL_SUCCESS == code) ? std::string() : FirstState(m_statement->GetDiagManager());
    }

    template <typename T>
    static T Field(Descriptor* descriptor, SQLUSMALLINT record, SQLSMALLINT field)
    {
        // T must have the size of the field being read. A field that is not written reads as zero.
        T value{};
        descriptor->GetField(nullptr, record, field, &value, sizeof(value), nullptr, false);
        return value;
    }

    // The count is a header field, for which the record number 0 is passed.
    static SQLSMALLINT Count(Descriptor* descriptor) { return Field<SQLSMALLINT>(descriptor, 0, SQL_DESC_COUNT); }

    AppDescriptor* ARD() { return m_statement->GetCurrentARD(); }
    AppDescriptor* APD() { return m_statement->GetCurrentAPD(); }
    ImplParamDescriptor* IPD() { return m_statement->GetIPD(); }

    Connection* m_connection = nullptr;
    std::unique_ptr<Statement> m_statement;
    char m_buffer[64] = {};
    SQLLEN m_indicator = 0;
};

}
