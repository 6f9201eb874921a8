/*
 * Does decimal arithmetic on registers that hold an integer times a power of ten. The integer is
 * in two's complement, in 16-bit words with the lowest first, and the top word is purely a sign: 0
 * or 0xFFFF. Operands are brought to a common exponent by multiplying or dividing by powers of
 * ten, and most division and all rounding is done on the magnitude, with the sign put back
 * afterwards. Results are trimmed to the shortest form, which the comparisons depend on. A failed
 * operation leaves zero with a non-zero m_status, and the arithmetic passes that status on.
 */
#include "Support/numarith.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace Orvex
{
namespace Support
{
namespace
{
    using Word = std::uint16_t;

    // Counts the sign word, so a magnitude has at most 15 words or 240 bits. That holds every
    // 72-digit number, and 73-digit ones only up to about 1.76 times 10^72.
    constexpr std::uint16_t MAX_WORDS = 16;
    constexpr std::int32_t MIN_EXPONENT = -8191;
    constexpr std::int32_t MAX_EXPONENT = 8191;
    constexpr Word NEGATIVE_SIGN = 0xFFFF;

    // Entry n is 10^n, the first value that needs more than n digits. Callers test for n below 10
    // before they index, since 10^10 does not fit 32 bits.
    constexpr std::uint32_t MaximumValue[10] = {
        1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u, 1000000000u};

    // Digit value of each character code: the low four bits, 10 to 15 read as 9.
    struct DigitTable
    {
        unsigned char m_values[256];
        constexpr DigitTable() : m_values()
        {
            for (int c = 0; c < 256; ++c)
            {
                // '7' is 0x37 and gives 7; ':' is 0x3A, whose low bits are 10, and gives 9. No
                // character is refused.
                const int low = c & 0x0F;
                m_values[c] = static_cast<unsigned char>(low > 9 ? 9 : low);
            }
        }
    };
    constexpr DigitTable DigitConversion;

    void SetErrorValue(NumRegister* r)
    {
        // The error value is still a well-formed zero, so later steps can work on it without a
        // special case.
        r->m_status = 1;
        r->m_exponent = 0;
        r->m_length = 2;
        r->m_words[0] = 0;
        r->m_words[1] = 0;
    }

    // Zero with the given exponent; the status is kept.
    void SetZeroValue(NumRegister* r, std::int16_t exponent)
    {
        r->m_exponent = exponent;
        r->m_length = 2;
        r->m_words[0] = 0;
        r->m_words[1] = 0;
    }

    Word SignWord(const NumRegister* r)
    {
        // In a finished register this is 0 or 0xFFFF. In the middle of an operation it may hold a
        // carry, which Grow then tops with a proper sign word.
        return r->m_words[r->m_length - 1];
    }

    bool IsNegative(const NumRegister* r)
    {
        return SignWord(r) != 0;
    }

    bool IsZero(const NumRegister* r)
    {
        return NumCompareRegisterToZero(r) == 2;
    }

    bool InExponentRange(std::int32_t exponent)
    {
        return exponent >= MIN_EXPONENT && exponent <= MAX_EXPONENT;
    }

    // Puts a new sign word on top; a full register becomes the error value.
    bool Grow(NumRegister* r, Word sign)
    {
        // A register that is already 16 words long cannot take another, so this is where a result
        // too large for it turns into the error value.
        if (r->m_length >= MAX_WORDS)
        {
            SetErrorValue(r);
            return false;
        }
        r->m_words[r->m_length++] = sign;
        return true;
    }

    void Trim(NumRegister* r)
    {
        const Word sign = SignWord(r);
        // A word equal to the sign above it adds nothing: {5, 0, 0} becomes {5, 0}, and {0xFFFB,
        // 0xFFFF, 0xFFFF} becomes {0xFFFB, 0xFFFF}, which is -5. Two words always remain.
        while (r->m_length > 2 && r->m_words[r->m_length - 2] == sign)
        {
            --r->m_length;
        }
    }

    // Two's complement multiply by k >= 1, exact modulo 65536^length, then grown with the old
    // sign word when the top word changed. Returns false when the register overflowed.
    bool MultiplyByScalar(NumRegister* r, Word k)
    {
        const Word oldSign = SignWord(r);
        std::uint32_t carry = 0;
        for (std::uint16_t i = 0; i < r->m_length; ++i)
        {
            // Cannot overflow: 65535 * 65535 plus a carry of 65535 is still below 2^32.
            const std::uint32_t product = static_cast<std::uint32_t>(r->m_words[i]) * k + carry;
            r->m_words[i] = static_cast<Word>(product);
            carry = product >> 16;
        }
        // {0xFFFF, 0} times 2 leaves {0xFFFE, 1}; the top word now holds digits, so a 0 goes on
        // top and the result is 131070. For -3 times 10, {0xFFFD, 0xFFFF} becomes {0xFFE2,
        // 0xFFFF}, and the sign word has not changed.
        if (SignWord(r) != oldSign)
        {
            return Grow(r, oldSign);
        }
        return true;
    }

    bool Negate(NumRegister* r)
    {
        const std::uint16_t length = r->m_length;
        std::uint16_t i = 0;
        // Two's complement negation leaves low zero words as they are, negates the first non-zero
        // word and inverts all words above it, the sign word included.
        while (i < length && r->m_words[i] == 0)
        {
            ++i;
        }
        if (i == length)
        {
            return true;
        }
        // Only the sign word is non-zero: -65536 is {0, 0xFFFF} and becomes {0, 1, 0}. In a full
        // register the extra word does not fit, the one way Negate can fail.
        if (i == length - 1)
        {
            // -65536^(length-1): its magnitude needs one more word.
            r->m_words[i] = 1;
            return Grow(r, 0);
        }
        // The opposite case: 65536 as {0, 1, 0} turns into {0, 0xFFFF, 0xFFFF}, which has one word
        // too many and must be trimmed to {0, 0xFFFF}.
        const bool powerOf65536 = (r->m_words[i] == 1) && (i == length - 2);
        r->m_words[i] = static_cast<Word>(0x10000u - r->m_words[i]);
        for (std::uint16_t j = i + 1; j < length; ++j)
        {
            r->m_words[j] = static_cast<Word>(~r->m_words[j]);
        }
        if (powerOf65536)
        {
            Trim(r);
        }
        return true;
    }

    bool Expand(NumRegister* r, std::uint16_t digits)
    {
        static constexpr Word Multiplier[4] = {1, 10, 100, 1000};
        // Computed in 32 bits: a 16-bit difference would wrap and accept a wrong exponent.
        const std::int32_t exponent = static_cast<std::int32_t>(r->m_exponent) - digits;
        if (exponent <= MIN_EXPONENT - 1)
        {
            SetErrorValue(r);
            return false;
        }
        r->m_exponent = static_cast<std::int16_t>(exponent);
        // Zero needs the new exponent but no multiplication.
        if (IsZero(r))
        {
            return true;
        }
        // Keeps the value while adding low digits: 5 with exponent 0 and six digits becomes
        // 5000000 with exponent -6, multiplied by 10000 and then by 100. Four digits at a time is
        // the most whose factor fits a word.
        for (std::uint16_t groups = digits / 4; groups > 0; --groups)
        {
            if (!MultiplyByScalar(r, 10000))
            {
                return false;
            }
        }
        return MultiplyByScalar(r, Multiplier[digits % 4]);
    }

    // out_droppedDigits, when given, is set once a digit other than 0 is cut.
    bool Contract(NumRegister* r, std::uint16_t digits, bool* out_droppedDigits = nullptr)
    {
        static constexpr Word Divisor[4] = {1, 10, 100, 1000};
        const std::int32_t exponent = static_cast<std::int32_t>(r->m_exponent) + digits;
        if (exponent > MAX_EXPONENT)
        {
            SetErrorValue(r);
            return false;
        }
        r->m_exponent = static_cast<std::int16_t>(exponent);
        // Division works on magnitudes only, and cutting a magnitude truncates toward zero: -129
        // less one digit goes through 129 and 12 to -12, with the exponent raised by 1.
        const bool negative = IsNegative(r);
        if (negative && !Negate(r))
        {
            return false;
        }
        Word remainder = 0;
        // Stops as soon as the value is zero, since the exponent already has its final value.
        for (std::uint16_t groups = digits / 4; groups > 0 && !IsZero(r); --groups)
        {
            DivideRegisterByScalar(r, 10000, &remainder);
            if (out_droppedDigits != nullptr && remainder != 0)
            {
                *out_droppedDigits = true;
            }
        }
        if (digits % 4 != 0)
        {
            DivideRegisterByScalar(r, Divisor[digits % 4], &remainder);
            if (out_droppedDigits != nullptr && remainder != 0)
            {
                *out_droppedDigits = true;
            }
        }
        if (negative)
        {
            Negate(r);
        }
        return true;
    }

    // Writes v right-aligned into the width characters ending at last, keeping only its low
    // width digits, and fills the rest with '0'. Returns the number of fill characters.
    std::uint16_t WriteValue(std::uint32_t v, std::uint16_t width, char* last, const char* digitChars)
    {
        if (width == 0)
        {
            return 0;
        }
        // Removes the high digits that the field cannot show: 12345 in a width of 3 leaves 345.
        if (width < 10 && v >= MaximumValue[width])
        {
            v %= MaximumValue[width];
        }
        char* p = last;
        std::uint16_t written = 0;
        // Writes at least one digit, so 0 in a width of 5 gives "00000" and a count of 4 fill
        // characters, while 42 gives "00042" and a count of 3.
        do
        {
            *p-- = digitChars[v % 10];
            v /= 10;
            ++written;
        } while (v != 0 && written < width);
        const std::uint16_t fill = static_cast<std::uint16_t>(width - written);
        for (std::uint16_t i = 0; i < fill; ++i)
        {
            *p-- = '0';
        }
        return fill;
    }

    void WriteGroup(std::uint16_t value, std::uint16_t count, char* last, const char* digitChars)
    {
        // Keeps zeros inside a group: the value 7 with a count of 4 is written as "0007", as a
        // group in the middle of a number needs.
        for (std::uint16_t i = 0; i < count; ++i)
        {
            *last-- = digitChars[value % 10];
            value /= 10;
        }
    }

    std::uint32_t Low32(const NumRegister* r)
    {
        // Meant for registers of at most three words that are not negative. With two words the
        // second one is the sign, so it is replaced by 0.
        return static_cast<std::uint32_t>(r->m_words[0]) |
               (static_cast<std::uint32_t>(r->m_length > 2 ? r->m_words[1] : 0) << 16);
    }

    // Position of the highest set bit plus one, for a non-negative register.
    std::uint32_t BitLength(const NumRegister* r)
    {
        // {0, 5, 0} gives 19: one whole word below, plus the 3 bits of the 5. Zero gives 0.
        for (int i = r->m_length - 2; i >= 0; --i)
        {
            if (r->m_words[i] != 0)
            {
                std::uint32_t bits = 0;
                for (std::uint32_t w = r->m_words[i]; w != 0; w >>= 1)
                {
                    ++bits;
                }
                return static_cast<std::uint32_t>(i) * 16 + bits;
            }
        }
        return 0;
    }

    // Shifts the magnitude of a non-negative register left, growing as needed.
    bool ShiftLeft(NumRegister* r, std::uint32_t bits)
    {
        if (bits == 0)
        {
            return true;
        }
        // Size is settled before any word moves, so a result that does not fit leaves the error
        // value. A length of 20 bits needs two magnitude words and a sign word.
        const std::uint32_t newBits = BitLength(r) + bits;
        const std::uint32_t needed = (newBits + 15) / 16 + 1;
        if (needed > MAX_WORDS)
        {
            SetErrorValue(r);
            return false;
        }
        // Built in a separate array because source and destination positions overlap. Each word
        // spreads over two neighbours: 1 shifted by 20 moves one word and 4 bits and gives {0, 16,
        // 0}.
        Word out[MAX_WORDS + 1] = {};
        const std::uint32_t wordShift = bits / 16;
        const std::uint32_t bitShift = bits % 16;
        for (std::uint32_t i = 0; i + 1 < r->m_length; ++i)
        {
            const std::uint32_t wide = static_cast<std::uint32_t>(r->m_words[i]) << bitShift;
            const std::uint32_t at = i + wordShift;
            if (at < MAX_WORDS)
            {
                out[at] = static_cast<Word>(out[at] | (wide & 0xFFFF));
            }
            if (at + 1 < MAX_WORDS)
            {
                out[at + 1] = static_cast<Word>(out[at + 1] | (wide >> 16));
            }
        }
        const std::uint16_t length = static_cast<std::uint16_t>(needed < 2 ? 2 : needed);
        std::memcpy(r->m_words, out, sizeof(Word) * length);
        r->m_words[length - 1] = 0;
        r->m_length = length;
        Trim(r);
        return true;
    }

    // Shifts the magnitude of a non-negative register right; bits shifted out are lost.
    void ShiftRight(NumRegister* r, std::uint32_t bits)
    {
        const std::uint32_t wordShift = bits / 16;
        const std::uint32_t bitShift = bits % 16;
        const std::uint32_t magnitude = r->m_length - 1u;
        // Each magnitude word would be shifted out, so the result is zero; the exponent stays.
        if (wordShift >= magnitude)
        {
            SetZeroValue(r, r->m_exponent);
            return;
        }
        const std::uint32_t kept = magnitude - wordShift;
        for (std::uint32_t i = 0; i < kept; ++i)
        {
            const std::uint32_t low = r->m_words[i + wordShift];
            // The word above supplies the bits that move down: {0, 1, 0} shifted by 1 becomes
            // {0x8000, 0}. Above the top word there are only zeros, and the sign word is not read.
            const std::uint32_t high = (i + wordShift + 1 < magnitude) ? r->m_words[i + wordShift + 1] : 0;
            r->m_words[i] = static_cast<Word>(((high << 16) | low) >> bitShift);
        }
        r->m_words[kept] = 0;
        r->m_length = static_cast<std::uint16_t>(kept + 1);
        Trim(r);
    }

    // Words added with carry, the shorter operand's sign word standing in for its missing words;
    // subtraction adds the one's complement with an initial carry.
    void AddWords(NumRegister* a, const NumRegister* b, bool subtract)
    {
        const std::uint16_t length = a->m_length > b->m_length ? a->m_length : b->m_length;
        // Both signs are saved before the loop, which overwrites the words of a, including its old
        // sign word.
        const Word signA = SignWord(a);
        const Word signB = SignWord(b);
        std::uint32_t carry = subtract ? 1 : 0;
        for (std::uint16_t i = 0; i < length; ++i)
        {
            const std::uint32_t wa = i < a->m_length ? a->m_words[i] : signA;
            Word wb = i < b->m_length ? b->m_words[i] : signB;
            if (subtract)
            {
                wb = static_cast<Word>(~wb);
            }
            const std::uint32_t sum = wa + wb + carry;
            a->m_words[i] = static_cast<Word>(sum);
            carry = sum >> 16;
        }
        a->m_length = length;
        const Word top = SignWord(a);
        // {0xFFFF, 0} plus {1, 0} leaves 1 on top and gets a 0 above it, making 65536. For -1 plus
        // -65536 the top is 0xFFFE, whose high bit shows that the sum is negative, so 0xFFFF goes
        // on top.
        if (top != 0 && top != NEGATIVE_SIGN)
        {
            Grow(a, (top & 0x8000) ? NEGATIVE_SIGN : 0);
        }
        else
        {
            Trim(a);
        }
    }

    void AddOrSubtract(NumRegister* a, const NumRegister* b, bool subtract)
    {
        // Rescaling may change both operands, so it works on a copy and the caller's b stays as it
        // was.
        NumRegister second = *b;
        if (a->m_exponent != second.m_exponent)
        {
            AdjustRegisterOperandScale(a, &second);
        }
        // Combined after rescaling, so that an error raised there also reaches the result.
        a->m_status = static_cast<std::int16_t>(a->m_status | second.m_status);
        AddWords(a, &second, subtract);
    }

    void SetQuotientBit(NumRegister* q, std::uint32_t bit)
    {
        const std::uint32_t word = bit / 16;
        // The bit's word needs a sign word above it: bit 37 is bit 5 of word 2, so the quotient
        // must be 4 words long.
        if (word + 2 > MAX_WORDS)
        {
            SetErrorValue(q);
            return;
        }
        while (q->m_length < word + 2)
        {
            q->m_words[q->m_length++] = 0;
        }
        q->m_words[word] = static_cast<Word>(q->m_words[word] | (1u << (bit % 16)));
    }

    double NarrowToDouble(long double x)
    {
        if (std::fabs(x) > static_cast<long double>(DBL_MAX))
        {
            // Values that round to DBL_MAX lie below DBL_MAX + half an ulp.
            const long double limit = static_cast<long double>(DBL_MAX) +
                                      static_cast<long double>(std::ldexp(1.0, 970));
            // One ulp at DBL_MAX is 2^971, so half of one is 2^970. Anything from there up becomes
            // infinity, and what lies between DBL_MAX and that point becomes DBL_MAX.
            if (std::fabs(x) >= limit)
            {
                return x < 0 ? -HUGE_VAL : HUGE_VAL;
            }
            return x < 0 ? -DBL_MAX : DBL_MAX;
        }
        return static_cast<double>(x);
    }

    void LoadIEEE(
        NumRegister* r,
        std::uint64_t fraction,
        bool subnormal,
        std::uint16_t length,
        std::int16_t power,
        std::uint16_t implicitWord,
        Word implicitBit)
    {
        r->m_status = 0;
        r->m_exponent = 0;
        r->m_length = length;
        // The fraction is loaded as an integer and scaled by a power of two at the end. A double
        // fills four words and has its implicit bit at 52, which is 0x0010 in word 3; a float
        // fills two and has it at 23, which is 0x0080 in word 1.
        for (std::uint16_t i = 0; i + 1 < length; ++i)
        {
            r->m_words[i] = static_cast<Word>(fraction >> (16 * i));
        }
        r->m_words[length - 1] = 0;
        if (subnormal)
        {
            // A subnormal has no implicit bit, so its upper words may be zero. They are dropped to
            // leave the register in its shortest form.
            std::uint16_t top = static_cast<std::uint16_t>(length - 2);
            while (top > 0 && r->m_words[top] == 0)
            {
                --top;
            }
            r->m_length = static_cast<std::uint16_t>(top + 2);
            r->m_words[top + 1] = 0;
        }
        else
        {
            r->m_words[implicitWord] = static_cast<Word>(r->m_words[implicitWord] | implicitBit);
        }
        if (power != 0)
        {
            ConvertIEEERescaleRegister(r, power);
        }
    }
}

void NumConvertBIT32ToRegister(NumRegister* r, std::int16_t exponent, std::uint32_t value)
{
    r->m_words[0] = static_cast<Word>(value);
    r->m_words[1] = static_cast<Word>(value >> 16);
    r->m_words[2] = 0;
    // When the high half is 0 it serves as the sign word: 5 is {5, 0}, while 70000 is {0x1170, 1,
    // 0}.
    r->m_length = r->m_words[1] == 0 ? 2 : 3;
    r->m_status = 0;
    r->m_exponent = exponent;
}

void NumConvertSBIT32ToRegister(NumRegister* r, std::int16_t exponent, std::int32_t value)
{
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    const Word sign = value < 0 ? NEGATIVE_SIGN : 0;
    r->m_words[0] = static_cast<Word>(bits);
    r->m_words[1] = static_cast<Word>(bits >> 16);
    r->m_words[2] = sign;
    // The high half is dropped only when it equals the sign: -5 is {0xFFFB, 0xFFFF}, but -100000
    // needs {0x7960, 0xFFFE, 0xFFFF}.
    r->m_length = r->m_words[1] == sign ? 2 : 3;
    r->m_status = 0;
    r->m_exponent = exponent;
}

namespace
{
    // A copy of the register brought to exponent 0, truncating toward zero.
    NumRegister ScaledToInteger(const NumRegister* r)
    {
        // 1999 with exponent -2 becomes 19, and 5 with exponent 3 becomes 5000. If scaling fails,
        // the copy's m_status says so, which is why callers test the copy and not the register
        // they were given.
        NumRegister copy = *r;
        if (copy.m_exponent > 0)
        {
            Expand(&copy, static_cast<std::uint16_t>(copy.m_exponent));
        }
        else if (copy.m_exponent < 0)
        {
            Contract(&copy, static_cast<std::uint16_t>(-static_cast<std::int32_t>(copy.m_exponent)));
        }
        return copy;
    }
}

bool NumConvertRegisterToBIT32(const NumRegister* r, std::uint32_t* out)
{
    // The sign is tested before the fraction is cut, so -0.5 is refused here, whereas
    // NumConvertRegisterToBIT64 tests afterwards and turns it into 0.
    if (IsNegative(r))
    {
        return false;
    }
    const NumRegister copy = ScaledToInteger(r);
    if (copy.m_length > 3)
    {
        return false;
    }
    *out = Low32(&copy);
    // The output is written even if the status is bad, so the caller must look at the result
    // before using it.
    return copy.m_status == 0;
}

bool NumConvertRegisterToSBIT32(const NumRegister* r, std::int32_t* out)
{
    const NumRegister copy = ScaledToInteger(r);
    if (copy.m_length > 3)
    {
        return false;
    }
    // Bit 31 must agree with the sign word. 3000000000 is 0xB2D05E00: its top bit is set but its
    // sign is 0, so it does not fit a signed 32-bit integer.
    if (copy.m_length == 3 && ((copy.m_words[1] & 0x8000) ? NEGATIVE_SIGN : 0) != copy.m_words[2])
    {
        return false;
    }
    const std::uint32_t bits =
        static_cast<std::uint32_t>(copy.m_words[0]) | (static_cast<std::uint32_t>(copy.m_words[1]) << 16);
    *out = static_cast<std::int32_t>(bits);
    return copy.m_status == 0;
}

bool NumConvertRegisterToBIT64(const NumRegister* r, std::uint64_t* out)
{
    const NumRegister copy = ScaledToInteger(r);
    // Four magnitude words and the sign word are the most that 64 bits can take.
    if (copy.m_length > 5 || IsNegative(&copy))
    {
        return false;
    }
    std::uint64_t value = 0;
    for (std::uint16_t i = 0; i + 1 < copy.m_length; ++i)
    {
        value |= static_cast<std::uint64_t>(copy.m_words[i]) << (16 * i);
    }
    *out = value;
    return copy.m_status == 0;
}

bool NumConvertRegisterToSBIT64(const NumRegister* r, std::int64_t* out)
{
    const NumRegister copy = ScaledToInteger(r);
    if (copy.m_status != 0 || copy.m_length > 5)
    {
        return false;
    }
    const Word sign = SignWord(&copy);
    if (copy.m_length == 5 && ((copy.m_words[3] & 0x8000) ? NEGATIVE_SIGN : 0) != sign)
    {
        return false;
    }
    std::uint64_t bits = 0;
    for (std::uint16_t i = 0; i < 4; ++i)
    {
        // Words above the register's length are filled with the sign, which extends a short
        // negative number: -5 becomes 0xFFFB followed by three words of 0xFFFF.
        const Word w = i < copy.m_length ? copy.m_words[i] : sign;
        bits |= static_cast<std::uint64_t>(w) << (16 * i);
    }
    *out = static_cast<std::int64_t>(bits);
    return true;
}

void AddDigitsToRegister(
    NumRegister* r,
    const unsigned char* digitValues,
    std::uint16_t count,
    const char* digits,
    void (*add)(NumRegister*, std::uint16_t))
{
    static constexpr Word Scalar[4] = {1, 10, 100, 1000};
    // Each round computes r * 10^size + group, so "123456" added to a zero register goes through
    // 1234 and then 1234 * 100 + 56. An overflow sets the status and ends the loop, leaving the
    // error value.
    while (count > 0 && r->m_status == 0)
    {
        const std::uint16_t size = count >= 4 ? 4 : count;
        std::uint16_t group = 0;
        for (std::uint16_t i = 0; i < size; ++i)
        {
            group = static_cast<std::uint16_t>(group * 10 + digitValues[static_cast<unsigned char>(digits[i])]);
        }
        if (!MultiplyByScalar(r, size == 4 ? 10000 : Scalar[size]))
        {
            return;
        }
        add(r, group);
        digits += size;
        count = static_cast<std::uint16_t>(count - size);
    }
}

void NumConvertDigitStringToRegister(
    NumRegister* r,
    std::uint16_t count,
    std::int16_t exponent,
    const char* digits)
{
    // Leading zeros must go first, since the limits below count significant digits.
    while (count > 0 && *digits == '0')
    {
        ++digits;
        --count;
    }
    if (count == 0)
    {
        r->m_status = 0;
        SetZeroValue(r, exponent);
        return;
    }
    // Nine digits always fit 32 bits, so they are collected in a plain integer before register
    // arithmetic starts.
    const std::uint16_t first = count < 9 ? count : 9;
    std::uint32_t value = 0;
    for (std::uint16_t i = 0; i < first; ++i)
    {
        value = value * 10 + DigitConversion.m_values[static_cast<unsigned char>(digits[i])];
    }
    NumConvertBIT32ToRegister(r, exponent, value);
    digits += first;
    count = static_cast<std::uint16_t>(count - first);
    // Nine digits are loaded and 63 more make 72, the number that always fits. If everything after
    // those is '0', the exponent is raised instead: '1' followed by 99 zeros leaves 91 digits
    // here, of which 28 move into the exponent. Otherwise all digits are multiplied in, and the
    // register may overflow.
    if (count > 63)
    {
        bool zeroTail = true;
        for (std::uint16_t i = 63; i < count && zeroTail; ++i)
        {
            zeroTail = digits[i] == '0';
        }
        if (zeroTail)
        {
            const std::int32_t raised = static_cast<std::int32_t>(exponent) + (count - 63);
            if (raised > 32767)
            {
                SetErrorValue(r);
                return;
            }
            r->m_exponent = static_cast<std::int16_t>(raised);
            count = 63;
        }
    }
    AddDigitsToRegister(r, DigitConversion.m_values, count, digits, AddRegisterAndScalar);
}

void StoreDigitsFromRegister(
    NumRegister* r,
    const char* digitChars,
    std::uint16_t width,
    char* last,
    std::uint16_t* leadingZeros)
{
    static constexpr Word Divisor[4] = {1, 10, 100, 1000};
    std::uint16_t remaining = width;
    char* p = last;
    std::uint16_t rem = 0;
    // Takes four digits at a time off the low end, writing from right to left, until the rest fits
    // 32 bits or fewer than four places are left. The register is used up in the process, so
    // callers pass a copy.
    while (remaining >= 4 && r->m_length > 3)
    {
        DivideRegisterByScalar(r, 10000, &rem);
        WriteGroup(rem, 4, p, digitChars);
        p -= 4;
        remaining = static_cast<std::uint16_t>(remaining - 4);
    }
    if (r->m_length > 3)
    {
        // More digits than the field holds: keep the low ones.
        if (remaining > 0)
        {
            DivideRegisterByScalar(r, Divisor[remaining], &rem);
            WriteGroup(rem, remaining, p, digitChars);
        }
        *leadingZeros = 0;
        return;
    }
    // From here the rest fits 32 bits, and WriteValue fills the remaining places in one go.
    const std::uint32_t rest = Low32(r);
    std::uint16_t lead = WriteValue(rest, remaining, p, digitChars);
    if (rest == 0)
    {
        // The whole rest is zeros: go on counting into the groups already written.
        lead = remaining;
        for (const char* q = p + 1; q <= last && *q == '0'; ++q)
        {
            ++lead;
        }
        // One digit is never counted as leading, so zero in a field of 5 reports 4, just as
        // WriteValue does.
        if (width > 0 && lead > width - 1)
        {
            lead = static_cast<std::uint16_t>(width - 1);
        }
    }
    *leadingZeros = lead;
}

bool NumConvertRegisterToDigitString(
    const NumRegister* r,
    std::uint16_t width,
    char* buffer,
    std::uint16_t* leadingZeros)
{
    static const char Conversion[] = "0123456789";
    NumRegister copy = *r;
    std::uint16_t field = width;
    // A positive exponent is shown as zeros at the right: 12 with exponent 3 in a width of 6 gives
    // "012000" and one leading zero. A negative exponent is not applied, so the digits come out
    // without a decimal point.
    if (copy.m_exponent > 0)
    {
        const std::uint16_t zeros =
            static_cast<std::uint16_t>(copy.m_exponent) < width ? static_cast<std::uint16_t>(copy.m_exponent) : width;
        std::memset(buffer + (width - zeros), '0', zeros);
        field = static_cast<std::uint16_t>(width - zeros);
    }
    // Only the magnitude is written; the caller has to deal with the sign. No terminator is added
    // either, and digits too high for the field are left out.
    if (IsNegative(&copy))
    {
        Negate(&copy);
    }
    *leadingZeros = 0;
    if (copy.m_length <= 3)
    {
        if (field > 0)
        {
            *leadingZeros = WriteValue(Low32(&copy), field, buffer + field - 1, Conversion);
        }
    }
    else if (field > 0)
    {
        StoreDigitsFromRegister(&copy, Conversion, field, buffer + field - 1, leadingZeros);
    }
    return r->m_status == 0;
}

void DivideRegisterByScalar(NumRegister* r, std::uint16_t divisor, std::uint16_t* remainder)
{
    std::uint32_t rem = 0;
    // Long division from the top word down. The remainder is always less than the divisor, so each
    // partial quotient fits a word. 65536 / 10 on {0, 1, 0} gives 0 remainder 1, then 65536 / 10 =
    // 6553 remainder 6. The sign word is not touched, so the register must not be negative, and
    // the divisor must not be 0.
    for (int i = r->m_length - 2; i >= 0; --i)
    {
        const std::uint32_t current = (rem << 16) | r->m_words[i];
        r->m_words[i] = static_cast<Word>(current / divisor);
        rem = current % divisor;
    }
    if (remainder != nullptr)
    {
        *remainder = static_cast<std::uint16_t>(rem);
    }
    while (r->m_length > 2 && r->m_words[r->m_length - 2] == 0)
    {
        --r->m_length;
    }
}

void AddRegisterAndScalar(NumRegister* r, std::uint16_t value)
{
    const Word oldSign = SignWord(r);
    std::uint32_t carry = value;
    // Stops once the carry is used up. In a negative register the carry may run through the sign
    // word and drop off the end, which is how -1 plus 1 becomes {0, 0}.
    for (std::uint16_t i = 0; i < r->m_length && carry != 0; ++i)
    {
        const std::uint32_t sum = r->m_words[i] + carry;
        r->m_words[i] = static_cast<Word>(sum);
        carry = sum >> 16;
    }
    // A carry into the sign word of a non-negative register is a digit and not a sign: {0xFFFF, 0}
    // plus 1 becomes {0, 1}, and a new 0 makes it 65536.
    if (oldSign == 0 && SignWord(r) != 0)
    {
        Grow(r, 0);
    }
    else
    {
        Trim(r);
    }
}

int NumCompareRegisterToZero(const NumRegister* r)
{
    // The results are 1 for less, 2 for equal and 3 for greater, as in NumCompareRegisters.
    // Neither the exponent nor the status is read, so the error value counts as zero.
    if (SignWord(r) != 0)
    {
        return 1;
    }
    for (int i = r->m_length - 2; i >= 0; --i)
    {
        if (r->m_words[i] != 0)
        {
            return 3;
        }
    }
    return 2;
}

void NumNegateRegister(NumRegister* r)
{
    Negate(r);
}

void ExpandRegisterScale(NumRegister* r, std::uint16_t digits)
{
    Expand(r, digits);
}

void ContractRegisterScale(NumRegister* r, std::uint16_t digits)
{
    Contract(r, digits);
}

void NumRoundRegister(NumRegister* r, std::int16_t targetExponent)
{
    static constexpr Word Divisor[5] = {1, 10, 100, 1000, 10000};
    // The number of low digits to remove. With none to remove the register is left as it is, so
    // rounding never adds digits.
    std::int32_t k = static_cast<std::int32_t>(targetExponent) - r->m_exponent;
    if (k < 1)
    {
        return;
    }
    const bool negative = IsNegative(r);
    if (negative && !Negate(r))
    {
        return;
    }
    r->m_exponent = targetExponent;
    // Whole groups are cut without looking at them, because only the highest removed digit
    // decides. The loop leaves one to four digits for the step that does.
    while (k > 4 && !IsZero(r))
    {
        DivideRegisterByScalar(r, 10000, nullptr);
        k -= 4;
    }
    if (k <= 4)
    {
        std::uint16_t rem = 0;
        DivideRegisterByScalar(r, Divisor[k], &rem);
        // Rounds half away from zero, as the sign is off. Taking 12345 from exponent -3 to -2
        // gives 1234 with remainder 5, and 5 is above 4, so the result is 1235. With k = 2 and
        // remainder 23, the deciding digit is 23 / 10 = 2 and nothing is added.
        if (rem / Divisor[k - 1] > 4)
        {
            AddRegisterAndScalar(r, 1);
        }
    }
    if (negative)
    {
        Negate(r);
    }
}

void NumTruncateRegister(NumRegister* r, std::uint16_t precision, std::int16_t targetExponent)
{
    static constexpr Word Divisor[4] = {1, 10, 100, 1000};
    if (r->m_exponent != targetExponent)
    {
        if (!InExponentRange(targetExponent))
        {
            SetErrorValue(r);
            return;
        }
        const std::int32_t difference = static_cast<std::int32_t>(r->m_exponent) - targetExponent;
        const bool scaled = difference > 0 ? Expand(r, static_cast<std::uint16_t>(difference))
                                           : Contract(r, static_cast<std::uint16_t>(-difference));
        if (!scaled)
        {
            return;
        }
    }
    // A quick way out when the number cannot have too many digits: a word holds less than 10^5, so
    // precision / 5 magnitude words stay below 10^precision. For a precision of 10, two words
    // reach at most 4294967295.
    if (r->m_length <= precision / 5 + 1)
    {
        return;
    }
    const bool negative = IsNegative(r);
    if (negative && !Negate(r))
    {
        return;
    }
    if (r->m_length <= 3)
    {
        const std::uint32_t v = Low32(r);
        if (precision < 10 && v >= MaximumValue[precision])
        {
            // NumConvertBIT32ToRegister clears the status, so the 1 that reports lost high digits
            // has to be set after it.
            const std::int16_t exponent = r->m_exponent;
            NumConvertBIT32ToRegister(r, exponent, v % MaximumValue[precision]);
            r->m_status = 1;
        }
    }
    else
    {
        NumRegister copy = *r;
        // Large enough: past the early return precision is at most 74, because a register has no
        // more than 16 words, and that makes 19 groups at most.
        std::uint16_t remainders[MAX_WORDS * 2] = {};
        std::uint16_t count = 0;
        for (std::uint16_t i = 0; i < precision / 4; ++i)
        {
            DivideRegisterByScalar(&copy, 10000, &remainders[count++]);
        }
        if (precision % 4 != 0)
        {
            DivideRegisterByScalar(&copy, Divisor[precision % 4], &remainders[count++]);
        }
        // Whatever is left above the wanted digits means the number was too long. With a precision
        // of 6, 123456789012 leaves the remainders 9012 and 78 and a rest of 123456.
        if (!IsZero(&copy))
        {
            const std::int16_t exponent = r->m_exponent;
            int top = count - 1;
            while (top > 0 && remainders[top] == 0)
            {
                --top;
            }
            NumConvertBIT32ToRegister(r, exponent, top >= 0 ? remainders[top] : 0);
            // Puts the kept digits together from the top group down: 78 * 10000 + 9012 gives
            // 789012. With a precision of 0 there are no groups, top is -1 and the result is 0.
            for (int i = top - 1; i >= 0; --i)
            {
                if (!MultiplyByScalar(r, 10000))
                {
                    break;
                }
                AddRegisterAndScalar(r, remainders[i]);
            }
            r->m_status = 1;
        }
    }
    if (negative)
    {
        Negate(r);
    }
}

void AdjustRegisterOperandScale(NumRegister* a, NumRegister* b)
{
    // The difference of two 16-bit exponents needs 17 bits.
    const std::int32_t difference = static_cast<std::int32_t>(a->m_exponent) - b->m_exponent;
    if (difference == 0)
    {
        return;
    }
    // The operand with the higher exponent is the one that can take on the other's exponent
    // without loss, by gaining low zeros.
    NumRegister* hi = difference > 0 ? a : b;
    NumRegister* lo = difference > 0 ? b : a;
    const std::int32_t magnitude = difference > 0 ? difference : -difference;
    // Four digits never add more than one word, so this estimate shows beforehand whether the
    // exact way fits. 5 with exponent 0 beside 123 with exponent -2 becomes 500 with exponent -2.
    // If it might not fit, low digits of the other operand are given up.
    if (hi->m_length + (magnitude + 3) / 4 <= 15)
    {
        Expand(hi, static_cast<std::uint16_t>(magnitude));
    }
    else
    {
        AdjustRegisterOperands(magnitude, hi, lo);
    }
}

void AdjustRegisterOperands(std::int32_t difference, NumRegister* hi, NumRegister* lo)
{
    const bool hiZero = IsZero(hi);
    const bool loZero = IsZero(lo);
    // Zero has no digits to protect, so it simply takes the other operand's exponent.
    if (hiZero)
    {
        if (loZero)
        {
            SetZeroValue(hi, 0);
            SetZeroValue(lo, 0);
        }
        else
        {
            SetZeroValue(hi, lo->m_exponent);
        }
        return;
    }
    // More than 79 places apart, the lower operand cannot reach any digit the register can hold,
    // so it counts as zero.
    if (loZero || difference > 79)
    {
        SetZeroValue(lo, hi->m_exponent);
        return;
    }
    // The digits by which hi can grow while staying within 15 words, four for each free word. It
    // is -4 when hi has 16 words, and hi then gives up digits itself.
    const std::int32_t e = 4 * (15 - static_cast<std::int32_t>(hi->m_length));
    if (e >= 0)
    {
        Expand(hi, static_cast<std::uint16_t>(e));
    }
    else
    {
        Contract(hi, static_cast<std::uint16_t>(-e));
    }
    // What hi could not cover is cut from lo, so both end at hi's old exponent less e. With hi 6
    // words long and a difference of 50, hi gains 36 digits and lo loses 14.
    const std::int32_t cut = difference - e;
    if (cut >= 0)
    {
        Contract(lo, static_cast<std::uint16_t>(cut));
    }
    else
    {
        Expand(lo, static_cast<std::uint16_t>(-cut));
    }
}

void NumAddRegisters(NumRegister* a, const NumRegister* b)
{
    AddOrSubtract(a, b, false);
}

void NumSubtractRegisters(NumRegister* a, const NumRegister* b)
{
    AddOrSubtract(a, b, true);
}

int NumCompareRegisters(const NumRegister* a, const NumRegister* b)
{
    const Word signA = SignWord(a);
    const Word signB = SignWord(b);
    // Different signs settle the order without any scaling.
    if (signA != signB)
    {
        return signA == 0 ? 3 : 1;
    }
    NumRegister x = *a;
    NumRegister y = *b;
    if (x.m_exponent != y.m_exponent)
    {
        // Remembered because scaling can reduce a small operand to zero, and zero would then
        // compare wrongly with a negative number. The other operand's sign decides instead.
        const bool xWasZero = IsZero(&x);
        const bool yWasZero = IsZero(&y);
        AdjustRegisterOperandScale(&x, &y);
        // An operand whose digits lie too far below the other's counts as zero.
        if (!xWasZero && IsZero(&x) && !IsZero(&y))
        {
            return IsNegative(&y) ? 3 : 1;
        }
        if (!yWasZero && IsZero(&y) && !IsZero(&x))
        {
            return IsNegative(&x) ? 1 : 3;
        }
    }
    if (x.m_length == y.m_length)
    {
        // With equal signs and lengths, comparing words from the top as unsigned numbers is right
        // for negative values too: -5 has 0xFFFB and -3 has 0xFFFD, so -5 is less.
        for (int i = x.m_length - 2; i >= 0; --i)
        {
            if (x.m_words[i] != y.m_words[i])
            {
                return x.m_words[i] > y.m_words[i] ? 3 : 1;
            }
        }
        return 2;
    }
    // Relies on both registers being trimmed: the longer one then has the larger magnitude, which
    // makes it the lesser one when the sign is negative.
    const bool longerIsX = x.m_length > y.m_length;
    if (IsNegative(&x))
    {
        return longerIsX ? 1 : 3;
    }
    return longerIsX ? 3 : 1;
}

void NumMultiplyRegisters(NumRegister* a, const NumRegister* b, bool exact)
{
    NumRegister second = *b;
    if (a->m_length + second.m_length > MAX_WORDS)
    {
        const NumRegister whole = *a;
        bool dropped = false;
        // Drop low digits, five per surplus word, from the longer operands first.
        if (a->m_length > 8)
        {
            // Eight words each is the fair share. An operand may exceed it by what the other
            // leaves unused: 12 words beside 6 gives 4 - 2 = 2, so ten digits are cut from the
            // longer one.
            int k = a->m_length - 8;
            if (second.m_length < 8)
            {
                k -= 8 - second.m_length;
            }
            if (k > 0 && !Contract(a, static_cast<std::uint16_t>(5 * k), &dropped))
            {
                return;
            }
        }
        if (second.m_length > 8)
        {
            int k = second.m_length - 8;
            if (a->m_length < 8)
            {
                k -= 8 - a->m_length;
            }
            if (k > 0 && !Contract(&second, static_cast<std::uint16_t>(5 * k), &dropped))
            {
                SetErrorValue(a);
                return;
            }
        }
        // Zeros that were cut cost nothing, as Contract moved them into the exponent, so only
        // digits other than 0 bring the whole operands back.
        if (exact && dropped)
        {
            // The cut digits were not all zeros: the operands are multiplied whole, and the
            // product either fits the register or is the error value.
            *a = whole;
            second = *b;
        }
    }
    const bool negativeA = IsNegative(a);
    const bool negativeB = IsNegative(&second);
    if (negativeA && !Negate(a))
    {
        return;
    }
    // The failure is recorded in the local copy, so it has to be carried over to a, which is the
    // result. When negating a itself fails, a already holds the error value.
    if (negativeB && !Negate(&second))
    {
        SetErrorValue(a);
        return;
    }
    const std::int32_t exponent = static_cast<std::int32_t>(a->m_exponent) + second.m_exponent;
    if (!InExponentRange(exponent))
    {
        SetErrorValue(a);
        return;
    }
    // Read before a is overwritten, so an error in either operand survives in the product.
    const std::int16_t status = static_cast<std::int16_t>(a->m_status | second.m_status);
    // A multiplier of a single word can be applied in place, without the work area.
    if (second.m_length == 2)
    {
        a->m_status = status;
        a->m_exponent = static_cast<std::int16_t>(exponent);
        const Word m = second.m_words[0];
        if (m == 0)
        {
            SetZeroValue(a, 0);
        }
        else if (m != 1 && !MultiplyByScalar(a, m))
        {
            return;
        }
    }
    else
    {
        // Negation may have lengthened the operands by a word each, so the work area is
        // sized for the longest product and checked against the register afterwards.
        Word work[2 * MAX_WORDS] = {};
        const std::uint16_t wordsA = static_cast<std::uint16_t>(a->m_length - 1);
        const std::uint16_t wordsB = static_cast<std::uint16_t>(second.m_length - 1);
        const NumRegister* outer = wordsA <= wordsB ? a : &second;
        const NumRegister* inner = wordsA <= wordsB ? &second : a;
        const std::uint16_t outerWords = static_cast<std::uint16_t>(outer->m_length - 1);
        const std::uint16_t innerWords = static_cast<std::uint16_t>(inner->m_length - 1);
        for (std::uint16_t i = 0; i < outerWords; ++i)
        {
            std::uint32_t carry = 0;
            for (std::uint16_t j = 0; j < innerWords; ++j)
            {
                // Cannot overflow: 65535 * 65535 plus two further terms of 65535 is exactly 2^32 -
                // 1.
                const std::uint32_t t = static_cast<std::uint32_t>(outer->m_words[i]) * inner->m_words[j] +
                                        work[i + j] + carry;
                work[i + j] = static_cast<Word>(t);
                carry = t >> 16;
            }
            // A plain store is enough, since no earlier row has reached this word.
            work[i + innerWords] = static_cast<Word>(carry);
        }
        std::uint16_t length = static_cast<std::uint16_t>(wordsA + wordsB);
        // The product has at most wordsA + wordsB words. If its top word is zero, that word
        // already serves as the sign; otherwise one is added.
        if (work[length - 1] != 0)
        {
            work[length++] = 0;
        }
        while (length > 2 && work[length - 1] == 0 && work[length - 2] == 0)
        {
            --length;
        }
        if (length > MAX_WORDS)
        {
            SetErrorValue(a);
            return;
        }
        std::memcpy(a->m_words, work, sizeof(Word) * length);
        a->m_length = length;
        a->m_status = status;
        a->m_exponent = static_cast<std::int16_t>(exponent);
    }
    // Both operands were multiplied as magnitudes, so the product is negative exactly when their
    // signs differed.
    if (negativeA != negativeB)
    {
        Negate(a);
    }
}

int NumDivideRegisters(NumRegister* a, const NumRegister* b, std::int16_t requestedExponent)
{
    NumRegister divisor = *b;
    const bool divisorIsZero = IsZero(&divisor);
    const std::int32_t q = static_cast<std::int32_t>(a->m_exponent) - divisor.m_exponent;
    bool scaled = true;
    // Integer division yields exponent q, so the dividend first gains the digits needed to reach
    // the requested one. 1 / 3 with -4 requested becomes 10000 / 3 = 3333 with exponent -4.
    if (q > requestedExponent && a->m_length + (q - requestedExponent + 3) / 4 <= 15)
    {
        scaled = Expand(a, static_cast<std::uint16_t>(q - requestedExponent));
    }
    else
    {
        // If that does not fit or is not needed, the dividend takes as many digits as the register
        // can hold, and a long divisor gives up low digits so that the quotient keeps enough of
        // its own.
        scaled = Expand(a, static_cast<std::uint16_t>(4 * (MAX_WORDS - a->m_length)));
        if (scaled && divisor.m_length > 8)
        {
            scaled = Contract(&divisor, static_cast<std::uint16_t>(4 * (divisor.m_length - 8)));
        }
    }
    if (!scaled)
    {
        SetErrorValue(a);
        // 0 is returned only for a zero divisor. Other failures return 1 and show in the status of
        // a.
        return divisorIsZero ? 0 : 1;
    }
    const bool negativeA = IsNegative(a);
    const bool negativeB = IsNegative(&divisor);
    if ((negativeA && !Negate(a)) || (negativeB && !Negate(&divisor)))
    {
        SetErrorValue(a);
        return 1;
    }
    // Computed again, because the scaling above may have changed both exponents.
    const std::int32_t exponent = static_cast<std::int32_t>(a->m_exponent) - divisor.m_exponent;
    if (!InExponentRange(exponent))
    {
        SetErrorValue(a);
        return 1;
    }
    if (divisor.m_length == 2)
    {
        a->m_status = static_cast<std::int16_t>(a->m_status | divisor.m_status);
        a->m_exponent = static_cast<std::int16_t>(exponent);
        const Word m = divisor.m_words[0];
        if (m == 0)
        {
            SetErrorValue(a);
            return 0;
        }
        if (m != 1)
        {
            DivideRegisterByScalar(a, m, nullptr);
        }
    }
    else
    {
        NumRegister quotient;
        quotient.m_status = 0;
        SetZeroValue(&quotient, static_cast<std::int16_t>(exponent));
        const std::uint32_t bitsA = BitLength(a);
        const std::uint32_t bitsD = BitLength(&divisor);
        // Binary long division: the divisor is lined up with the dividend's top bit, and each
        // position where it fits sets a quotient bit. For 13 / 3 the shift is 2; 12 fits and
        // leaves 1, then 6 and 3 do not, so the quotient is 4. A divisor with more bits than the
        // dividend gives zero.
        if (bitsD <= bitsA)
        {
            const std::uint32_t shift = bitsA - bitsD;
            ShiftLeft(&divisor, shift);
            // Equal exponents make the comparison and subtraction below treat both as plain
            // integers, with no rescaling.
            divisor.m_exponent = a->m_exponent;
            for (std::int32_t i = static_cast<std::int32_t>(shift); i >= 0; --i)
            {
                if (NumCompareRegisters(a, &divisor) != 1)
                {
                    SetQuotientBit(&quotient, static_cast<std::uint32_t>(i));
                    NumSubtractRegisters(a, &divisor);
                }
                ShiftRight(&divisor, 1);
            }
        }
        const std::int16_t status =
            static_cast<std::int16_t>(quotient.m_status | a->m_status | divisor.m_status);
        // The words of a held the running remainder, which is discarded, so the quotient is
        // truncated toward zero.
        std::memcpy(a->m_words, quotient.m_words, sizeof(Word) * quotient.m_length);
        a->m_length = quotient.m_length;
        a->m_exponent = quotient.m_exponent;
        a->m_status = status;
    }
    if (negativeA != negativeB)
    {
        Negate(a);
    }
    return 1;
}

bool NumConvertIEEEDBLToRegister(NumRegister* r, const void* doubleBytes)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, doubleBytes, sizeof(bits));
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    // An exponent field of all ones is infinity or NaN, which a register cannot express.
    if (biased == 2047)
    {
        SetErrorValue(r);
        return false;
    }
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    // Negative zero also ends here and becomes an ordinary zero.
    if (biased == 0 && fraction == 0)
    {
        r->m_status = 0;
        SetZeroValue(r, 0);
        return true;
    }
    // 1075 is the bias 1023 plus the 52 fraction bits, because the fraction is loaded as an
    // integer: 1.0 becomes 2^52 with power -52. Subnormals share the exponent of the smallest
    // normal numbers, 1 - 1075.
    const std::int16_t power = static_cast<std::int16_t>(biased == 0 ? -1074 : biased - 1075);
    LoadIEEE(r, fraction, biased == 0, 5, power, 3, 0x0010);
    if (r->m_status != 0)
    {
        return false;
    }
    if ((bits >> 63) != 0 && !IsZero(r))
    {
        Negate(r);
    }
    return true;
}

