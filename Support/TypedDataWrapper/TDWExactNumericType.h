#pragma once

#include "Support/TypedDataWrapper/orvex_pow10.h"
#include "Support/numarith.h"

#include <string>

namespace Orvex
{
namespace Support
{
class orvex_wstring;

/// The value of SQL NUMERIC and DECIMAL: an exact decimal register (an integer
/// of up to 240 bits times a power of ten). The register functions record
/// failures in the status; this class turns them into exceptions.
class TDWExactNumericType
{
public:
    /// Zero.
    TDWExactNumericType();

    TDWExactNumericType(unsigned char in_value);
    TDWExactNumericType(char in_value);
    TDWExactNumericType(unsigned short in_value);
    TDWExactNumericType(short in_value);
    TDWExactNumericType(int in_value);
    TDWExactNumericType(unsigned int in_value);
    TDWExactNumericType(long long in_value);
    TDWExactNumericType(unsigned long long in_value);

    /// Keeps 17 significant digits (16 for a whole number); an infinity or a
    /// NaN throws "TDWNumericValueError".
    TDWExactNumericType(double in_value);
    /// Keeps 7 significant digits of a fraction; an infinity or a NaN throws.
    TDWExactNumericType(float in_value);

    /// Parse [+|-]digits[.digits][(e|E)[+|-]digits], at most 72 digits; a bad text
    /// throws "TDWNumericStringError" with in_throwOnError, else leaves the
    /// value invalid.
    TDWExactNumericType(const char* in_text, unsigned int in_length, bool in_throwOnError);
    TDWExactNumericType(const char* in_text, bool in_throwOnError);
    TDWExactNumericType(const std::string& in_text, bool in_throwOnError);
    TDWExactNumericType(const orvex_wstring& in_text, bool in_throwOnError);

    /// Throws "TDWNumericValueError" when the source is not valid.
    TDWExactNumericType(const TDWExactNumericType& in_other);
    /// Copies everything, the status included, without a check.
    TDWExactNumericType& operator=(const TDWExactNumericType& in_other);

    TDWExactNumericType& operator=(unsigned char in_value);
    TDWExactNumericType& operator=(char in_value);
    TDWExactNumericType& operator=(unsigned short in_value);
    TDWExactNumericType& operator=(short in_value);
    TDWExactNumericType& operator=(int in_value);
    TDWExactNumericType& operator=(unsigned int in_value);
    TDWExactNumericType& operator=(const long long& in_value);
    TDWExactNumericType& operator=(const unsigned long long& in_value);
    TDWExactNumericType& operator=(const double& in_value);
    TDWExactNumericType& operator=(const float& in_value);

    void Set(const char* in_text, unsigned int in_length, bool in_throwOnError);
    void Set(const char* in_text, bool in_throwOnError);
    void Set(const std::string& in_text, bool in_throwOnError);
    void Set(const orvex_wstring& in_text, bool in_throwOnError);

    bool IsValid() const;
    /// Significant decimal digits (0 for zero, at least the fraction digits).
    short GetPrecision() const;
    bool HasFraction() const;

    /// The exact text: no exponent notation, exactly the scale's fraction digits.
    std::string ToString(bool in_leadingZero) const;
    /// The same text in a new array freed with delete[], except that a zero with
    /// no positive exponent is "0".
    char* ToCharArray(unsigned int& out_length, bool in_leadingZero) const;

    /// Whole parts, truncated toward zero; out_outOfRange tells a value that
    /// does not fit. The forms without it throw "TDWNumericOutOfRangeError".
    unsigned long long GetUInt64(bool& out_outOfRange) const;
    unsigned int GetUInt32(bool& out_outOfRange) const;
    unsigned short GetUInt16(bool& out_outOfRange) const;
    unsigned char GetUInt8(bool& out_outOfRange) const;
    long long GetInt64(bool& out_outOfRange) const;
    int GetInt32(bool& out_outOfRange) const;
    short GetInt16(bool& out_outOfRange) const;
    signed char GetInt8(bool& out_outOfRange) const;
    float GetSingle(bool& out_outOfRange) const;
    double GetDouble(bool& out_outOfRange) const;
    unsigned long long GetUInt64() const;
    unsigned int GetUInt32() const;
    unsigned short GetUInt16() const;
    unsigned char GetUInt8() const;
    long long GetInt64() const;
    int GetInt32() const;
    short GetInt16() const;
    signed char GetInt8() const;
    float GetSingle() const;
    double GetDouble() const;

