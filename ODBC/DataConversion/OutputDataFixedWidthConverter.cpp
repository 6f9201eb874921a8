/*
 * Converts a complete value in a single call, from a result column or from an output parameter's
 * holder. A target has to be set before the conversion, because setting it also provides the
 * converter that the conversion uses. That converter is kept from row to row while the C type
 * stays the same.
 */
#include "ODBC/DataConversion/OutputDataFixedWidthConverter.h"

#include "ODBC/DataConversion/OutputParamAdaptor.h"
#include "ODBC/DataConversion/ResultSetFixedWidthAdaptor.h"
#include "ODBC/Diagnostics/DiagManager.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"

using namespace Orvex::ODBC;

OutputDataFixedWidthConverter* OutputDataFixedWidthConverter::MakeNewResultSetFixedWidthConverter(
    DiagManager* diag, SQLUSMALLINT column, DSI::IResult* result)
{
    std::unique_ptr<OutputDataSourceAdaptor> source(new ResultSetFixedWidthAdaptor(result, column));
    return new OutputDataFixedWidthConverter(diag, source.release());
}

OutputDataFixedWidthConverter* OutputDataFixedWidthConverter::MakeNewOutputParameterFixedWidthConverter(
    DiagManager* diag, SQLUSMALLINT parameter, Support::SqlData* data)
{
    std::unique_ptr<OutputDataSourceAdaptor> source(new OutputParamAdaptor(data, parameter));
    return new OutputDataFixedWidthConverter(diag, source.release());
}

// Resetting the type alone would not be enough: it is the empty converter that makes the next
// SetTarget build a new one, even for the same C type.
void OutputDataFixedWidthConverter::Clear()
{
    m_converter.Reset();
    m_targetCType = 0;
}

void OutputDataFixedWidthConverter::SetTarget(Support::SqlCData* target)
{
    m_target = target;
    const SQLSMALLINT cType = target->GetMetadata().GetCType();
    if (m_converter.IsNull() || (cType != m_targetCType))
    {
        m_converter = Support::SingletonWrapperT<Support::SqlConverterFactory>::s_instance->CreateNewSqlToCConverter(
            *m_source->GetSqlData(), *target, m_diagManager);
        // Recorded only after the factory call, so a call that throws does not leave the new type
        // noted beside an old converter.
        m_targetCType = cType;
    }
}

void OutputDataFixedWidthConverter::ConvertFixedWidthType(SQLLEN* length, SQLLEN* indicator, int row)
{
    m_row = row;
    // Each call reads a new value from byte 0, so whatever the previous row left in the flag is
    // discarded.
    m_source->SetHasMore(true);
    Support::SqlData* value = m_source->GetData(0, -1);
    std::unique_ptr<Support::ConversionResult> result(m_converter->Convert(*value, *m_target));
    // Stored before the result is checked, since that check can throw.
    if (nullptr != length)
    {
        *length = static_cast<SQLLEN>(m_target->GetConvertedLength());
    }
    if (nullptr != result)
    {
        Support::ConversionUtilities::CheckConversionResultUnsafe(
            m_diagManager, result.get(), static_cast<short>(m_column), m_row);
    }
    if (m_target->IsNull())
    {
        // Written last, so that SQL_NULL_DATA replaces the length when both share one pointer.
        SetTargetNull(indicator);
    }
}
