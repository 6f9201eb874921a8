/*
 * Turns matched token text into the form the parse tree keeps, and answers the scanner's questions
 * about keywords and number ranges. Copies go into buffers the builder allocates, enclosing
 * delimiters are kept or dropped by token kind, and collapsing never lengthens the text, so it
 * works inside the copy.
 */
#include "SQLEngine/Parser/PSScannerText.h"

#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/SESqlEngineException.h"
#include "SQLEngine/SESqlErrorException.h"

#include <cstring>

namespace Orvex {
namespace SQLEngine {

namespace {

// Removes one of each adjacent pair of delimiter bytes: the scanner admits the
// delimiters inside the text only in such pairs.
void CollapsePairs(char* text, char first, char second)
{
    char* read = text;
    char* write = text;
    while ('\0' != *read)
    {
        const char byte = *read++;
        *write++ = byte;
        // With the double quote as delimiter, a""""b becomes a""b: the scan resumes behind each
        // pair taken, so four quotes give two. Both bytes must be the same, so [] stays as it is.
        if ((byte == first || byte == second) && *read == byte)
        {
            ++read;
        }
    }
    *write = '\0';
}

char ToAsciiUpper(char byte)
{
    return ('a' <= byte && byte <= 'z') ? static_cast<char>(byte - 'a' + 'A') : byte;
}

} // namespace

Support::orvex_wstring PSScannerText::Decode(const char* text, std::size_t length)
{
    return Support::orvex_wstring(
        reinterpret_cast<const unsigned char*>(text), static_cast<int>(length), Support::ENC_UTF_8);
}

char* PSScannerText::Copy(PSParseTreeBuilder& builder, const char* text, std::size_t length)
{
    char* copy = builder.AllocateUTF8Buffer(static_cast<unsigned>(length + 1));
    if (nullptr == copy)
    {
        ThrowMemoryError();
    }
    std::memcpy(copy, text, length);
    return copy;
}

char* PSScannerText::CharLiteral(PSParseTreeBuilder& builder, const char* text, std::size_t length)
{
    char* copy = Copy(builder, text, length);
    // Only the inner text: the enclosing quotes of '' are no pair.
    copy[length - 1] = '\0';
    // 'it''s' has 7 bytes. Its closing quote has become the terminator, the scan from the second
    // byte leaves it's, and the quote is put back behind that, giving 'it's'.
    CollapsePairs(copy + 1, '\'', '\'');
    const std::size_t innerEnd = std::strlen(copy);
    copy[innerEnd] = '\'';
    copy[innerEnd + 1] = '\0';
    return copy;
}

char* PSScannerText::QuotedIdentifier(
    PSParseTreeBuilder& builder, const char* text, std::size_t length, Collapse collapse)
{
    // The token must hold both delimiters: a length below 2 would wrap the unsigned subtraction.
    char* copy = Copy(builder, text + 1, length - 2);
    collapse(copy);
    return copy;
}

void PSScannerText::TwoDQToOne(char* text)
{
    CollapsePairs(text, '"', '"');
}

void PSScannerText::TwoSBToOne(char* text)
{
    CollapsePairs(text, '[', ']');
}

void PSScannerText::TwoBackticksToOne(char* text)
{
    CollapsePairs(text, '`', '`');
}

const PSKeyword* PSScannerText::FindKeyword(const char* text)
{
    // The table ends at an entry with empty text.
    for (const PSKeyword* keyword = KWTab; '\0' != keyword->m_text[0]; ++keyword)
    {
        if (EqualsIgnoringAsciiCase(keyword->m_text, text))
        {
            return keyword;
        }
    }
    return nullptr;
}

bool PSScannerText::IsIdentifierKeyword(int token)
{
    switch (token)
    {
    case T_AVG:
    case T_COUNT:
    case T_DATE:
    case T_DAY:
    case T_HOUR:
    case T_MAX:
    case T_MIN:
    case T_MINUTE:
    case T_MONTH:
    case T_SECOND:
    case T_SUM:
    case T_TIME:
    case T_TIMESTAMP:
    case T_YEAR:
        return true;
    default:
        return false;
    }
}

bool PSScannerText::FitsUnsignedInteger(const char* digits, std::size_t length)
{
    static const char LIMIT[] = "9223372036854775808";
    constexpr std::size_t LIMIT_LENGTH = sizeof(LIMIT) - 1;
    // Digit runs of equal length order as their numbers do, so memcmp decides at 19 digits:
    // 9223372036854775807 passes and 9223372036854775808 does not. A run of 20 digits fails even
    // if it starts with zeros.
    return length < LIMIT_LENGTH || (length == LIMIT_LENGTH && std::memcmp(digits, LIMIT, LIMIT_LENGTH) < 0);
}

void PSScannerText::ThrowMemoryError()
{
    throw SESqlEngineException(Support::DIAG_HY001, Support::ErrorException::AsciiKey("MemAllocErr"));
}

bool PSScannerText::EqualsIgnoringAsciiCase(const char* left, const char* right)
{
    for (; '\0' != *left && '\0' != *right; ++left, ++right)
    {
        if (ToAsciiUpper(*left) != ToAsciiUpper(*right))
        {
            return false;
        }
    }
    // True just when both strings ended together, so a mere prefix does not match.
    return *left == *right;
}

void PSScannerText::ThrowInvalidDataType(const char* text)
{
    throw SESqlErrorException(SESqlError(InvalidSqlDataTypeSpecified), {Decode(text, std::strlen(text))});
}

} // namespace SQLEngine
} // namespace Orvex
