/*
 * Stores the shared attributes behind an abstract base and leaves judging them to the derived
 * class. The setters accept values unchecked and independently of each other, so an object may
 * pass through inconsistent states until CheckValidity is called. Category flags are not derived
 * from the type code: changing the type leaves them as they were, and the set-up code has to bring
 * them into line.
 */
#pragma once

#include "Support/EncodingType.h"
#include "Support/TypedDataWrapper/TDWType.h"

#include <sql.h>

namespace Orvex {
namespace Support {

// What SQL and C type descriptions share: the internal type code, the radix,
// the octet length, the encoding and the ten category flags.
class TypeMetadata
{
public:
    virtual ~TypeMetadata() = default;

    // Each concrete description defines its own rules; no setter in this class calls this.
    virtual void CheckValidity() const = 0;

    TDWType GetTDWType() const { return m_tdwType; }
    void SetTDWType(TDWType type) { m_tdwType = type; }

    unsigned int GetNumPrecRadix() const { return m_numPrecRadix; }
    void SetNumPrecRadix(unsigned int radix) { m_numPrecRadix = radix; }

    // SQL side: the type's octet length. C side: the bound buffer's length.
    SQLULEN GetOctetLength() const { return m_octetLength; }
    void SetOctetLength(SQLULEN length) { m_octetLength = length; }

    EncodingType GetEncoding() const { return m_encoding; }
    void SetEncoding(EncodingType encoding) { m_encoding = encoding; }

    bool IsApproximateNumericType() const { return m_isApproximateNumeric; }
    bool IsBinaryType() const { return m_isBinary; }
    bool IsCharacterType() const { return m_isCharacter; }
    bool IsDatetimeType() const { return m_isDatetime; }
    bool IsExactNumericType() const { return m_isExactNumeric; }
    bool IsIntegerType() const { return m_isInteger; }
    bool IsIntervalType() const { return m_isInterval; }
    bool IsLOBType() const { return m_isLOB; }
    bool IsTimeType() const { return m_isTime; }
    bool IsWideCharacterType() const { return m_isWideCharacter; }

    // The flags do not exclude one another: setting one leaves the other nine alone, so a type can
    // be both character and LOB.
    void SetIsApproximateNumericType(bool value) { m_isApproximateNumeric = value; }
    void SetIsBinaryType(bool value) { m_isBinary = value; }
    void SetIsCharacterType(bool value) { m_isCharacter = value; }
    void SetIsDatetimeType(bool value) { m_isDatetime = value; }
    void SetIsExactNumericType(bool value) { m_isExactNumeric = value; }
    void SetIsIntegerType(bool value) { m_isInteger = value; }
    void SetIsIntervalType(bool value) { m_isInterval = value; }
    void SetIsLOBType(bool value) { m_isLOB = value; }
    void SetIsTimeType(bool value) { m_isTime = value; }
    void SetIsWideCharacterType(bool value) { m_isWideCharacter = value; }

    // Clears all ten category flags.
    void ClearCategoryFlags()
    {
        // Needed before an object is reused for another type, because SetTypeCategoryFlags only
        // turns flags on. The type, radix, length and encoding survive this call.
        m_isApproximateNumeric = m_isBinary = m_isCharacter = m_isDatetime = false;
        m_isExactNumeric = m_isInteger = m_isInterval = m_isLOB = false;
        m_isTime = m_isWideCharacter = false;
    }

protected:
    // Construction and copying are protected so that only derived classes use them, which keeps
    // outside code from assigning through base references and copying just this part.
    TypeMetadata() = default;
    TypeMetadata(const TypeMetadata&) = default;
    TypeMetadata& operator=(const TypeMetadata&) = default;

private:
    // The type and radix are always written by the set-up routines.
    TDWType m_tdwType = TDW_SQL_NOTYPE;
    unsigned int m_numPrecRadix = 0;
    SQLULEN m_octetLength = 0;
    // GetEncoding returns this -1 until SetEncoding is called, so a reader must be ready for a
    // value that was never set.
    EncodingType m_encoding = static_cast<EncodingType>(-1);
    bool m_isApproximateNumeric = false;
    bool m_isBinary = false;
    bool m_isCharacter = false;
    bool m_isDatetime = false;
    bool m_isExactNumeric = false;
    bool m_isInteger = false;
    bool m_isInterval = false;
    bool m_isLOB = false;
    bool m_isTime = false;
    bool m_isWideCharacter = false;
};

} // namespace Support
} // namespace Orvex

