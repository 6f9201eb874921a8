#pragma once

#include "DSI/IParameterMetadata.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

// One parameter of a stored procedure, or its return value. It owns its type description, so a
// copy gets a description of its own.
class DSIExtParameterMetadata : public DSI::IParameterMetadata
{
public:
    // Unnamed, nullable and not case-sensitive; the type takes the defaults of sqlType.
    DSIExtParameterMetadata(std::uint16_t parameterNumber, DSI::DSIParameterType parameterType, std::int16_t sqlType,
        bool isUnsigned, bool hasDefaultValue);
    DSIExtParameterMetadata(const DSIExtParameterMetadata& other);
    DSIExtParameterMetadata& operator=(const DSIExtParameterMetadata& other);
    DSIExtParameterMetadata(DSIExtParameterMetadata&&) noexcept = default;
    DSIExtParameterMetadata& operator=(DSIExtParameterMetadata&&) noexcept = default;
    ~DSIExtParameterMetadata() override;

    // The length and the interval precision are one field of the type.
    std::int32_t GetIntervalPrecision() override;
    std::uint32_t GetLength() override;
    Support::orvex_wstring GetName() override { return m_name; }
    std::int16_t GetNumPrecRadix() override;
    DSI::DSIParameterType GetParameterType() override { return m_parameterType; }
    std::int16_t GetPrecision() override;
    std::int16_t GetScale() override;
    Support::EncodingType GetEncoding() override;
    std::int16_t GetSqlType() override;
    DSI::DSINullable IsNullable() override { return m_nullable; }
    bool IsUnsigned() override;
    // 0 is the return value's position when the procedure has one.
    std::uint16_t GetParameterNumber() override { return m_parameterNumber; }
    bool IsCaseSensitive() override { return m_isCaseSensitive; }
    bool IsUnnamed() override { return m_name.IsNull(); }
    void SetCaseSensitive(bool isCaseSensitive) override { m_isCaseSensitive = isCaseSensitive; }
    void SetIntervalPrecision(std::int32_t precision) override;
    void SetLength(std::uint32_t length) override;
    void SetName(const Support::orvex_wstring& name) override { m_name = name; }
    void SetParameterType(DSI::DSIParameterType type) override { m_parameterType = type; }
    // The type's own checks apply (a time precision over 9 is refused).
    void SetPrecision(std::int16_t precision) override;
    void SetScale(std::int16_t scale) override;
    void SetEncoding(Support::EncodingType encoding) override;
    void SetNullable(DSI::DSINullable nullable) override { m_nullable = nullable; }
    // Re-applies the new type's defaults, keeping length, precision and scale where it has them.
    void SetSQLType(std::int16_t sqlType) override;
    // Only true changes anything: it forgets the name.
    void SetUnnamed(bool isUnnamed) override;

    // The parameter keeps ownership.
    virtual Support::SqlTypeMetadata* GetMetadata() { return m_metadata.Get(); }
    virtual std::uint16_t GetUserDataType();
    virtual bool HasDefaultValue() { return m_hasDefaultValue; }

private:
    std::uint16_t m_parameterNumber;
    Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
    Support::orvex_wstring m_name;
    DSI::DSIParameterType m_parameterType;
    DSI::DSINullable m_nullable = DSI::DSI_NULLABLE;
    bool m_isCaseSensitive = false;
    bool m_hasDefaultValue;
};

} // namespace SQLEngine
} // namespace Orvex
