/*
 * Reads as many source bytes as one application buffer can show, has a factory-made converter
 * write them as raw bytes or hexadecimal digits, and then reports the lengths. The byte offset and
 * the running total carry over from piece to piece until a restart sets both to 0. The converter
 * is made at the first piece that is not null and kept for later values.
 */
#include "ODBC/DataConversion/OutputDataAnsiBinaryStrategy.h"

#include "ODBC/DataConversion/OutputDataMultipartConverter.h"
#include "ODBC/Diagnostics/DiagManager.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/orvex_wstring.h"

#include <sqlext.h>

#include <memory>

using namespace Orvex::ODBC;

OutputDataAnsiBinaryStrategy::OutputDataAnsiBinaryStrategy(OutputDataMultipartConverter* converter, SQLSMALLINT cType) :
    OutputDataMultipartStrategy(converter, cType, true), m_listener(converter->GetDiagManager())
{
}

SQLLEN OutputDataAnsiBinaryStrategy::GetSourceBytesPerPiece() const
{
    const SQLLEN capacity = GetTargetCapacity();
    if (SQL_C_CHAR == m_cType)
    {
        // Two hexadecimal digits per byte and a terminator.
        return (0 == capacity) ? 0 : (capacity - 1) / 2;
    }
    if (SQL_C_WCHAR == m_cType)
    {
        // Digits and terminator are code units of the driver manager's encoding. With 2-byte units
        // a 10-byte buffer takes (10 - 2) / 4 = 2 source bytes: four digits and the terminator.
        const SQLLEN unit = Support::EncodingInfo::GetNumBytesInCodeUnit(Support::orvex_wstring::s_driverManagerEncoding);
        return (capacity <= unit) ? 0 : (capacity - unit) / (2 * unit);
    }
    return capacity;
}

bool OutputDataAnsiBinaryStrategy::Convert(SQLLEN* length, SQLLEN* indicator)
{
    const SQLLEN count = GetSourceBytesPerPiece();
    Support::SqlData* value = m_source->GetData(m_offset, count);
    m_hasMore = m_source->HasMore();
    if (value->IsNull())
    {
        SetValueNull(indicator);
        return false;
    }
    m_offset += count;
    if (m_sqlToCConverter.IsNull())
    {
        m_sqlToCConverter = Support::SingletonWrapperT<Support::SqlConverterFactory>::s_instance->CreateNewSqlToCConverter(
            *value, *m_target, m_listener);
    }
    std::unique_ptr<Support::ConversionResult> result(m_sqlToCConverter->Convert(*value, *m_target));
    if (nullptr != result)
    {
        Support::ConversionUtilities::CheckConversionResultUnsafe(m_listener, result.get(), 0, 0);
    }
    // When both pointers are the same, the length stored below must stand, so 0 goes only into a
    // separate indicator.
    if ((nullptr != indicator) && (indicator != length))
    {
        *indicator = 0;
    }
    const SQLLEN converted = static_cast<SQLLEN>(m_target->GetConvertedLength());
    m_total += converted;
    if (m_hasMore)
    {
        if (nullptr != length)
        {
            *length = SQL_NO_TOTAL;
        }
        return true;
    }
    // A 5-byte value fetched as SQL_C_BINARY into 2-byte buffers arrives as 2, 2 and 1 bytes: at
    // the end a separate length gets 5, one shared with the indicator gets 1.
    if (nullptr != length)
    {
        *length = (length == indicator) ? converted : m_total;
    }
    return false;
}