bool NumConvertIEEESGLToRegister(NumRegister* r, const void* floatBytes)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, floatBytes, sizeof(bits));
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    if (biased == 255)
    {
        SetErrorValue(r);
        return false;
    }
    const std::uint32_t fraction = bits & 0x7FFFFFu;
    if (biased == 0 && fraction == 0)
    {
        r->m_status = 0;
        SetZeroValue(r, 0);
        return true;
    }
    // The same scheme for a float, with 150 as the bias 127 plus 23 fraction bits.
    const std::int16_t power = static_cast<std::int16_t>(biased == 0 ? -149 : biased - 150);
    LoadIEEE(r, fraction, biased == 0, 3, power, 1, 0x0080);
    if (r->m_status != 0)
    {
        return false;
    }
    if ((bits >> 31) != 0 && !IsZero(r))
    {
        Negate(r);
    }
    return true;
}

void ConvertIEEERescaleRegister(NumRegister* r, std::int16_t powerOfTwo)
{
    static constexpr std::uint16_t Log10PowersOf2[16] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4};
    static constexpr Word PowersOfTwo[16] = {
        1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768};
    std::int32_t s = powerOfTwo;
    if (s == 0 || IsZero(r))
    {
        return;
    }
    if (s < 0)
    {
        // Dropping a low zero word divides by 2^16 exactly. This may overshoot: with s = -3 it
        // leaves 13, and the code for positive powers then multiplies by the excess.
        while (r->m_words[0] == 0 && s < 0 && r->m_length > 2)
        {
            std::memmove(r->m_words, r->m_words + 1, sizeof(Word) * (r->m_length - 1u));
            --r->m_length;
            s += 16;
        }
    }
    if (s < 0)
    {
        std::int32_t remaining = -s;
        while (remaining > 0)
        {
            // Divides by a power of two by multiplying by powers of ten and shifting right, so the
            // lost bits turn into decimal places. For 1.0 the word loop leaves 16 with s = -4;
            // four digits make 160000 with exponent -4, and shifting 4 bits gives 10000, exactly
            // 1.0.
            const std::int32_t bits = static_cast<std::int32_t>(BitLength(r));
            if (bits <= 238)
            {
                const std::int32_t room = 239 - bits;
                // The digits that fit in the free bits: four for each 16 bits, and for the rest
                // the table's whole power of ten, such as 3 for 10 bits since 1000 is below 1024.
                std::int32_t n = 4 * (room / 16) + Log10PowersOf2[room % 16];
                const std::int32_t floorRoom = static_cast<std::int32_t>(r->m_exponent) + 8192;
                if (floorRoom < n)
                {
                    n = floorRoom;
                }
                if (remaining < n)
                {
                    n = remaining;
                }
                // Fails when the exponent would fall below its range. The value is then too small
                // to express and becomes zero without an error.
                if (!Expand(r, static_cast<std::uint16_t>(n)))
                {
                    r->m_status = 0;
                    SetZeroValue(r, 0);
                    return;
                }
            }
            const std::int32_t bits2 = static_cast<std::int32_t>(BitLength(r));
            std::int32_t k = remaining < bits2 ? remaining : bits2;
            // Keeps at least 120 bits after the shift, which leaves precision for the rounds that
            // follow.
            if (bits2 > 120 && k > bits2 - 120)
            {
                k = bits2 - 120;
            }
            if (bits2 <= 235 && 236 - bits2 < remaining && k > remaining - (236 - bits2))
            {
                k = remaining - (236 - bits2);
            }
            // Shifting out each bit would leave nothing, so the result is zero, again with a clean
            // status.
            if (k == bits2)
            {
                r->m_status = 0;
                SetZeroValue(r, 0);
                return;
            }
            ShiftRight(r, static_cast<std::uint32_t>(k));
            remaining -= k;
        }
        return;
    }
    // A whole word of zeros put in at the low end multiplies by 2^16, and this goes on while the
    // register has free words.
    std::int32_t words = s / 16;
    if (words > MAX_WORDS - r->m_length)
    {
        words = MAX_WORDS - r->m_length;
    }
    if (words > 0)
    {
        std::memmove(r->m_words + words, r->m_words, sizeof(Word) * r->m_length);
        std::memset(r->m_words, 0, sizeof(Word) * static_cast<std::size_t>(words));
        r->m_length = static_cast<std::uint16_t>(r->m_length + words);
        s -= 16 * words;
    }
    // The rest is multiplied in as registers, whose product can give up low digits and raise the
    // exponent when it grows too long. With s = 100 the multiplier has six zero words and then
    // 2^4.
    while (s > 0 && r->m_status == 0)
    {
        NumRegister multiplier;
        multiplier.m_status = 0;
        multiplier.m_exponent = 0;
        std::int32_t zeroWords = s / 16;
        // 14 zero words, one for the set bit and the sign word fill a register exactly; what is
        // left of s waits for the next round.
        if (zeroWords > 14)
        {
            zeroWords = 14;
        }
        s -= 16 * zeroWords;
        std::uint16_t length = 0;
        for (; length < zeroWords; ++length)
        {
            multiplier.m_words[length] = 0;
        }
        if (s < 15)
        {
            multiplier.m_words[length++] = PowersOfTwo[s];
            s = 0;
        }
        else
        {
            multiplier.m_words[length++] = 0x8000;
            s -= 15;
        }
        multiplier.m_words[length++] = 0;
        multiplier.m_length = length;
        NumMultiplyRegisters(r, &multiplier);
    }
    if (r->m_status != 0)
    {
        // The status stays set, and that is how the callers learn of the failure.
        SetZeroValue(r, 0);
    }
}

