// The texts the shipped message files give the errors of the typed-data model must take
// exactly the parameters their raisers pass: a missing placeholder drops a value from
// the diagnostic, a surplus one shows up as a literal "%1%".

#include "DSI/DSIMessageSource.h"
#include "DSI/MessageTestEnvironment.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWErrorUtilities.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <vector>

using namespace Orvex::DSI;
using namespace Orvex::Support;
using Orvex::DSI::Test::MessageTestEnvironment;

namespace
{
    // Pairs a message key with a call that must throw the error carrying that key.
    struct RaiserCase
    {
        const char* key;
        std::function<void()> raise;
    };

    // The first six cases fail through ordinary use of a value: 1000 does not fit an 8-bit
    // integer, for example, and 1 cannot be divided by 0. The last four call the throwing helpers
    // directly. The lambdas run only when the test calls them, not when the table is built.
    const std::vector<RaiserCase>& RaiserCases()
    {
        static const std::vector<RaiserCase> cases = {
            { "InvalidDateFormat", [] { TDWDate("2020-1-01", true); } },
            { "InvalidTimeFormat", [] { TDWTime("1:02:03", true); } },
            { "InvalidTimestampFormat", [] { TDWTimestamp("not a timestamp", true); } },
            { "TDWNumericOutOfRangeError", [] { TDWExactNumericType(1000).GetInt8(); } },
            { "TDWNumericValueError", [] { TDWExactNumericType(std::numeric_limits<double>::infinity()); } },
            { "TDWNumericArithmeticError", [] { TDWExactNumericType(1) / TDWExactNumericType(0); } },
            { "PrecLessThanZero", [] { TDWErrorUtilities::ThrowPrecLessThanZero(); } },
            { "ScaleLessThanZero", [] { TDWErrorUtilities::ThrowScaleLessThanZero(); } },
            { "SQLTypeNotSupported", [] { TDWErrorUtilities::ThrowSqlTypeNotSupported(orvex_wstring("UNKNOWN"), 999); } },
            { "MaxPrecisionExceeded", [] { TDWErrorUtilities::ThrowMaxPrecisionExceeded(10); } },
        };
        return cases;
    }
}

TEST(RaisedMessageTextsTest, EveryParameterAppearsAndNoPlaceholderIsLeft)
{
    MessageTestEnvironment environment(ORVEX_MESSAGES_DIR);
    DSIMessageSource source(true);
    // Matches digits between two percent signs, such as "%2%", but not a plain "100%".
    static const std::regex placeholder("%[0-9]+%");
    for (const RaiserCase& c : RaiserCases())
    {
        try
        {
            c.raise();
            // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << c.key << " was not raised";
        }
        catch (ErrorException& e)
        {
            // A wrong key ends the whole test here, because the text checks below would examine a
            // different message.
            ASSERT_EQ(c.key, e.GetMessageKeyOrText().GetAsUTF8());
            const std::string text = e.GetMessageText(&source, "en-US").GetAsUTF8();
            // A fallback text could contain no placeholder and so pass the next check, which is
            // why it is ruled out first.
            EXPECT_EQ(std::string::npos, text.find("Error message not found")) << text;
            EXPECT_FALSE(std::regex_search(text, placeholder)) << c.key << ": " << text;
            for (const orvex_wstring& param : e.GetMessageParams())
            {
                // This is a substring search: it shows that the value appears somewhere, not that
                // it stands in the right place.
                EXPECT_NE(std::string::npos, text.find(param.GetAsUTF8()))
                    << c.key << " drops the parameter '" << param.GetAsUTF8() << "': " << text;
            }
        }
    }
}
