/*
 * Moves forward through a result one rowset at a time, writes each row into the application's
 * bound buffers, and serves SQLGetData on a rowset of one row. A fetch rebuilds the converters if
 * the bindings changed, works out the buffer layout, then moves and converts row by row. Bad cells
 * become diagnostics and row statuses instead of ending the fetch. Fetching and SQLGetData share
 * one converter slot of each kind for each column, and every completed fetch resets the record of
 * where SQLGetData stopped.
 */
#include "ODBC/Cursor/ForwardOnlyCursor.h"

#include "DSI/IResult.h"
#include "ODBC/DataConversion/OutputDataFixedWidthConverter.h"
#include "ODBC/DataConversion/OutputDataMultipartConverter.h"
#include "ODBC/Descriptor/AppDescriptor.h"
#include "ODBC/Descriptor/DescriptorHelper.h"
#include "ODBC/Diagnostics/DiagManager.h"
#include "ODBC/Exceptions/DataWarningOrError.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "Support/TypedDataWrapper/SqlCData.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

namespace
{
// A length or indicator element of the row; a null pointer stays null.
SQLLEN* OffsetBy(SQLLEN* pointer, SQLLEN offset)
{
    // The offset is in bytes, hence the cast to char*; adding it to an SQLLEN* would scale it by
    // the element size.
    return (nullptr == pointer) ? nullptr : reinterpret_cast<SQLLEN*>(reinterpret_cast<char*>(pointer) + offset);
}

Orvex::Support::orvex_wstring Key(const char* key)
{
    return Orvex::Support::ErrorException::AsciiKey(key);
}
}

ForwardOnlyCursor::ForwardOnlyCursor(DSI::IResult* result, DiagManager* diag, bool useBookmarks, bool restrictGetData) :
    Cursor(result, diag, useBookmarks, restrictGetData)
{
    m_result->SetCursorType(DSI::CURSOR_FORWARD_ONLY);
    // One slot for each column, at index column - 1, left empty until a binding or SQLGetData
    // needs a converter.
    m_multipartConverters.resize(m_numColumns);
    m_fixedConverters.resize(m_numColumns);
}

ForwardOnlyCursor::~ForwardOnlyCursor()
{
    // The converters were made over m_result, so they go before its cursor is closed.
    m_multipartConverters.clear();
    m_fixedConverters.clear();
    m_result->CloseCursor();
}

// Leaves each bound column with exactly one converter, multipart or fixed. FetchRow relies on
// this: it takes the multipart one if present and otherwise uses the fixed one without a null
// test.
void ForwardOnlyCursor::RebuildBoundConverters()
{
    CheckBoundColumns(m_ard, m_boundRecords, m_boundData);
    for (SQLUSMALLINT c = 1; c <= m_numColumns; ++c)
    {
        Support::SqlCData* target = m_boundData[c];
        std::unique_ptr<OutputDataMultipartConverter>& multipart = m_multipartConverters[c - 1];
        std::unique_ptr<OutputDataFixedWidthConverter>& fixed = m_fixedConverters[c - 1];
        if (nullptr != multipart)
        {
            multipart->Clear();
        }
        if (nullptr != fixed)
        {
            fixed->Clear();
        }
        // An unbound column keeps its cleared converters. FetchRow skips the column because its
        // record is null, and SQLGetData may use them again.
        if (nullptr == target)
        {
            continue;
        }
        if (UsesMultipartConverter(c, *target))
        {
            if (nullptr == multipart)
            {
                multipart.reset(OutputDataMultipartConverter::MakeNewResultSetMultipartConverter(m_diagManager, c, m_result, true));
            }
            multipart->SetTarget(target);
            // The other kind must go, or a column rebound from one kind to the other would have
            // two converters.
            fixed.reset();
        }
        else
        {
            if (nullptr == fixed)
            {
                fixed.reset(OutputDataFixedWidthConverter::MakeNewResultSetFixedWidthConverter(m_diagManager, c, m_result));
            }
            fixed->SetTarget(target);
            multipart.reset();
        }
    }
    // Both flags are cleared last, so a rebuild that throws, for instance on an unsupported
    // conversion, is tried again at the next fetch.
    m_ard->SetModifiedBoundColumns(false);
    m_hasStaleBindings = false;
}

