// Feeds arbitrary bytes to the SQL scanner and to the whole parse: the only
// failures allowed are the engine's own errors.

#include "PSGrammar.h"
#include "SQLEngine/Parser/PSLexer.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/SESqlEngineException.h"
#include "SQLEngine/Parser/ParserTestConnection.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using namespace Orvex::SQLEngine;

namespace {

Test::ParserTestContext& Context()
{
    // Built on the first call and never deleted, so one context serves all inputs and no
    // destructor runs at exit.
    static Test::ParserTestContext* context = new Test::ParserTestContext();
    return *context;
}

void ScanAll(PSLimitChecker& checker, const std::string& bytes)
{
    PSParseTreeBuilder builder(&checker, Orvex::Support::orvex_wstring("x"));
    // The lexer is pointed at the raw bytes in place of the builder's text "x", so the scanner
    // sees them without the UTF-8 conversion made in ParseAll.
    builder.GetLexer()->SetStringToParse(bytes);
    YYSTYPE value{};
    YYLTYPE location{1, 1, 1, 1};
    // Token 0 is the end of the input; an engine error leaves the loop as an exception.
    while (0 != yylex(&value, &location, builder.GetLexer()->GetScanner(), &builder, &checker))
    {
    }
}

void ParseAll(PSLimitChecker& checker, const std::string& bytes)
{
    const Orvex::Support::orvex_wstring sql(reinterpret_cast<const unsigned char*>(bytes.data()),
        static_cast<int>(bytes.size()),
        Orvex::Support::ENC_UTF_8);
    PSParseTreeBuilder builder(&checker, sql);
    std::unique_ptr<PSRootParseNode> root(builder.BuildParseTree());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (0 == size)
    {
        return 0;
    }
    // The first byte chooses the checker's two flags.
    const bool vendorStrings = 0 == (data[0] & 1);
    // A first byte of 2 turns both flags on, and 1 turns both off.
    const bool ignoreLimits = 0 != (data[0] & 2);
    // size is at least 1 here, so a one-byte input gives an empty text.
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    PSLimitChecker checker(&Context().m_connection, vendorStrings, ignoreLimits);
    try
    {
        ScanAll(checker, bytes);
    }
    catch (const SESqlEngineException&)
    {
    }
    // A separate try block, so the parse runs even when the scan threw. Exceptions of other types
    // leave the function and stop the fuzzer.
    try
    {
        ParseAll(checker, bytes);
    }
    catch (const SESqlEngineException&)
    {
    }
    return 0;
}
