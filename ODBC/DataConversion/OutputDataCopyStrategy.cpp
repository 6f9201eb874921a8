/*
 * Delivers character data without conversion: it asks the source for what fits beside the
 * terminator, copies that, terminates it and advances the offset. The same pass decides whether
 * more remains and which length the application sees. The bytes must be copied before the lengths
 * are worked out, because finding the length to the end reads from the source again.
 */
#include "ODBC/DataConversion/OutputDataCopyStrategy.h"

#include "ODBC/DataConversion/OutputDataMultipartConverter.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>

using namespace Orvex::ODBC;

// The terminator's size is also the code unit by which pieces are rounded: 1 byte for SQL_C_CHAR,
// the driver manager's unit for SQL_C_WCHAR.
OutputDataCopyStrategy::OutputDataCopyStrategy(OutputDataMultipartConverter* converter, SQLSMALLINT cType) :
    OutputDataMultipartStrategy(converter, cType, false),
    m_nulSize((SQL_C_WCHAR == cType) ? Support::EncodingInfo::GetNumBytesInCodeUnit(Support::orvex_wstring::s_driverManagerEncoding) : 1)
{
}

bool OutputDataCopyStrategy::CanCopy(OutputDataSourceAdaptor* source, SQLSMALLINT cType)
{
    const Support::SqlTypeMetadata* metadata = source->GetMetadata();
    if (!metadata->IsCharacterType() && !metadata->IsWideCharacterType())
    {
        return false;
    }
    return ((SQL_C_CHAR == cType) && (metadata->GetEncoding() == Support::orvex_wstring::s_appCharEncoding)) ||
           ((SQL_C_WCHAR == cType) && (metadata->GetEncoding() == Support::orvex_wstring::s_driverManagerEncoding));
}

bool OutputDataCopyStrategy::Convert(SQLLEN* length, SQLLEN* indicator)
{
    const SQLLEN capacity = GetTargetCapacity();
    if (capacity < m_nulSize)
    {
        // No room even for the terminator: nothing is written or consumed.
        Support::SqlData* probe = m_source->GetData(m_offset, 0);
        // Null is accepted only at the start of the value; at a later offset a null probe counts
        // as no bytes held.
        if ((0 == m_offset) && probe->IsNull())
        {
            SetValueNull(indicator);
            return false;
        }
        const SQLLEN held = probe->IsNull() ? 0 : static_cast<SQLLEN>(probe->GetLength());
        m_hasMore = m_source->HasMore() || (0 < held);
        StoreLengths(length, indicator, held, 0, held);
        return m_hasMore;
    }
    // Whole code units only, so that a wide value never splits one.
    SQLLEN room = capacity - m_nulSize;
    // With 2-byte units and an 11-byte buffer, 9 bytes remain beside the terminator and 8 of them
    // are used.
    room -= room % m_nulSize;
    Support::SqlData* value = m_source->GetData(m_offset, room);
    if (value->IsNull())
    {
        SetValueNull(indicator);
        return false;
    }
    m_target->SetNull(false);
    const SQLLEN held = static_cast<SQLLEN>(value->GetLength());
    const SQLLEN copied = std::min(held, room);
    // An output parameter's holder has the whole value, whatever was asked.
    m_hasMore = m_source->HasMore() || (held > copied);
    unsigned char* buffer = GetTargetBuffer();
    std::memcpy(buffer, value->GetBuffer(), static_cast<std::size_t>(copied));
    std::memset(buffer + copied, 0, m_nulSize);
    // The offset has to move before the lengths are stored, since the length to the end is read
    // from the new offset on. The flag for more data is already settled, as that read can change
    // the source's own flag.
    m_offset += copied;
    m_target->SetConvertedLength(static_cast<SQLULEN>(copied));
    StoreLengths(length, indicator, held, copied, held - copied);
    return m_hasMore;
}

SQLLEN OutputDataCopyStrategy::GetLengthToEnd(SQLLEN heldBeyondCopied)
{
    if (!m_source->HasMore())
    {
        return heldBeyondCopied;
    }
    // For a 20-byte value of which 8 bytes were held and copied, the read from offset 8 returns
    // 12, and the caller reports 8 + 12 = 20.
    return heldBeyondCopied + static_cast<SQLLEN>(m_source->GetData(m_offset + heldBeyondCopied, -1)->GetLength());
}

void OutputDataCopyStrategy::StoreLengths(
    SQLLEN* length, SQLLEN* indicator, SQLLEN fullLength, SQLLEN copied, SQLLEN heldBeyondCopied)
{
    // The 0 comes first so that the length overwrites it when both pointers are the same.
    if (nullptr != indicator)
    {
        *indicator = 0;
    }
    if (nullptr == length)
    {
        return;
    }
    if (!m_hasMore)
    {
        *length = (length == indicator) ? copied : fullLength;
    }
    else if (m_calcLengthToEnd)
    {
        *length = copied + GetLengthToEnd(heldBeyondCopied);
    }
    else
    {
        *length = SQL_NO_TOTAL;
    }
}
