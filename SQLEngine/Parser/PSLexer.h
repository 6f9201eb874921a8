#pragma once

#include <string>

namespace Orvex {
namespace SQLEngine {

// Owns the scanner of one statement: its text, the scanner object and the
// scanner's input buffer.
class PSLexer
{
public:
    PSLexer();
    ~PSLexer();
    PSLexer(const PSLexer&) = delete;
    PSLexer& operator=(const PSLexer&) = delete;

    // Called once, with the statement's UTF-8 text.
    void SetStringToParse(const std::string& input);

    void* GetScanner() const { return m_scanner; }
    std::string GetInput() const { return m_input; }
    // The buffer up to its first NUL: once scanning has begun, the statement
    // up to the end of the last token.
    std::string GetTokens() const;
    std::string GetLastTokenFlexed() const;

    void FreeBuffer();
    void FreeScanner();

private:
    void* m_buffer;
    void* m_scanner;
    std::string m_input;
};

} // namespace SQLEngine
} // namespace Orvex
