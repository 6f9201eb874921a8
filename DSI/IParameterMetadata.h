#pragma once

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIParameterType.h"
#include "Support/EncodingType.h"
#include "Support/orvex_wstring.h"

#include <cstdint>

namespace Orvex::DSI {

// The description of one parameter of a statement, as the data source reads
// and, while it describes a prepared statement, writes it.
class IParameterMetadata
{
public:
    virtual ~IParameterMetadata() {}

    virtual std::int32_t GetIntervalPrecision() = 0;

    // The length in characters for character types, in bytes for binary ones.
    virtual std::uint32_t GetLength() = 0;

    virtual Support::orvex_wstring GetName() = 0;

    virtual std::int16_t GetNumPrecRadix() = 0;

    virtual DSIParameterType GetParameterType() = 0;

    virtual std::int16_t GetPrecision() = 0;

    virtual std::int16_t GetScale() = 0;

    // The encoding of the parameter's character data.
    virtual Support::EncodingType GetEncoding() = 0;

    virtual std::int16_t GetSqlType() = 0;

    virtual DSINullable IsNullable() = 0;

    virtual bool IsUnsigned() = 0;

    // Counted from 1.
    virtual std::uint16_t GetParameterNumber() = 0;

    virtual bool IsCaseSensitive() = 0;

    virtual bool IsUnnamed() = 0;

    virtual void SetCaseSensitive(bool isCaseSensitive) = 0;

    virtual void SetIntervalPrecision(std::int32_t precision) = 0;

    virtual void SetLength(std::uint32_t length) = 0;

    virtual void SetName(const Support::orvex_wstring& name) = 0;

    virtual void SetParameterType(DSIParameterType type) = 0;

    virtual void SetPrecision(std::int16_t precision) = 0;

    virtual void SetScale(std::int16_t scale) = 0;

    virtual void SetEncoding(Support::EncodingType encoding) = 0;

    virtual void SetNullable(DSINullable nullable) = 0;

    virtual void SetSQLType(std::int16_t sqlType) = 0;

    virtual void SetUnnamed(bool isUnnamed) = 0;
};

} // namespace Orvex::DSI
