/*
 * Lets tests run a forward-only cursor over scripted data. A test makes a result, opens a cursor
 * on it, binds columns and then fetches rowsets or reads single values; Open has to come before
 * Fetch and GetData, which use the cursor without a null check. Diagnostics collect in the
 * statement's area, where GetData and TakeDiagnostics read and clear them. SetUp changes
 * process-wide encodings and chunk sizes, and TearDown restores them.
 */
#pragma once

#include "DSI/DSIDriverSingleton.h"
#include "ODBC/Cursor/ForwardOnlyCursor.h"
#include "ODBC/Fakes/DescriptorFixture.h"
#include "ODBC/Fakes/ScriptedResult.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/orvex_wstring.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Orvex::ODBC::Test
{
// A cursor over a scripted result, binding through the fixture's ARD and
// posting to the statement's diagnostics. The application's encoding is
// UTF-8 and the driver manager's UTF-16LE, as under unixODBC.
class CursorFixture : public DescriptorFixture
{
protected:
    // SQLSTATE, row and column of one diagnostic record.
    typedef std::tuple<std::string, SQLLEN, SQLINTEGER> Diagnostic;

    void SetUp() override
    {
        DescriptorFixture::SetUp();
        // The old values have to be saved before the assignments below overwrite them.
        m_savedAppEncoding = Support::orvex_wstring::s_appCharEncoding;
        m_savedManagerEncoding = Support::orvex_wstring::s_driverManagerEncoding;
        m_savedChunk = DSI::DSIDriverSingleton::m_maxRetrieveDataChunkSize;
        m_savedExtraChunk = DSI::DSIDriverSingleton::m_maxExtraRetrieveDataChunkSize;
        Support::orvex_wstring::s_appCharEncoding = Support::ENC_UTF_8;
        Support::orvex_wstring::s_driverManagerEncoding = Support::ENC_UTF_16LE;
        // Fixed sizes keep the results independent of what an earlier test or driver start left in
        // these statics.
        DSI::DSIDriverSingleton::m_maxRetrieveDataChunkSize = 65532;
        DSI::DSIDriverSingleton::m_maxExtraRetrieveDataChunkSize = 65532;
    }

    void TearDown() override
    {
        // The cursor goes first because it was given raw pointers to a result and to the
        // statement's diagnostics. The results follow, and the base fixture is torn down last.
        m_cursor.reset();
        m_results.clear();
        Support::orvex_wstring::s_appCharEncoding = m_savedAppEncoding;
        Support::orvex_wstring::s_driverManagerEncoding = m_savedManagerEncoding;
        DSI::DSIDriverSingleton::m_maxRetrieveDataChunkSize = m_savedChunk;
        DSI::DSIDriverSingleton::m_maxExtraRetrieveDataChunkSize = m_savedExtraChunk;
        DescriptorFixture::TearDown();
    }

    DiagManager& Diagnostics() { return m_statement->GetDiagManager(); }

    // Lives until the test ends, after every cursor over it.
    ScriptedResult& MakeResult(const std::vector<SQLSMALLINT>& types, const std::vector<std::uint32_t>& lengths = {})
    {
        // The vector owns pointers, so when it grows only they move and references returned
        // earlier stay valid.
        m_results.emplace_back(new ScriptedResult(types, lengths));
        return *m_results.back();
    }

    // Opening again replaces the cursor and invalidates the reference returned before. The result
    // is not owned by the cursor; it has to come from MakeResult or otherwise outlive it.
    ForwardOnlyCursor& Open(ScriptedResult& result, bool restrictGetData = true)
    {
        m_cursor.reset(new ForwardOnlyCursor(&result, &Diagnostics(), false, restrictGetData));
        return *m_cursor;
    }

    // As SQLBindCol does it.
    void Bind(SQLUSMALLINT column, SQLSMALLINT cType, void* data, SQLLEN bufferLength, SQLLEN* lengthOrIndicator)
    {
        // In ODBC, setting a record field other than the deferred pointers unbinds the column, so
        // type and length have to be set before the data pointer.
        m_ard->SetField(column, SQL_DESC_CONCISE_TYPE, &cType, 0);
        m_ard->SetField(column, SQL_DESC_OCTET_LENGTH, &bufferLength, 0);
        m_ard->SetField(column, SQL_DESC_DATA_PTR, data, 0);
        // Length and indicator share one variable, as in SQLBindCol, so the caller finds either a
        // length or SQL_NULL_DATA there.
        m_ard->SetField(column, SQL_DESC_OCTET_LENGTH_PTR, lengthOrIndicator, 0);
        m_ard->SetField(column, SQL_DESC_INDICATOR_PTR, lengthOrIndicator, 0);
    }

    // Record 0 is the descriptor header. The field receives the address of the local parameter, so
    // this suits integer fields, not those whose value is itself a pointer.
    void SetHeader(SQLSMALLINT field, SQLULEN value) { m_ard->SetField(0, field, &value, 0); }

    // A status array, if given, needs room for rowsetSize entries.
    SQLRETURN Fetch(SQLULEN rowsetSize, SQLUSMALLINT* status = nullptr, SQLULEN* fetched = nullptr)
    {
        return m_cursor->FetchRowset(SQL_FETCH_NEXT, 0, rowsetSize, m_ard.get(), status, fetched);
    }

    // As the statement's SQLGetData fills the target: "" on success, the
    // first warning's SQLSTATE on success with information, the exception's
    // SQLSTATE, or "NO_DATA" at the end of the value. The area is emptied.
    std::string GetData(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN bufferLength, SQLLEN* lengthOrIndicator)
    {
        Support::SqlCData target(cType);
        target.SetDataBuffer(buffer);
        // The buffer size is set both as the data length and as the octet length in the metadata.
        target.SetDataLength(static_cast<SQLULEN>(bufferLength));
        target.GetMetadata().SetOctetLength(static_cast<SQLULEN>(bufferLength));
        try
        {
            m_cursor->GetData(column, &target, lengthOrIndicator);
            // The records are copied out before the area is cleared, since the returned state
            // comes from them.
            std::vector<Record> warnings = Records(Diagnostics());
            Diagnostics().Clear();
            return warnings.empty() ? "" : warnings.front().state;
        }
        catch (NoDataException&)
        {
            // This handler stands before the one for ErrorException, so the end of the value is
            // reported as such and not as a SQLSTATE.
            return "NO_DATA";
        }
        catch (Support::ErrorException& error)
        {
            // Posting the exception turns its state key into the SQLSTATE an application would
            // read, by the same route as the warnings. "?" means that posting left no record.
            Diagnostics().PostError(error);
            std::vector<Record> records = Records(Diagnostics());
            Diagnostics().Clear();
            return records.empty() ? "?" : records.front().state;
        }
    }

    // Every record with its row and column, emptying the area.
    std::vector<Diagnostic> TakeDiagnostics()
    {
        std::vector<Diagnostic> out;
        std::vector<Record> records = Records(Diagnostics());
        for (std::size_t i = 0; i < records.size(); ++i)
        {
            SQLLEN row = 0;
            SQLINTEGER column = 0;
            // Diagnostic records are numbered from 1, so records[0] is record 1. Row and column
            // are fetched by that number, which only works until the area is cleared.
            const SQLSMALLINT number = static_cast<SQLSMALLINT>(i + 1);
            Diagnostics().SQLGetDiagFieldW(number, SQL_DIAG_ROW_NUMBER, &row, 0, nullptr);
            Diagnostics().SQLGetDiagFieldW(number, SQL_DIAG_COLUMN_NUMBER, &column, 0, nullptr);
            out.emplace_back(records[i].state, row, column);
        }
        Diagnostics().Clear();
        // Tuples sort by SQLSTATE, then row, then column, so expected lists must be written in
        // that order and not in posting order: 01004 at row 2 comes before 22003 at row 1.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Null until Open is called. Members are destroyed in reverse order of declaration, which
    // would put the results before this cursor, so TearDown resets it explicitly.
    std::unique_ptr<ForwardOnlyCursor> m_cursor;

private:
    std::vector<std::unique_ptr<ScriptedResult>> m_results;
    Support::EncodingType m_savedAppEncoding = Support::ENC_UTF_8;
    Support::EncodingType m_savedManagerEncoding = Support::ENC_UTF_8;
    int m_savedChunk = 0;
    int m_savedExtraChunk = 0;
};
}
