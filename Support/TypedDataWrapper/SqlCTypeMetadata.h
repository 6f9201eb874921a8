#pragma once

#include "Support/TypedDataWrapper/TypeMetadata.h"

namespace Orvex {
namespace Support {

class SqlCTypeMetadataInitializer;

// Description of an application buffer of an ODBC C type. Its contents are
// written by SqlCTypeMetadataInitializer.
class SqlCTypeMetadata : public TypeMetadata
{
public:
    SqlCTypeMetadata();
    SqlCTypeMetadata(const SqlCTypeMetadata&) = default;
    SqlCTypeMetadata& operator=(const SqlCTypeMetadata&) = default;
    ~SqlCTypeMetadata() override = default;

    // Only SQL_C_NUMERIC with a negative precision fails.
    void CheckValidity() const override;

    short GetCType() const { return m_cType; }

    // Byte size of the C buffer when the fixed-length flag is set.
    SQLULEN GetFixedOctetLength() const { return m_fixedOctetLength; }
    bool IsFixedLength() const { return m_isFixedLength; }

    bool RequiresPrecision() const { return m_requiresPrecision; }

    SQLULEN GetLengthOrIntervalPrecision() const { return m_lengthOrIntervalPrecision; }
    void SetLengthOrIntervalPrecision(SQLULEN value) { m_lengthOrIntervalPrecision = value; }

    short GetPrecision() const { return m_precision; }
    void SetPrecision(short precision) { m_precision = precision; }

    short GetScale() const { return m_scale; }
    void SetScale(short scale) { m_scale = scale; }

    // The application set the field itself; the defaults no longer apply.
    void SetLengthOrIntervalPrecisionOverridden() { m_lengthIsDefault = false; }
    void SetPrecisionOverridden() { m_precisionIsDefault = false; }
    bool IsLengthOrIntervalPrecisionDefault() const { return m_lengthIsDefault; }
    bool IsPrecisionDefault() const { return m_precisionIsDefault; }

private:
    friend class SqlCTypeMetadataInitializer;

    SQLULEN m_fixedOctetLength;
    SQLULEN m_lengthOrIntervalPrecision;
    short m_cType;
    short m_precision;
    short m_scale;
    bool m_isFixedLength;
    bool m_requiresPrecision;
    bool m_lengthIsDefault;
    bool m_precisionIsDefault;
};

} // namespace Support
} // namespace Orvex

