/*
 * Checks how DSIMessageSource builds the final text of an error message. Literal texts go first
 * straight into the substitution step and into the search that finds the next placeholder, using a
 * source constructed with false. The last test then runs the whole path through LoadMessage:
 * fixture files supply the text, parameters are filled in, and the vendor and component prefix and
 * the native error code are added. That test sets up its message environment before it creates the
 * source.
 */
#include "DSI/DSIMessageSource.h"
#include "DSI/MessageTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::DSI;
using namespace Orvex::Support;
using Orvex::DSI::Test::FixtureDirectory;
using Orvex::DSI::Test::MessageTestEnvironment;

namespace
{
    std::vector<orvex_wstring> Params(const std::vector<std::string>& in_values)
    {
        std::vector<orvex_wstring> params;
        for (const std::string& value : in_values)
        {
            params.push_back(orvex_wstring(value));
        }
        return params;
    }
}

TEST(DSIMessageSourceTest, PlaceholderSubstitution)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> params;
        const char* result;
    };
    // Placeholder numbers start at 1, and a number outside the parameter list leaves the
    // placeholder as it is. A percent sign that fails to close a placeholder may still open the
    // next one: in "%x%1%" the second sign ends the invalid "%x%" but starts "%1%", giving "%xA".
    // Inserted text is not scanned again, so the parameter "50% of %2%" arrives unchanged.
    const std::vector<Case> cases = {
        { "%2% and %1%", { "A", "B" }, "B and A" },
        { "100% of %1%", { "A", "B" }, "100% of A" },
        { "%3%", { "A", "B" }, "%3%" },
        { "%1% %% %2%", { "A", "B" }, "A %% B" },
        { "trailing %1%%", { "A" }, "trailing A%" },
        { "%1% twice %1%", { "A" }, "A twice A" },
        { "%0% stays", { "A" }, "%0% stays" },
        { "%-1% stays", { "A" }, "%-1% stays" },
        { "%x%1%", { "A" }, "%xA" },
        { "no placeholders", { "A" }, "no placeholders" },
        { "%1% missing %2%", {}, "%1% missing %2%" },
        { "value %1%", { "50% of %2%" }, "value 50% of %2%" },
        { "", { "A" }, "" },
        { "%", {}, "%" },
    };
    DSIMessageSource source(false);
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.result, source.GetParameterizedMessage(orvex_wstring(c.text), Params(c.params)).GetAsUTF8())
            << "'" << c.text << "'";
    }
}

TEST(DSIMessageSourceTest, ParameterIndex)
{
    DSIMessageSource source(false);
    std::int64_t first = 0;
    std::int64_t second = 0;
    // The signs sit at offsets 3 and 5, and the result is the zero-based index, 2 - 1 = 1.
    EXPECT_EQ(1, source.GetParameterIndex(orvex_wstring("ab %2% c"), 0, first, second));
    EXPECT_EQ(3, first);
    EXPECT_EQ(5, second);
    // Starting at 4 skips the opening sign, so the one at 5 is taken as an opener without a
    // partner.
    EXPECT_EQ(-1, source.GetParameterIndex(orvex_wstring("ab %2% c"), 4, first, second));
    EXPECT_EQ(5, first);
    EXPECT_EQ(-1, second);
    EXPECT_EQ(-1, source.GetParameterIndex(orvex_wstring("none"), 0, first, second));
    EXPECT_EQ(-1, first);
    // The index is the number minus one even when that is out of range: 0 gives -1, the same as no
    // placeholder, and -5 gives -6. A negative result of any size therefore means there is nothing
    // to substitute.
    EXPECT_EQ(-1, source.GetParameterIndex(orvex_wstring("%0%"), 0, first, second));
    EXPECT_EQ(-6, source.GetParameterIndex(orvex_wstring("%-5%"), 0, first, second));
}

TEST(DSIMessageSourceTest, LoadingThroughTheMessageFiles)
{
    MessageTestEnvironment environment(FixtureDirectory());
    DSIMessageSource source(true);
    orvex_wstring text;
    std::int32_t nativeErrorCode = 0;

    source.LoadMessage("en-US", orvex_wstring("Params"), 2, Params({ "one", "two" }), text, nativeErrorCode);
    EXPECT_EQ("[Orvex][DSI] (8) two and one", text.GetAsUTF8());
    EXPECT_EQ(8, nativeErrorCode);

    source.LoadMessage("en-US", orvex_wstring("Params"), 2, text, nativeErrorCode);
    EXPECT_EQ("[Orvex][DSI] (8) %2% and %1%", text.GetAsUTF8()) << "without parameters nothing is substituted";

    source.LoadMessage("en-US", orvex_wstring("Params"), 2, Params({ "x" }), text);
    EXPECT_EQ("[Orvex][DSI] (8) %2% and x", text.GetAsUTF8());

    // The key stands in the fallback text exactly as passed: its "%1%" is not replaced although a
    // parameter is given.
    source.LoadMessage("en-US", orvex_wstring("Missing%1%"), 2, Params({ "x" }), text, nativeErrorCode);
    EXPECT_EQ("[DSI]: Error message not found: Missing%1%", text.GetAsUTF8());
    EXPECT_EQ(-1, nativeErrorCode);

    // The vendor name replaces the first part of the prefix for both lookups that follow,
    // whichever package the message comes from.
    source.SetVendorName(orvex_wstring("Acme"));
    source.RegisterMessages("CustomMessages", 101);
    source.LoadMessage("en-US", orvex_wstring("CustomKey"), 101, Params({ "x" }), text, nativeErrorCode);
    EXPECT_EQ("[Acme][Custom] (101) Custom text for x.", text.GetAsUTF8());
    source.LoadMessage("en-US", orvex_wstring("Shared"), 1, text);
    EXPECT_EQ("[Acme][ODBC] (1) From package 1.", text.GetAsUTF8());
}
