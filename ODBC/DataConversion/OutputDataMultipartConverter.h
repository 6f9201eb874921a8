#pragma once

#include "ODBC/DataConversion/OutputDataConverter.h"
#include "ODBC/DataConversion/OutputDataMultipartStrategy.h"
#include "ODBC/Exceptions/DataWarningOrError.h"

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
// Hands a character or binary value out piece by piece through a strategy
// chosen for the target C type, remembering how far it got.
class OutputDataMultipartConverter : public OutputDataConverter
{
public:
    // Bound columns ask for the length to the end of a truncated value,
    // SQLGetData for SQL_NO_TOTAL.
    static OutputDataMultipartConverter* MakeNewResultSetMultipartConverter(
        DiagManager* diag, SQLUSMALLINT column, DSI::IResult* result, bool calcLengthToEnd);

    static OutputDataMultipartConverter* MakeNewOutputParameterMultipartConverter(
        DiagManager* diag, SQLUSMALLINT parameter, Support::SqlData* data);

    // Character or binary on both sides; SQL_C_DEFAULT does not count.
    static bool RequiresMultipartConverter(SQLSMALLINT sqlType, SQLSMALLINT cType);

    // Drops the strategy.
    void Clear();

    // `cType` is resolved already.
    void InitializeStrategy(SQLSMALLINT cType);

    // SQL_C_DEFAULT becomes the default C type of the source's SQL type.
    SQLSMALLINT ResolveCType(SQLSMALLINT cType) const;

    // Makes the strategy when there is none or it serves another C type.
    void SetTarget(Support::SqlCData* target);

    void StartNewValue();

    // The next piece; true when truncated. Nothing is posted.
    bool ConvertPiece(SQLLEN* length, SQLLEN* indicator, int row);

    // The next piece, posting 01004 when it is truncated.
    void ConvertVarLengthType(SQLLEN* length, SQLLEN* indicator, int row);

    // 01004 "StrRightTruncWarn" at the last piece's row and this column.
    void PostTruncationWarning() const;

    OutputDataMultipartStrategy* GetStrategy() const { return m_strategy.get(); }

    bool IsCalcLengthToEnd() const { return m_calcLengthToEnd; }

private:
    OutputDataMultipartConverter(DiagManager* diag, OutputDataSourceAdaptor* source, bool calcLengthToEnd);

    DataWarningOrError m_truncationWarning;
    std::unique_ptr<OutputDataMultipartStrategy> m_strategy;
    bool m_calcLengthToEnd;
};
}
}
