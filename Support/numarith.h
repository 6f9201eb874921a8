#pragma once

#include <cstdint>

namespace Orvex
{
namespace Support
{
    // Exact decimal register: a two's-complement integer of m_length 16-bit words (word 0 least
    // significant, the top word a pure sign word 0x0000/0xFFFF) times 10^m_exponent.
    // The functions below never throw and never allocate; a failure sets m_status to 1.
    struct NumRegister
    {
        std::int16_t m_status;
        std::int16_t m_exponent;
        std::uint16_t m_length;
        std::uint16_t m_words[16];
    };

    // Loading and reading integers.
    void NumConvertBIT32ToRegister(NumRegister* r, std::int16_t exponent, std::uint32_t value);
    void NumConvertSBIT32ToRegister(NumRegister* r, std::int16_t exponent, std::int32_t value);
    bool NumConvertRegisterToBIT32(const NumRegister* r, std::uint32_t* out);
    bool NumConvertRegisterToSBIT32(const NumRegister* r, std::int32_t* out);
    bool NumConvertRegisterToBIT64(const NumRegister* r, std::uint64_t* out);
    bool NumConvertRegisterToSBIT64(const NumRegister* r, std::int64_t* out);

    // Digit strings ('0' to '9' only, most significant first; no sign, no point).
    void NumConvertDigitStringToRegister(
        NumRegister* r,
        std::uint16_t count,
        std::int16_t exponent,
        const char* digits);
    bool NumConvertRegisterToDigitString(
        const NumRegister* r,
        std::uint16_t width,
        char* buffer,
        std::uint16_t* leadingZeros);

    // Scalar steps on a non-negative register.
    void DivideRegisterByScalar(NumRegister* r, std::uint16_t divisor, std::uint16_t* remainder);
    void AddRegisterAndScalar(NumRegister* r, std::uint16_t value);

    // 1 negative, 2 zero, 3 positive.
    int NumCompareRegisterToZero(const NumRegister* r);
    void NumNegateRegister(NumRegister* r);

    // Scaling by powers of ten: Expand adds n zero digits (exponent - n), Contract cuts the n
    // lowest digits toward zero (exponent + n).
    void ExpandRegisterScale(NumRegister* r, std::uint16_t digits);
    void ContractRegisterScale(NumRegister* r, std::uint16_t digits);
    void NumRoundRegister(NumRegister* r, std::int16_t targetExponent);
    void NumTruncateRegister(NumRegister* r, std::uint16_t precision, std::int16_t targetExponent);

    // Binary operations; the first register receives the result.
    void AdjustRegisterOperandScale(NumRegister* a, NumRegister* b);
    void AdjustRegisterOperands(std::int32_t difference, NumRegister* hi, NumRegister* lo);
    void NumAddRegisters(NumRegister* a, const NumRegister* b);
    void NumSubtractRegisters(NumRegister* a, const NumRegister* b);
    // 1 first is less, 2 equal, 3 first is greater.
    int NumCompareRegisters(const NumRegister* a, const NumRegister* b);
    // Operands too long for the product lose low digits first, five per surplus word; with exact,
    // only while those digits are zeros: otherwise the product is formed whole, or is the error
    // value when the register cannot hold it.
    void NumMultiplyRegisters(NumRegister* a, const NumRegister* b, bool exact = false);
    // Returns 0 for a zero divisor, else 1; the quotient is truncated at the exponent chosen
    // from the requested one.
    int NumDivideRegisters(NumRegister* a, const NumRegister* b, std::int16_t requestedExponent);

    // IEEE binary floating point.
    bool NumConvertIEEEDBLToRegister(NumRegister* r, const void* doubleBytes);
    bool NumConvertIEEESGLToRegister(NumRegister* r, const void* floatBytes);
    void ConvertIEEERescaleRegister(NumRegister* r, std::int16_t powerOfTwo);
    void NumConvertRegisterToIEEEDBL(const NumRegister* r, double* out);
    void NumConvertRegisterToIEEESGL(const NumRegister* r, float* out);
}
}