SQLRETURN ForwardOnlyCursor::FetchRowset(
    SQLSMALLINT orientation, SQLLEN, SQLULEN rowsetSize, AppDescriptor* ard, SQLUSMALLINT* rowStatus, SQLULEN* rowsFetched)
{
    // A new cursor, or another ARD, binds afresh whatever the ARD's flag says.
    if (ard != m_ard)
    {
        m_ard = ard;
        m_hasStaleBindings = true;
    }
    // Raised before the result moves. A changed descriptor noted above stays marked as stale, so
    // the next valid fetch still binds it.
    if (SQL_FETCH_NEXT != orientation)
    {
        throw Support::ErrorException(Support::DIAG_HY106, Support::ODBC_COMPONENT_ID, "FetchTypeNotSupported");
    }
    if (AFTER_END == m_position)
    {
        // With no rows left in the rowset, IsOnValidRow turns false, even if the previous fetch
        // delivered a partial rowset.
        m_rowsInRowset = 0;
        if (nullptr != rowsFetched)
        {
            *rowsFetched = 0;
        }
        return SQL_NO_DATA;
    }
    if (m_hasStaleBindings || ard->HasModifiedBoundColumns())
    {
        RebuildBoundConverters();
    }
    // m_rowsetSize still holds the previous fetch's size and is replaced only at the end, because
    // moving m_currentRow forward needs the old value.
    if (rowsetSize != m_rowsetSize)
    {
        m_result->SetFetchRowsetSize(rowsetSize);
    }
    // Must come before ComputeRowLayout, which reads the current bind offset.
    ard->UpdateCurrentBindOffset();
    ComputeRowLayout();

    SQLULEN errorRows = 0;
    SQLULEN notFetched = 0;
    bool hasInfo = false;
    for (SQLULEN i = 1; i <= rowsetSize; ++i)
    {
        if (!m_result->Move(DSI::DIR_NEXT, 0))
        {
            m_position = AFTER_END;
            // No row at all gives SQL_NO_DATA and leaves the row status array untouched. A rowset
            // that ends later still succeeds with the rows it has.
            if (1 == i)
            {
                m_rowsInRowset = 0;
                if (nullptr != rowsFetched)
                {
                    *rowsFetched = 0;
                }
                return SQL_NO_DATA;
            }
            // With a rowset of 10 and no row at i = 4, seven rows are missing: entries 4 to 10
            // become SQL_ROW_NOROW and the fetched count is 3.
            notFetched = rowsetSize - i + 1;
            if (nullptr != rowStatus)
            {
                for (SQLULEN j = i; j <= rowsetSize; ++j)
                {
                    rowStatus[j - 1] = SQL_ROW_NOROW;
                }
            }
            break;
        }
        const SQLUSMALLINT status = FetchRow(i);
        if (SQL_ROW_ERROR == status)
        {
            ++errorRows;
        }
        else if (SQL_ROW_SUCCESS_WITH_INFO == status)
        {
            hasInfo = true;
        }
        else if (SQL_ROW_SUCCESS != status)
        {
            throw ODBCInternalException(Key("InvalidRowStatus"));
        }
        if (nullptr != rowStatus)
        {
            rowStatus[i - 1] = status;
        }
    }

    // SQLGetData starts afresh on every rowset; a rowset of more than one
    // row refuses it through the rowset size, and one of a single row allows
    // it again.
    m_getDataStarted = false;
    // Back to 0, so that the forward-only column order checked in CheckForGetDataErrors begins
    // again with the new row.
    m_lastGetDataColumn = 0;
    m_lastGetDataPiecewise = false;
    const SQLULEN fetched = rowsetSize - notFetched;
    if (nullptr != rowsFetched)
    {
        *rowsFetched = fetched;
    }
    if (BEFORE_START != m_position)
    {
        // Advances by the size of the previous rowset, not the new one. After a first fetch of 10
        // rows at row 1, a fetch of 5 starts at row 11 and the one after it at 16.
        m_currentRow += m_rowsetSize;
    }
    else
    {
        m_currentRow = 1;
        m_position = ON_ROWSET;
    }
    m_rowsetSize = rowsetSize;
    m_rowsInRowset = fetched;
    if (0 == errorRows)
    {
        return hasInfo ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    }
    // Only a rowset whose fetched rows all failed is an error. If 3 rows were fetched, 3 bad ones
    // give SQL_ERROR, but 2 give SQL_SUCCESS_WITH_INFO.
    return (errorRows == fetched) ? SQL_ERROR : SQL_SUCCESS_WITH_INFO;
}

