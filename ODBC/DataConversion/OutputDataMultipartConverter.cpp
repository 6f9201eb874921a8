/*
 * Picks a strategy for the pair of source and target types and passes each piece request to it,
 * adding the row for diagnostics and the truncation warning. The order of calls is SetTarget, then
 * StartNewValue for a new value, then one or more pieces. The strategy holds the progress within
 * the value, so further pieces need the same strategy, with SetTarget supplying the next buffer.
 */
#include "ODBC/DataConversion/OutputDataMultipartConverter.h"

#include "ODBC/DataConversion/OutputDataAnsiBinaryStrategy.h"
#include "ODBC/DataConversion/OutputDataCopyStrategy.h"
#include "ODBC/DataConversion/OutputDataWStreamStrategy.h"
#include "ODBC/DataConversion/OutputParamAdaptor.h"
#include "ODBC/DataConversion/ResultSetVariableWidthAdaptor.h"
#include "ODBC/Diagnostics/DiagManager.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

// The warning is built once with row -1 and serves as a template; the real row is filled in when
// it is posted.
OutputDataMultipartConverter::OutputDataMultipartConverter(
    DiagManager* diag, OutputDataSourceAdaptor* source, bool calcLengthToEnd) :
    OutputDataConverter(diag, source),
    m_truncationWarning(false, Support::DIAG_01004, Support::ErrorException::AsciiKey("StrRightTruncWarn"), -1, m_column),
    m_calcLengthToEnd(calcLengthToEnd)
{
}

OutputDataMultipartConverter* OutputDataMultipartConverter::MakeNewResultSetMultipartConverter(
    DiagManager* diag, SQLUSMALLINT column, DSI::IResult* result, bool calcLengthToEnd)
{
    std::unique_ptr<OutputDataSourceAdaptor> source(new ResultSetVariableWidthAdaptor(result, column));
    return new OutputDataMultipartConverter(diag, source.release(), calcLengthToEnd);
}

OutputDataMultipartConverter* OutputDataMultipartConverter::MakeNewOutputParameterMultipartConverter(
    DiagManager* diag, SQLUSMALLINT parameter, Support::SqlData* data)
{
    std::unique_ptr<OutputDataSourceAdaptor> source(new OutputParamAdaptor(data, parameter));
    // Output parameters ask for the length to the end of a truncated value, as bound columns do.
    return new OutputDataMultipartConverter(diag, source.release(), true);
}

bool OutputDataMultipartConverter::RequiresMultipartConverter(SQLSMALLINT sqlType, SQLSMALLINT cType)
{
    return Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->IsCharacterOrBinaryType(sqlType) &&
           Support::SingletonWrapperT<Support::SqlCDataTypeUtilities>::s_instance->IsCharacterOrBinaryType(cType);
}

void OutputDataMultipartConverter::Clear()
{
    m_strategy.reset();
}

void OutputDataMultipartConverter::InitializeStrategy(SQLSMALLINT cType)
{
    // Binary on either side must be caught first. The copy strategy refuses such pairs, so they
    // would otherwise reach the stream strategy, which converts between character encodings. A
    // character column fetched as SQL_C_CHAR is copied if it is already in the application's
    // encoding and streamed if not.
    if ((SQL_C_BINARY == cType) || m_source->GetMetadata()->IsBinaryType())
    {
        m_strategy.reset(new OutputDataAnsiBinaryStrategy(this, cType));
    }
    else if (OutputDataCopyStrategy::CanCopy(m_source.get(), cType))
    {
        m_strategy.reset(new OutputDataCopyStrategy(this, cType));
    }
    else
    {
        m_strategy.reset(new OutputDataWStreamStrategy(this, cType));
    }
}

SQLSMALLINT OutputDataMultipartConverter::ResolveCType(SQLSMALLINT cType) const
{
    if (SQL_C_DEFAULT != cType)
    {
        return cType;
    }
    // The default is looked up from the source's type, so the strategy is chosen and compared by a
    // concrete C type, not by SQL_C_DEFAULT.
    const Support::TypeConversionInfo& info = Support::TypeConversionInfo::s_instance;
    return info.GetSqlTypeForTDWType(info.GetCDefaultType(m_source->GetMetadata()->GetTDWType()));
}

void OutputDataMultipartConverter::SetTarget(Support::SqlCData* target)
{
    const SQLSMALLINT cType = ResolveCType(target->GetMetadata().GetCType());
    // A strategy that is kept also keeps its offset, which lets a second call continue the value
    // in another buffer. A change of C type makes a new strategy that begins at offset 0.
    if ((nullptr == m_strategy) || (cType != m_strategy->GetCType()))
    {
        InitializeStrategy(cType);
    }
    m_strategy->SetTarget(target);
}

// Needs a strategy, so SetTarget comes first. Source and strategy each have a flag for remaining
// data, and both are set again here.
void OutputDataMultipartConverter::StartNewValue()
{
    m_source->SetHasMore(true);
    m_strategy->Restart();
}

bool OutputDataMultipartConverter::ConvertPiece(SQLLEN* length, SQLLEN* indicator, int row)
{
    // Stored before converting, because the error for a missing null indicator and the later
    // warning both take the row from here.
    m_row = row;
    return m_strategy->Convert(length, indicator);
}

void OutputDataMultipartConverter::ConvertVarLengthType(SQLLEN* length, SQLLEN* indicator, int row)
{
    if (ConvertPiece(length, indicator, row))
    {
        PostTruncationWarning();
    }
}

void OutputDataMultipartConverter::PostTruncationWarning() const
{
    // The stored warning keeps the first row it is given, so each post gets its own copy.
    DataWarningOrError warning(m_truncationWarning);
    warning.SetRowNumber(m_row);
    m_diagManager->PostTruncationWarning(warning);
}
