#pragma once

#include "ODBC/Cursor/Cursor.h"

#include <memory>

namespace Orvex
{
namespace ODBC
{
class OutputDataFixedWidthConverter;
class OutputDataMultipartConverter;

// The only cursor kind: SQL_FETCH_NEXT, no positioning. Converters are made
// once per column and target C type and reused for every row; they are
// rebuilt only when the ARD reports changed bindings.
class ForwardOnlyCursor : public Cursor
{
public:
    // Closes the result when it goes; the result and the diagnostics are not owned.
    ForwardOnlyCursor(DSI::IResult* result, DiagManager* diag, bool useBookmarks, bool restrictGetData);
    ~ForwardOnlyCursor() override;

    SQLRETURN FetchRowset(
        SQLSMALLINT orientation,
        SQLLEN offset,
        SQLULEN rowsetSize,
        AppDescriptor* ard,
        SQLUSMALLINT* rowStatus,
        SQLULEN* rowsFetched) override;

    SQLULEN GetCurrentRow() override;

    void GetData(SQLUSMALLINT column, Support::SqlCData* target, SQLLEN* strLenOrInd) override;

    // Also on a last rowset that the end of the result cut short.
    bool IsOnValidRow() const override;

private:
    void RebuildBoundConverters();

    // The layout of this fetch's rows, from the ARD's header and records.
    void ComputeRowLayout();

    // Converts the bound columns of row `row` (from 1) of the rowset; the
    // row status.
    SQLUSMALLINT FetchRow(SQLULEN row);

    void CheckForGetDataErrors(SQLUSMALLINT column);

    // Where row r of the current fetch goes: data at the row's bind offset
    // plus (r - 1) data steps, lengths and indicators (r - 1) indicator steps on.
    SQLLEN m_bindOffset = 0;
    SQLLEN m_indicatorStep = 0;
    // Per column, index = column number; 0 where unbound.
    std::vector<SQLLEN> m_dataSteps;

    std::vector<AppDescriptorRecord*> m_boundRecords;
    std::vector<Support::SqlCData*> m_boundData;
    std::vector<std::unique_ptr<OutputDataMultipartConverter>> m_multipartConverters;
    std::vector<std::unique_ptr<OutputDataFixedWidthConverter>> m_fixedConverters;
    AppDescriptor* m_ard = nullptr;
    // The bound-column lists do not describe m_ard yet; cleared only by a
    // rebuild that succeeded.
    bool m_hasStaleBindings = true;
    SQLULEN m_currentRow = 1;
    SQLULEN m_rowsetSize = 0;
    // Rows the last fetch delivered; 0 once a fetch found no row.
    SQLULEN m_rowsInRowset = 0;
    SQLUSMALLINT m_lastGetDataColumn = 0;
    bool m_lastGetDataSucceeded = true;
    bool m_getDataStarted = false;
    // The last successful SQLGetData of this rowset read the column piecewise,
    // so only then may the next call continue that value.
    bool m_lastGetDataPiecewise = false;
};
}
}