// Works out how many bytes lie between one row's cell and the next, once for each fetch. Under
// column-wise binding, lengths and indicators are SQLLEN arrays and each data array steps by its
// own element size. Under row-wise binding, the bind type is itself the size of the application's
// row structure, so everything steps by it.
void ForwardOnlyCursor::ComputeRowLayout()
{
    const SQLULEN bindType = m_ard->GetHeader().GetBindType();
    m_bindOffset = m_ard->GetCurrentBindOffset();
    m_indicatorStep = (SQL_BIND_BY_COLUMN == bindType) ? static_cast<SQLLEN>(sizeof(SQLLEN)) : static_cast<SQLLEN>(bindType);
    m_dataSteps.assign(m_boundRecords.size(), 0);
    for (std::size_t c = 1; c < m_boundRecords.size(); ++c)
    {
        if (nullptr == m_boundRecords[c])
        {
            continue;
        }
        const Support::SqlCTypeMetadata& metadata = m_boundRecords[c]->GetCData().GetMetadata();
        m_dataSteps[c] = (SQL_BIND_BY_COLUMN == bindType)
                             ? DescriptorHelper::GetColumnWiseElementSize(metadata, static_cast<SQLLEN>(metadata.GetOctetLength()))
                             : static_cast<SQLLEN>(bindType);
    }
}

// Converts the bound cells of the current row, with row counted from 1 within the rowset. The
// status only gets worse: once a cell has failed, later warnings can't turn SQL_ROW_ERROR back
// into SQL_ROW_SUCCESS_WITH_INFO.
SQLUSMALLINT ForwardOnlyCursor::FetchRow(SQLULEN row)
{
    SQLUSMALLINT status = SQL_ROW_SUCCESS;
    const int rowNumber = static_cast<int>(row);
    for (SQLUSMALLINT c = 1; c <= m_lastBoundColumn; ++c)
    {
        AppDescriptorRecord* record = m_boundRecords[c];
        if (nullptr == record)
        {
            continue;
        }
        try
        {
            const SQLLEN index = static_cast<SQLLEN>(row) - 1;
            // For row-wise binding with a structure of 40 bytes and a bind offset of 100, row 3
            // has index 2 and lies at 100 + 2 * 40 = 180.
            const SQLLEN indicatorOffset = m_bindOffset + index * m_indicatorStep;
            m_boundData[c]->SetBindOffset(static_cast<SQLULEN>(m_bindOffset + index * m_dataSteps[c]));
            SQLLEN* length = OffsetBy(record->GetOctetLengthPtr(), indicatorOffset);
            SQLLEN* indicator = OffsetBy(record->GetIndicatorPtr(), indicatorOffset);
            OutputDataMultipartConverter* multipart = m_multipartConverters[c - 1].get();
            if (nullptr != multipart)
            {
                // The converter is kept from row to row, so it must be told that a new value
                // begins.
                multipart->StartNewValue();
                // A true result means that the value didn't fit. A bound column has no second call
                // to fetch the rest, so this is reported as a truncation.
                if (multipart->ConvertPiece(length, indicator, rowNumber))
                {
                    multipart->PostTruncationWarning();
                    if (SQL_ROW_ERROR != status)
                    {
                        status = SQL_ROW_SUCCESS_WITH_INFO;
                    }
                }
            }
            else
            {
                m_fixedConverters[c - 1]->ConvertFixedWidthType(length, indicator, rowNumber);
            }
        }
        catch (DataWarningOrError& condition)
        {
            // One bad cell neither stops the row nor hides the other cells.
            condition.SetColumnNumber(c);
            condition.SetRowNumber(rowNumber);
            m_diagManager->PostDataWarningOrError(condition);
            if (SQL_ROW_ERROR != status)
            {
                status = condition.IsError() ? SQL_ROW_ERROR : SQL_ROW_SUCCESS_WITH_INFO;
            }
        }
        catch (Support::ErrorException& error)
        {
            error.SetColumnNumber(c);
            error.SetRowNumber(rowNumber);
            // Posted with its column and row, then the loop goes on. An exception of any type not
            // caught here leaves FetchRow and ends the fetch.
            m_diagManager->PostError(error);
            status = SQL_ROW_ERROR;
        }
    }
    return status;
}

