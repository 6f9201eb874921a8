#pragma once

#include <sql.h>

#include <vector>

namespace Orvex
{
namespace DSI
{
class IResult;
}
namespace Support
{
class SqlCData;
}
namespace ODBC
{
class AppDescriptor;
class AppDescriptorRecord;
class DiagManager;

// The object behind SQLFetch, SQLFetchScroll, SQLExtendedFetch and SQLGetData
// of an executed statement, over the data source's current result.
class Cursor
{
public:
    struct ColumnTypeInfo
    {
        SQLSMALLINT m_sqlType;
        // A binary, character or wide-character column.
        bool m_isCharOrBinary;
    };

    virtual ~Cursor() = default;

    // `rowStatus` and `rowsFetched` may be null; value problems become row
    // statuses and diagnostics, statement-level errors are raised.
    virtual SQLRETURN FetchRowset(
        SQLSMALLINT orientation,
        SQLLEN offset,
        SQLULEN rowsetSize,
        AppDescriptor* ard,
        SQLUSMALLINT* rowStatus,
        SQLULEN* rowsFetched) = 0;

    // The number of the current rowset's first row; 24000 off a rowset.
    virtual SQLULEN GetCurrentRow() = 0;

    // NoDataException "NoMoreDataToFetch" once the column's value is used up.
    virtual void GetData(SQLUSMALLINT column, Support::SqlCData* target, SQLLEN* strLenOrInd) = 0;

    // Whether the last fetch delivered rows.
    virtual bool IsOnValidRow() const = 0;

protected:
    // Positions of the cursor in its result.
    enum Position
    {
        BEFORE_START = 0,
        ON_ROWSET = 1,
        AFTER_END = 2
    };

    Cursor(DSI::IResult* result, DiagManager* diag, bool useBookmarks, bool restrictGetData);

    // Rebuilds the bound-column lists (entry 0 and unbound columns null) and
    // which columns SQLGetData may read.
    void CheckBoundColumns(
        AppDescriptor* ard, std::vector<AppDescriptorRecord*>& records, std::vector<Support::SqlCData*>& data);

    // 07006 "DataConvNotSupported" for a pair the conversion table refuses.
    void CheckForIllegalConversion(SQLSMALLINT sqlType, SQLSMALLINT cType, SQLUSMALLINT column) const;

    // Character or binary columns read as character, binary or default C
    // types go piecewise; everything else converts in one step.
    bool UsesMultipartConverter(SQLUSMALLINT column, const Support::SqlCData& target) const;

    std::vector<ColumnTypeInfo> m_columnTypes;
    std::vector<unsigned char> m_canGetData;
    DSI::IResult* m_result;
    DiagManager* m_diagManager;
    SQLUSMALLINT m_numColumns = 0;
    SQLUSMALLINT m_lastBoundColumn = 0;
    int m_position = BEFORE_START;
    bool m_useBookmarks;
    bool m_restrictGetData;
};
}
}
