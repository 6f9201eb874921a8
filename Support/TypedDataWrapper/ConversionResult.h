#pragma once

#include "Support/SQLState.h"
#include "Support/orvex_wstring.h"

#include <cstdint>

namespace Orvex {
namespace Support {

// What a conversion that did not end cleanly ran into; the numbers are fixed.
enum TypeConversionResult : std::int32_t
{
    TCR_GENERAL_ERROR = 0,
    TCR_INVALID_DATETIME_FORMAT = 1,
    TCR_INVALID_DATETIME_VALUE = 2,
    TCR_DATETIME_FIELD_OVERFLOW = 3,
    TCR_CONVERSION_ERROR = 4,
    TCR_NUMERIC_VALUE_OUT_OF_RANGE = 5,
    TCR_INVALID_MULTI_FIELD_INTERVAL_CONVERSION = 6,
    TCR_STRING_RIGHT_TRUNCATION_WARNING = 7,
    TCR_STRING_RIGHT_TRUNCATION_ERROR = 8,
    TCR_FRACTIONAL_TRUNCATION = 9,
    TCR_INTERVAL_FIELD_OVERFLOW = 10,
    TCR_INVALID_CHARACTER_VALUE_FOR_CAST = 11,
    TCR_MEMORY_ERROR = 12,
    TCR_CUSTOM_STATE = 13
};

// For range errors: which side of the target's range the value lay on.
enum TypeConversionOverflowSpecifier : std::int32_t
{
    TCOS_ABOVE_MAXIMUM = 0,
    TCOS_BELOW_MINIMUM = 1,
    TCOS_NOT_STATED = 2
};

// For fractional truncation: the sign of the value.
enum TypeConversionFractionalTruncationSpecifier : std::int32_t
{
    TCFTS_NEGATIVE = 0,
    TCFTS_POSITIVE = 1,
    TCFTS_NOT_STATED = 2
};

// The outcome of one conversion that did not end cleanly. A converter
// allocates it; the caller of Convert owns and deletes it.
class ConversionResult
{
public:
    ConversionResult(const orvex_wstring& msgKey, std::int32_t componentId, std::int32_t code)
        : m_msgKey(msgKey), m_componentId(componentId), m_code(code)
    {
    }

    // The records kernels return; each is new and owned by the caller, with
    // component 3, both specifiers unstated unless given, and no SQLSTATE.
    static ConversionResult* INVALID_DATETIME_VALUE_CONV_RESULT();
    static ConversionResult* DATETIME_FIELD_OVERFLOW_CONV_RESULT();
    static ConversionResult* NUMERIC_OUT_OF_RANGE_CONV_RESULT(TypeConversionOverflowSpecifier specifier);
    static ConversionResult* INVALID_MULTI_FIELD_INTERVAL_CONVERSION();
    static ConversionResult* STRING_TRUNCATION_CONV_RESULT();
    static ConversionResult* STRING_TRUNCATION_ERR_CONV_RESULT();
    static ConversionResult* FRACTIONAL_TRUNCATION_CONV_RESULT(TypeConversionFractionalTruncationSpecifier specifier);
    static ConversionResult* INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TypeConversionOverflowSpecifier specifier);
    static ConversionResult* INVALID_LEADING_PRECISION_CONV_RESULT();
    static ConversionResult* INVALID_CHAR_VAL_FOR_CAST();

    const orvex_wstring& GetMsgKey() const { return m_msgKey; }
    std::int32_t GetComponentId() const { return m_componentId; }

    // One of the TypeConversionResult values when the converter is sound;
    // kept as a plain number so that an unknown code can be reported.
    std::int32_t GetCode() const { return m_code; }

    TypeConversionOverflowSpecifier GetOverflowSpecifier() const { return m_overflowSpecifier; }
    void SetOverflowSpecifier(TypeConversionOverflowSpecifier value) { m_overflowSpecifier = value; }

    TypeConversionFractionalTruncationSpecifier GetFractionalTruncationSpecifier() const
    {
        return m_fractionalTruncationSpecifier;
    }
    void SetFractionalTruncationSpecifier(TypeConversionFractionalTruncationSpecifier value)
    {
        m_fractionalTruncationSpecifier = value;
    }

    // Set only with code 13.
    const SQLState& GetSqlState() const { return m_sqlState; }
    void SetSqlState(const SQLState& state) { m_sqlState = state; }

private:
    orvex_wstring m_msgKey;
    std::int32_t m_componentId;
    std::int32_t m_code;
    TypeConversionOverflowSpecifier m_overflowSpecifier = TCOS_NOT_STATED;
    TypeConversionFractionalTruncationSpecifier m_fractionalTruncationSpecifier = TCFTS_NOT_STATED;
    SQLState m_sqlState;
};

} // namespace Support
} // namespace Orvex