bool ForwardOnlyCursor::IsOnValidRow() const
{
    // A last, partial rowset leaves the position at AFTER_END although its rows were delivered, so
    // the row count decides in that case.
    return (ON_ROWSET == m_position) || ((AFTER_END == m_position) && (0 < m_rowsInRowset));
}

SQLULEN ForwardOnlyCursor::GetCurrentRow()
{
    if (!IsOnValidRow())
    {
        throw Support::ErrorException(Support::DIAG_24000, Support::ODBC_COMPONENT_ID, "InvalidCursorPos");
    }
    return m_currentRow;
}

// Refuses what SQLGetData can't serve before GetData touches the converters. The checks on the
// column number also protect GetData's use of column - 1 as an index.
void ForwardOnlyCursor::CheckForGetDataErrors(SQLUSMALLINT column)
{
    if (2 <= m_rowsetSize)
    {
        throw Support::ErrorException(Support::DIAG_HY109, Support::ODBC_COMPONENT_ID, "InvalidCursorPos", 0, column);
    }
    if (column > m_numColumns)
    {
        throw Support::ErrorException(Support::DIAG_07009, Support::ODBC_COMPONENT_ID, "InvalidColNumInResultSet", 0, column);
    }
    // Column 0 fails either way; with bookmarks on, it is raised as an internal error instead of
    // 07009.
    if (0 == column)
    {
        if (m_useBookmarks)
        {
            throw ODBCInternalException(Key("BookmarkColumnNotSupported"));
        }
        throw Support::ErrorException(Support::DIAG_07009, Support::ODBC_COMPONENT_ID, "BookmarkColumnNotSupported");
    }
    // The size is tested first because m_canGetData is empty until a fetch has filled it.
    if ((column >= m_canGetData.size()) || (0 == m_canGetData[column]))
    {
        throw Support::ErrorException(Support::DIAG_07009, Support::ODBC_COMPONENT_ID, "InvalidColNumInResultSet", 0, column);
    }
    // Columns must be read in ascending order under the restriction. After column 3, column 2 is
    // refused, while 3 may go on and 4 may start.
    if (m_restrictGetData && (column < m_lastGetDataColumn))
    {
        // Makes a later call on the column whose value is used up report 07009 instead of "no more
        // data".
        m_lastGetDataSucceeded = false;
        throw Support::ErrorException(
            Support::DIAG_07009, Support::ODBC_COMPONENT_ID, "NotAllowedToGetSpecifiedColumn", 0, column);
    }
    if (ON_ROWSET != m_position)
    {
        throw Support::ErrorException(Support::DIAG_24000, Support::ODBC_COMPONENT_ID, "InvalidCursorPos");
    }
}