    /// Rounds half away from zero to in_scale fraction digits (never adds digits).
    TDWExactNumericType& Round(short in_scale);
    /// Brings the value to exactly in_scale fraction digits, cutting toward zero;
    /// a negative scale cuts integer digits too (125 at scale -1 is 120).
    TDWExactNumericType& Truncate(short in_scale);
    /// Exactly in_scale fraction digits: surplus ones cut toward zero, missing ones added.
    void SetScale(short in_scale);
    /// SetScale, then the lowest digits cut until at most in_precision remain.
    TDWExactNumericType& Adjust(unsigned short in_precision, short in_scale);

    /// Failures throw "TDWNumericArithmeticError" with the operator; the
    /// quotient keeps 18 fraction digits, truncated. A product is exact where
    /// the register holds it; past it, its low digits are lost (no failure).
    TDWExactNumericType& operator+=(const TDWExactNumericType& in_other);
    TDWExactNumericType& operator-=(const TDWExactNumericType& in_other);
    TDWExactNumericType& operator*=(const TDWExactNumericType& in_other);
    /// The product whole, or "TDWNumericArithmeticError" "*" when the register
    /// cannot hold it: for sums that must stay exact (a variance's squares).
    TDWExactNumericType& MultiplyExact(const TDWExactNumericType& in_other);
    TDWExactNumericType& operator/=(const TDWExactNumericType& in_other);
    TDWExactNumericType& operator+=(int in_other);
    TDWExactNumericType& operator*=(int in_other);

    TDWExactNumericType operator+(const TDWExactNumericType& in_other) const;
    TDWExactNumericType operator-(const TDWExactNumericType& in_other) const;
    TDWExactNumericType operator*(const TDWExactNumericType& in_other) const;
    TDWExactNumericType operator/(const TDWExactNumericType& in_other) const;
    TDWExactNumericType operator+(int in_other) const;
    TDWExactNumericType operator*(int in_other) const;
    TDWExactNumericType operator/(const unsigned long long& in_other) const;

    /// The remainder of the quotient truncated toward zero: the dividend's sign,
    /// a magnitude below the divisor's. The divisor must not be zero.
    TDWExactNumericType& operator%=(const TDWExactNumericType& in_other);
    TDWExactNumericType operator%(const TDWExactNumericType& in_other) const;

    /// Negates in place; a failure throws "TDWNumericArithmeticError" with "Negate".
    void Negate();
    /// Negates in place without any check and returns this value.
    TDWExactNumericType& operator-();

    bool operator==(const TDWExactNumericType& in_other) const;
    bool operator!=(const TDWExactNumericType& in_other) const;
    bool operator<(const TDWExactNumericType& in_other) const;
    bool operator<=(const TDWExactNumericType& in_other) const;
    bool operator>(const TDWExactNumericType& in_other) const;
    bool operator>=(const TDWExactNumericType& in_other) const;
    bool operator==(int in_other) const;
    bool operator<(int in_other) const;
    bool operator<=(int in_other) const;
    bool operator>(int in_other) const;
    bool operator>=(int in_other) const;

    /// The register itself, for the conversion kernels that work on it directly.
    const NumRegister& GetRegister() const;
    NumRegister& GetRegister();

private:
    void SetFromUnsigned(unsigned long long in_value);
    void SetFromSigned(long long in_value);
    void SetFromDouble(double in_value);
    void SetFromFloat(float in_value);
    int Compare(const TDWExactNumericType& in_other) const;
    void CheckArithmetic(const char* in_operator) const;
    bool IsNegative() const;
    void CutDigits(unsigned int in_digits);
    [[noreturn]] void ThrowOutOfRange(const char* in_target) const;

    NumRegister m_register;
};
}
}
