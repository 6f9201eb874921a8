#pragma once

#include "SQLEngine/Parser/KWTab.h"
#include "Support/orvex_wstring.h"

#include <cstddef>

namespace Orvex {
namespace SQLEngine {

class PSParseTreeBuilder;

// What the scanner's rules do with a matched text: checks, copies into the
// builder's buffers, unquoting and the keyword and type-name lookups.
class PSScannerText
{
public:
    using Collapse = void (*)(char* text);

    // The token bytes as a string, for the limit checks.
    static Support::orvex_wstring Decode(const char* text, std::size_t length);

    // A copy that lives until the parse ends.
    static char* Copy(PSParseTreeBuilder& builder, const char* text, std::size_t length);

    // The literal with its enclosing quotes, inner pairs of quotes made one.
    static char* CharLiteral(PSParseTreeBuilder& builder, const char* text, std::size_t length);

    // The text between the delimiters, with the doubled delimiters collapsed.
    static char* QuotedIdentifier(PSParseTreeBuilder& builder, const char* text, std::size_t length, Collapse collapse);

    // Collapse doubled delimiters in place.
    static void TwoDQToOne(char* text);
    static void TwoSBToOne(char* text);
    static void TwoBackticksToOne(char* text);

    // The first keyword equal to the text under ASCII case folding, or null.
    static const PSKeyword* FindKeyword(const char* text);

    // Keywords that the grammar also takes as identifiers carry their text.
    static bool IsIdentifierKeyword(int token);

    // The table's spelling of a type name (any case); any other word raises
    // InvalidSqlDataTypeSpecified.
    template <std::size_t N>
    static const char* FindDataType(const char* const (&names)[N], const char* text)
    {
        for (const char* name : names)
        {
            if (EqualsIgnoringAsciiCase(name, text))
            {
                return name;
            }
        }
        ThrowInvalidDataType(text);
    }

    // Whether a run of digits is below 2^63 and so an unsigned integer literal.
    static bool FitsUnsignedInteger(const char* digits, std::size_t length);

    [[noreturn]] static void ThrowMemoryError();

private:
    static bool EqualsIgnoringAsciiCase(const char* left, const char* right);
    [[noreturn]] static void ThrowInvalidDataType(const char* text);
};

} // namespace SQLEngine
} // namespace Orvex
