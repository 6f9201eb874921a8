#pragma once

#include "Support/TypedDataWrapper/SqlCTypeMetadata.h"

namespace Orvex {
namespace Support {

class IWarningListener;
class SqlData;

// Describes one application buffer of an ODBC C type: where the bytes are,
// how long they are, and whether the value is NULL. The conversion kernels
// read and write at the data buffer plus the bind offset.
class SqlCData
{
public:
    // Throws InvalidArgumentException for an unknown C type.
    explicit SqlCData(short cType);

    // Clears the fields, then re-applies the defaults of the new C type.
    void SetSqlCType(short cType);

    // Buffer, bind offset, converted length and null flag; the data length and
    // the metadata stay.
    void ClearFields();

    void DetachBuffer() { m_dataBuffer = nullptr; }

    // Converts an SQL value into this application buffer through the
    // process-wide converter factory.
    void Convert(SqlData& source, IWarningListener* listener);

    SqlCTypeMetadata& GetMetadata() { return m_metadata; }
    const SqlCTypeMetadata& GetMetadata() const { return m_metadata; }

    void* GetDataBuffer() const { return m_dataBuffer; }
    void SetDataBuffer(void* buffer) { m_dataBuffer = buffer; }

    // Byte length of the application's data.
    SQLULEN GetDataLength() const { return m_dataLength; }
    void SetDataLength(SQLULEN length) { m_dataLength = length; }

    SQLULEN GetBindOffset() const { return m_bindOffset; }
    void SetBindOffset(SQLULEN offset) { m_bindOffset = offset; }

    // Byte length a conversion from SQL to C produced.
    SQLULEN GetConvertedLength() const { return m_convertedLength; }
    void SetConvertedLength(SQLULEN length) { m_convertedLength = length; }

    bool IsNull() const { return m_isNull; }
    void SetNull(bool isNull) { m_isNull = isNull; }

private:
    SqlCTypeMetadata m_metadata;
    void* m_dataBuffer;
    SQLULEN m_dataLength;
    SQLULEN m_bindOffset;
    SQLULEN m_convertedLength;
    bool m_isNull;
};

} // namespace Support
} // namespace Orvex
