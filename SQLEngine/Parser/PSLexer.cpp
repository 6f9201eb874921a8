/*
 * Runs the generated flex scanner over one text and owns its scanner and buffer handles.
 * SetStringToParse frees any earlier pair before it creates a new one; until it is called,
 * GetTokens and GetLastTokenFlexed give an empty string. The buffer has to be freed before the
 * scanner, because yy_delete_buffer needs the scanner's handle.
 */
#include "SQLEngine/Parser/PSLexer.h"

#include "SQLEngine/Parser/PSLexerScanner.h"
#include "SQLEngine/Parser/PSParserLogicException.h"

#include <cstring>

namespace Orvex {
namespace SQLEngine {

PSLexer::PSLexer() : m_buffer(nullptr), m_scanner(nullptr)
{
}

PSLexer::~PSLexer()
{
    // The buffer is deleted through its scanner.
    FreeBuffer();
    FreeScanner();
}

void PSLexer::SetStringToParse(const std::string& input)
{
    // A second text replaces the first instead of leaking its scanner.
    FreeBuffer();
    FreeScanner();
    m_input = input;
    void* scanner = nullptr;
    if (0 != yylex_init(&scanner))
    {
        throw PSParserLogicException("LexerScannerInitFail");
    }
    // Set only after yylex_init has succeeded, so after a failure m_scanner stays null and the
    // destructor frees nothing.
    m_scanner = scanner;
    // The scanner copies the bytes, NULs included.
    m_buffer = yy_scan_bytes(m_input.data(), static_cast<int>(m_input.size()), m_scanner);
}

std::string PSLexer::GetTokens() const
{
    if (nullptr == m_buffer)
    {
        return std::string();
    }
    return std::string(PSScannerBufferBytes(static_cast<yy_buffer_state*>(m_buffer)));
}

std::string PSLexer::GetLastTokenFlexed() const
{
    const char* text = nullptr == m_scanner ? nullptr : yyget_extra(m_scanner);
    return nullptr == text ? std::string() : std::string(text);
}

void PSLexer::FreeBuffer()
{
    if (nullptr != m_buffer && nullptr != m_scanner)
    {
        yy_delete_buffer(static_cast<yy_buffer_state*>(m_buffer), m_scanner);
        m_buffer = nullptr;
    }
}

void PSLexer::FreeScanner()
{
    if (nullptr != m_scanner)
    {
        yylex_destroy(m_scanner);
        m_scanner = nullptr;
    }
}

} // namespace SQLEngine
} // namespace Orvex
