#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"

#include <sqltypes.h>

#include <cstdint>

namespace Orvex
{
namespace Support
{
/// The application's SQL_NUMERIC_STRUCT into one-byte SQL text.
class CExactNumToCharCvt : public ICToSqlConverter
{
public:
    /// Room for the longest text a structure can give: 39 digits, a scale
    /// from -128 to 127, sign, point and NUL.
    static constexpr std::uint32_t MAX_TEXT = 193;

    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override;

    /// Writes the structure's value at its own scale as decimal text and a NUL
    /// into in_capacity bytes; out_length gets the characters written.
    static ConversionResult* CExactNumToCharArray(
        const SQL_NUMERIC_STRUCT* in_structure,
        char* out_text,
        std::uint32_t in_capacity,
        std::uint32_t& out_length);
};
}
}
