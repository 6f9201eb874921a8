#pragma once

#include "Support/orvex_wstring.h"

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class ETLiteral;

// Turns the text of a statement's literal into the literal node of its type.
class ETLiteralFactory
{
public:
    // A new node the caller owns; null, without an error, for a type no literal node serves (BIT,
    // the binary types, unknown codes). A text that does not read raises the parser's error.
    static ETLiteral* MakeNewLiteral(const Support::orvex_wstring& text, Support::SqlTypeMetadata* metadata);
};

} // namespace SQLEngine
} // namespace Orvex
