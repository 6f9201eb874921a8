#pragma once

#include "Support/TypedDataWrapper/TDWBufferOwnership.h"
#include "Support/TypedDataWrapper/TypeMetadata.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace Support {

class SqlTypeMetadataFactory;

// Description of an SQL-side type: codes, sizes, precision and scale, names
// and literal affixes, and how a holder of the type keeps its bytes. Every
// description in use comes from SqlTypeMetadataFactory or is a copy of one.
class SqlTypeMetadata : public TypeMetadata
{
public:
    SqlTypeMetadata();
    SqlTypeMetadata(const SqlTypeMetadata&) = default;
    SqlTypeMetadata& operator=(const SqlTypeMetadata&) = default;
    ~SqlTypeMetadata() override = default;

    // Only an exact numeric is checked: negative precision, then negative scale.
    void CheckValidity() const override;

    // The ODBC column size; `length` stands in for character and binary types.
    virtual unsigned int GetColumnSize(unsigned int length) const;

    // The ODBC display size; `length` stands in for character and binary types.
    virtual unsigned int GetDisplaySize(unsigned int length) const;

    unsigned int GetStoredColumnSize() const { return m_columnSize; }
    void SetColumnSize(unsigned int size) { m_columnSize = size; }

    unsigned int GetStoredDisplaySize() const { return m_displaySize; }
    void SetDisplaySize(unsigned int size) { m_displaySize = size; }

    short GetDataSourceType() const { return m_dataSourceType; }
    void SetDataSourceType(short type) { m_dataSourceType = type; }

    short GetSqlType() const { return m_sqlType; }
    void SetSqlType(short type) { m_sqlType = type; }

    unsigned short GetUserDataType() const { return m_userDataType; }
    void SetUserDataType(unsigned short type) { m_userDataType = type; }

    short GetVerboseType() const { return m_verboseType; }
    void SetVerboseType(short type) { m_verboseType = type; }

    short GetIntervalCode() const { return m_intervalCode; }
    void SetIntervalCode(short code) { m_intervalCode = code; }

    SQLULEN GetLengthOrIntervalPrecision() const { return m_lengthOrIntervalPrecision; }
    // An interval's leading precision may not exceed 9.
    void SetLengthOrIntervalPrecision(SQLULEN value);

    short GetScale() const { return m_scale; }
    void SetScale(short scale) { m_scale = scale; }

    short GetPrecision() const { return m_precision; }
    // Checked by type family; an exact numeric also gets octet length p + 2.
    void SetPrecision(short precision);

    const orvex_wstring& GetCreateParams() const { return m_createParams; }
    void SetCreateParams(const orvex_wstring& text) { m_createParams = text; }

    const orvex_wstring& GetLiteralPrefix() const { return m_literalPrefix; }
    void SetLiteralPrefix(const orvex_wstring& text) { m_literalPrefix = text; }

    const orvex_wstring& GetLiteralSuffix() const { return m_literalSuffix; }
    void SetLiteralSuffix(const orvex_wstring& text) { m_literalSuffix = text; }

    const orvex_wstring& GetLocalTypeName() const { return m_localTypeName; }
    void SetLocalTypeName(const orvex_wstring& text) { m_localTypeName = text; }

    const orvex_wstring& GetTypeName() const { return m_typeName; }
    void SetTypeName(const orvex_wstring& text) { m_typeName = text; }

    TDWBufferOwnership GetBufferOwnership() const { return m_bufferOwnership; }
    void SetBufferOwnership(TDWBufferOwnership ownership) { m_bufferOwnership = ownership; }

    bool IsFixedPrecScale() const { return m_isFixedPrecScale; }
    void SetIsFixedPrecScale(bool value) { m_isFixedPrecScale = value; }

    bool IsUnsigned() const { return m_isUnsigned; }
    // Goes through the process-wide SqlTypeMetadataFactory, which may switch
    // an integer type to its signed or unsigned twin.
    void SetIsUnsigned(bool isUnsigned);

    bool IsWideType() const { return m_isWideType; }
    void SetIsWideType(bool value) { m_isWideType = value; }

    bool HasPrecision() const { return m_hasPrecision; }

    // Recomputes the has-precision flag from the category flags.
    void OnSqlTypeSet();

private:
    friend class SqlTypeMetadataFactory;

    unsigned int m_columnSize;
    unsigned int m_displaySize;
    short m_dataSourceType;
    short m_sqlType;
    unsigned short m_userDataType;
    short m_verboseType;
    short m_intervalCode;
    SQLULEN m_lengthOrIntervalPrecision;
    short m_scale;
    short m_precision;
    orvex_wstring m_createParams;
    orvex_wstring m_literalPrefix;
    orvex_wstring m_literalSuffix;
    orvex_wstring m_localTypeName;
    orvex_wstring m_typeName;
    TDWBufferOwnership m_bufferOwnership;
    bool m_isFixedPrecScale;
    bool m_isUnsigned;
    bool m_isWideType;
    bool m_hasPrecision;
};

} // namespace Support
} // namespace Orvex

