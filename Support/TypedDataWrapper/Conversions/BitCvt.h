/*
 * Converts a one-byte bit into the type T chosen at compile time, in the directions that T serves.
 * Each Convert first refuses an unsupported direction, then passes NULL on through ConvertNull,
 * and only then reads the byte. Arithmetic targets are written here by copying the value, and the
 * others go to the functions in BitCvtDetail. The two overloads that fill an SQL value share
 * IntoHolder.
 */
#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <sqltypes.h>

#include <type_traits>

namespace Orvex
{
namespace Support
{

// A bit as a wide "1" or "0" in an SQL text holder of the given encoding.
template <typename Holder>
ConversionResult* ConvertToWChar(unsigned char bit, const EncodingType& encoding, Holder& target);

// The primary template has no definition, so only this holder type links. The specialization must
// be declared before its first use.
template <>
ConversionResult* ConvertToWChar<SqlData>(unsigned char bit, const EncodingType& encoding, SqlData& target);

// The targets other than numbers, one function a target and direction.
namespace BitCvtDetail
{

ConversionResult* IntoExactNumeric(unsigned char bit, SqlData& target);
ConversionResult* IntoNumericStructure(unsigned char bit, SqlCData& target);
ConversionResult* IntoBinary(unsigned char bit, SqlCData& target);
ConversionResult* IntoBinary(unsigned char bit, SqlData& target);
ConversionResult* IntoText(unsigned char bit, SqlCData& target, bool wide);
ConversionResult* IntoText(unsigned char bit, SqlData& target, bool wide);
// Being noreturn, it lets a branch that refuses a direction end without a return value.
[[noreturn]] void Refuse(int line);

template <typename T>
constexpr bool IS_TEXT = std::is_same<T, char*>::value || std::is_same<T, wchar_t*>::value;

} // namespace BitCvtDetail

// A bit into a number as its byte value; into an exact numeric, the numeric
// structure or text as 1 for any non-zero byte; into binary as the byte.
// Directions a target type does not serve throw InvalidOperationException.
template <typename T>
class BitCvt : public ICToSqlConverter, public ISqlToCConverter, public ISqlToSqlConverter
{
    // Rejects other types at compile time, so the last branch of each if constexpr chain can rely
    // on what remains.
    static_assert(std::is_arithmetic<T>::value || std::is_same<T, TDWExactNumericType>::value ||
                      std::is_same<T, SQL_NUMERIC_STRUCT>::value || std::is_same<T, unsigned char*>::value ||
                      BitCvtDetail::IS_TEXT<T>,
                  "numbers, exact numerics, binary or text");

public:
    BitCvt() {}
    ~BitCvt() override {}

    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        if constexpr (std::is_same<T, SQL_NUMERIC_STRUCT>::value || std::is_same<T, unsigned char*>::value)
        {
            // Throws before the source is looked at, so even a NULL is refused. With no else, the
            // return below is still compiled for these types, and IntoHolder must therefore accept
            // them.
            BitCvtDetail::Refuse(__LINE__);
        }
        return ConvertNull(source, target) ? nullptr : IntoHolder(ReadValue<unsigned char>(source), target);
    }

    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        // Here the else matters: it keeps the code below from being compiled for exact numerics,
        // which would otherwise fall into the text branch.
        if constexpr (std::is_same<T, TDWExactNumericType>::value)
        {
            BitCvtDetail::Refuse(__LINE__);
        }
        else
        {
            if (ConvertNull(source, target))
            {
                return nullptr;
            }
            const unsigned char bit = ReadValue<unsigned char>(source);
            if constexpr (std::is_arithmetic<T>::value)
            {
                // Set before the capacity test, so the application learns the size needed even
                // when the value is refused.
                target.SetConvertedLength(sizeof(T));
                if (CapacityOf(target) < sizeof(T))
                {
                    return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
                }
                // The byte is converted as a number and not reduced to 0 or 1: a byte of 7 becomes
                // 7.0 for a double.
                const T value = static_cast<T>(bit);
                // Copied bytewise because an application buffer need not be aligned for T.
                std::memcpy(ValueBytes(target), &value, sizeof(T));
                return nullptr;
            }
            else if constexpr (std::is_same<T, SQL_NUMERIC_STRUCT>::value)
            {
                return BitCvtDetail::IntoNumericStructure(bit, target);
            }
            else if constexpr (std::is_same<T, unsigned char*>::value)
            {
                return BitCvtDetail::IntoBinary(bit, target);
            }
            else
            {
                return BitCvtDetail::IntoText(bit, target, std::is_same<T, wchar_t*>::value);
            }
        }
    }

    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        // Binary is served between SQL values, unlike from an application buffer, so only the
        // numeric structure is refused.
        if constexpr (std::is_same<T, SQL_NUMERIC_STRUCT>::value)
        {
            BitCvtDetail::Refuse(__LINE__);
        }
        return ConvertNull(source, target) ? nullptr : IntoHolder(ReadValue<unsigned char>(source), target);
    }

private:
    // Expects that NULL has already been handled by the caller.
    static ConversionResult* IntoHolder(unsigned char bit, SqlData& target)
    {
        if constexpr (std::is_arithmetic<T>::value)
        {
            // The converted length of a fixed-size SQL value is left alone.
            const T value = static_cast<T>(bit);
            // No capacity is tested here, so the holder's buffer must already have room for
            // sizeof(T) bytes.
            std::memcpy(ValueBytes(target), &value, sizeof(T));
            return nullptr;
        }
        else if constexpr (std::is_same<T, TDWExactNumericType>::value)
        {
            return BitCvtDetail::IntoExactNumeric(bit, target);
        }
        else if constexpr (std::is_same<T, unsigned char*>::value)
        {
            return BitCvtDetail::IntoBinary(bit, target);
        }
        else if constexpr (BitCvtDetail::IS_TEXT<T>)
        {
            return BitCvtDetail::IntoText(bit, target, std::is_same<T, wchar_t*>::value);
        }
        else
        {
            // Compiled only for SQL_NUMERIC_STRUCT and not reached at run time, because both
            // callers throw for that type first.
            return nullptr;
        }
    }
};

} // namespace Support
} // namespace Orvex
