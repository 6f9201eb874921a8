#pragma once

#include <sql.h>

namespace Orvex {
namespace Support {

class IWarningListener;
class SqlCData;
class SqlTypeMetadata;

// Holds one value of an SQL type. The description is not owned: its creator
// keeps it alive longer than the holder.
class SqlData
{
public:
    explicit SqlData(SqlTypeMetadata* metadata);
    virtual ~SqlData() = default;

    // The first byte of the value.
    virtual void* GetBuffer() = 0;

    // Sets the length of a variable-length value; ignored by fixed-size holders.
    virtual void SetLength(unsigned int length);

    // Makes the holder point at bytes it does not own; only attached holders can.
    virtual void AttachBuffer(unsigned char* buffer, unsigned int length);

    // Holders are not assignable; throws InvalidOperationException.
    SqlData& operator=(const SqlData& other);

    SqlTypeMetadata* GetMetadata() const { return m_metadata; }
    void SetMetadata(SqlTypeMetadata* metadata) { m_metadata = metadata; }

    unsigned int GetLength() const { return m_length; }

    // Byte length the last conversion into this holder produced.
    SQLULEN GetConvertedLength() const { return m_convertedLength; }
    void SetConvertedLength(SQLULEN length) { m_convertedLength = length; }

    bool IsNull() const { return m_isNull; }
    void SetNull(bool isNull) { m_isNull = isNull; }

    // Converts the application's C value into this holder through the
    // process-wide converter factory.
    void Convert(SqlCData& source, IWarningListener* listener);

protected:
    SqlData(const SqlData&) = delete;

    void StoreLength(unsigned int length) { m_length = length; }

private:
    SqlTypeMetadata* m_metadata;
    unsigned int m_length;
    SQLULEN m_convertedLength;
    bool m_isNull;
};

} // namespace Support
} // namespace Orvex