// Reads one column of the current row, in pieces if UsesMultipartConverter says so. A repeated
// call on the same column continues its value; a call on another column starts a new one. The
// fields set at the end are what the next call uses to tell the two apart.
void ForwardOnlyCursor::GetData(SQLUSMALLINT column, Support::SqlCData* target, SQLLEN* strLenOrInd)
{
    CheckForGetDataErrors(column);
    std::unique_ptr<OutputDataMultipartConverter>& multipart = m_multipartConverters[column - 1];
    std::unique_ptr<OutputDataFixedWidthConverter>& fixed = m_fixedConverters[column - 1];
    const SQLSMALLINT cType = target->GetMetadata().GetCType();
    // A fixed-length C type ignores the buffer length, so it is never a probe.
    const bool isProbe = (0 == target->GetMetadata().GetOctetLength()) && !target->GetMetadata().IsFixedLength() &&
                         (nullptr == multipart);
    if (isProbe)
    {
        CheckForIllegalConversion(m_columnTypes[column - 1].m_sqlType, cType, column);
        // Stored ahead of the conversion, which is given the same pointer.
        if (nullptr != strLenOrInd)
        {
            *strLenOrInd = SQL_NO_TOTAL;
        }
    }
    bool piecewise = false;
    if (m_getDataStarted && (column == m_lastGetDataColumn))
    {
        // Only a value this rowset started on this column, piecewise, goes on.
        if (!m_lastGetDataPiecewise || (nullptr == multipart) || (nullptr == multipart->GetStrategy()) ||
            !multipart->GetStrategy()->HasMore())
        {
            // The value is used up, or was read in one step. After a success this is the normal
            // end of data, which lets applications call in a loop until SQL_NO_DATA.
            if (m_lastGetDataSucceeded)
            {
                throw NoDataException(Key("NoMoreDataToFetch"));
            }
            throw Support::ErrorException(
                Support::DIAG_07009, Support::ODBC_COMPONENT_ID, "NotAllowedToGetSpecifiedColumn", 0, column);
        }
        // Pieces of one value must share a C type, or the application would join parts in
        // different formats. The requested type goes through ResolveCType before the comparison.
        if (multipart->ResolveCType(cType) != multipart->GetStrategy()->GetCType())
        {
            throw Support::ErrorException(
                Support::DIAG_HY000, Support::ODBC_COMPONENT_ID, "ChangeTypesInMultipartSQLGetDataNotSupported", 0, column);
        }
        // Only the buffer changes. StartNewValue isn't called, so reading goes on where the last
        // piece ended.
        multipart->GetStrategy()->SetTarget(target);
        multipart->ConvertVarLengthType(strLenOrInd, strLenOrInd, 1);
        piecewise = true;
    }
    else if (UsesMultipartConverter(column, *target))
    {
        try
        {
            if (nullptr == multipart)
            {
                CheckForIllegalConversion(m_columnTypes[column - 1].m_sqlType, cType, column);
                multipart.reset(
                    OutputDataMultipartConverter::MakeNewResultSetMultipartConverter(m_diagManager, column, m_result, false));
            }
            multipart->SetTarget(target);
            multipart->StartNewValue();
            // The row number is 1 because CheckForGetDataErrors admits only rowsets of a single
            // row.
            multipart->ConvertVarLengthType(strLenOrInd, strLenOrInd, 1);
        }
        catch (...)
        {
            // A failed start drops the converter, so the next call begins with a new one instead
            // of half-read state.
            multipart.reset();
            throw;
        }
        piecewise = true;
    }
    else
    {
        if (nullptr == fixed)
        {
            CheckForIllegalConversion(m_columnTypes[column - 1].m_sqlType, cType, column);
            fixed.reset(OutputDataFixedWidthConverter::MakeNewResultSetFixedWidthConverter(m_diagManager, column, m_result));
        }
        fixed->SetTarget(target);
        // One-step values have no remainder: the flag stays false, and a second call on this
        // column ends in the branch for used-up values.
        fixed->ConvertFixedWidthType(strLenOrInd, strLenOrInd, 1);
    }
    // Returning before the fields below are set keeps the probe from counting as a read. After a
    // call with length 0, one with length 50 on the same column still gets the first characters.
    if (isProbe)
    {
        // A probe reads nothing: the next call starts at the beginning.
        multipart.reset();
        return;
    }
    // Recorded only after the conversion succeeded; a call that throws leaves these fields
    // describing the previous read.
    m_lastGetDataSucceeded = true;
    m_lastGetDataColumn = column;
    m_getDataStarted = true;
    m_lastGetDataPiecewise = piecewise;
}