void NumConvertRegisterToIEEEDBL(const NumRegister* r, double* out)
{
    NumRegister magnitude = *r;
    const bool negative = IsNegative(&magnitude);
    if (negative)
    {
        Negate(&magnitude);
    }
    // Zero must leave here, because the search for the highest set bit further down would not end
    // without one.
    if (magnitude.m_length == 2 && magnitude.m_words[0] == 0)
    {
        *out = 0.0;
        return;
    }
    // The magnitude as little-endian bytes.
    unsigned char bytes[2 * MAX_WORDS] = {};
    const int byteCount = 2 * (magnitude.m_length - 1);
    for (int i = 0; i < magnitude.m_length - 1; ++i)
    {
        bytes[2 * i] = static_cast<unsigned char>(magnitude.m_words[i]);
        bytes[2 * i + 1] = static_cast<unsigned char>(magnitude.m_words[i] >> 8);
    }
    int top = byteCount - 1;
    while (top > 0 && bytes[top] == 0)
    {
        --top;
    }
    // The 64 bits from the highest non-zero byte down, the lowest made sticky.
    const int low = top >= 7 ? top - 7 : 0;
    std::uint64_t bits = 0;
    for (int i = top; i >= low; --i)
    {
        bits = (bits << 8) | bytes[i];
    }
    bool sticky = false;
    for (int i = 0; i < low; ++i)
    {
        sticky = sticky || bytes[i] != 0;
    }
    // Bytes below the 64-bit window only matter for telling an exact half from more than a half,
    // so a single low bit stands for all of them.
    if (sticky)
    {
        bits |= 1;
    }
    int leading = 0;
    while ((bits & (std::uint64_t(1) << 63)) == 0)
    {
        bits <<= 1;
        ++leading;
    }
    // The top 53 bits are the significand and the exponent makes up for the shifts. For 5, leading
    // is 61, the significand is 5 * 2^50 and the exponent -50.
    std::uint64_t mantissa = bits >> 11;
    int binaryExponent = 8 * low - leading + 11;
    const bool guard = ((bits >> 10) & 1) != 0;
    const bool below = (bits & 0x3FF) != 0;
    // Rounds to nearest, with an exact half going to the even significand. Rounding up from all
    // ones gives 2^53, one bit too many, which is halved again below.
    if (guard && (below || (mantissa & 1) != 0))
    {
        ++mantissa;
        if ((mantissa >> 53) != 0)
        {
            mantissa >>= 1;
            ++binaryExponent;
        }
    }
    long double value = std::ldexp(static_cast<double>(mantissa), binaryExponent);
    if (r->m_exponent != 0)
    {
        static constexpr long double PlusPowersOfTen[18] = {
            1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L,
            1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};
        std::int32_t e = r->m_exponent > 0 ? r->m_exponent : -static_cast<std::int32_t>(r->m_exponent);
        long double power = 0;
        if (e <= 18)
        {
            power = PlusPowersOfTen[e - 1];
        }
        else
        {
            power = 1e18L;
            e -= 18;
            // Leaves e between 1 and 18, as the table needs: an exponent of 40 goes through 10^18
            // and 10^36 and ends with 10^4.
            while (e > 18)
            {
                power *= 1e18L;
                e -= 18;
            }
            power *= PlusPowersOfTen[e - 1];
        }
        // Powers of ten up to 10^18 are exact in binary but their reciprocals are not, so a
        // negative exponent divides instead of multiplying by a fraction.
        value = r->m_exponent > 0 ? value * power : value / power;
    }
    const double result = NarrowToDouble(value);
    *out = negative ? -result : result;
}

void NumConvertRegisterToIEEESGL(const NumRegister* r, float* out)
{
    double value = 0;
    NumConvertRegisterToIEEEDBL(r, &value);
    // Doubles from FLT_MAX plus half an ulp upward round to infinity.
    const double limit = 0x1.ffffffp127;
    // Tested before the cast, because converting a double that is out of a float's range is
    // undefined in C++.
    if (std::fabs(value) >= limit)
    {
        *out = value < 0 ? -HUGE_VALF : HUGE_VALF;
        return;
    }
    *out = static_cast<float>(value);
}
}
}
