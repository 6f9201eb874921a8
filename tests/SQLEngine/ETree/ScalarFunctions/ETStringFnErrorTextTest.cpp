#include "ScalarFnTestSupport.h"

#include "DSI/DSIMessageSource.h"
#include "DSI/MessageTestEnvironment.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRepeatFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSoundExFn.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Orvex::Support::ErrorException;
using ScalarFnTestSupport::Arg;
using ScalarFnTestSupport::ResultRequest;
using ScalarFnTestSupport::ScalarFnArgs;

namespace {

// What an application is shown for the error a call raises, from the shipped message files, and
// what the call left in its result.
struct RaisedText
{
    std::string m_key;
    std::string m_text;
    Orvex::Support::DiagState m_state;
    std::size_t m_params;
    std::string m_result;
};

template <typename Fn>
RaisedText Raise(const std::vector<Arg>& args, Orvex::Support::EncodingType encoding)
{
    ScalarFnArgs arguments(args, encoding);
    Fn node(arguments.Types(), arguments.List());
    node.Open();
    ResultRequest result(SQL_CHAR, Orvex::Support::ENC_UTF_8);
    // A value from an earlier row, which a refused call must leave as it is.
    result.Get().GetSqlData()->SetLength(4);
    std::memcpy(result.Get().GetSqlData()->GetBuffer(), "keep", 4);
    Orvex::DSI::Test::MessageTestEnvironment environment(ORVEX_MESSAGES_DIR);
    Orvex::DSI::DSIMessageSource source(false);
    try
    {
        node.RetrieveData(result.Get());
    }
    catch (ErrorException& e)
    {
        return RaisedText{e.GetMessageKeyOrText().GetAsUTF8(), e.GetMessageText(&source, "en-US").GetAsUTF8(),
            e.GetStateKey(), e.GetMessageParams().size(), result.Shown()};
    }
    return RaisedText{"nothing thrown", "", Orvex::Support::DIAG_HY000, 0, result.Shown()};
}

// A character beyond 7-bit ASCII is refused by both instances with the text of their one error,
// which takes no parameter, before anything is written.
TEST(ETStringFnErrorTextTest, SoundExRefusesNonAsciiWithItsText)
{
    const std::vector<std::function<RaisedText()>> calls = {
        [] {
            return Raise<Orvex::SQLEngine::ETSoundExFn<std::string>>(
                {Arg{SQL_VARCHAR, "ab\xC3\xA9"}}, Orvex::Support::ENC_UTF_8);
        },
        [] {
            return Raise<Orvex::SQLEngine::ETSoundExFn<Orvex::Support::orvex_wstring>>(
                {Arg{SQL_WVARCHAR, "\xC3\xA9"}}, Orvex::Support::ENC_UTF_16LE);
        },
    };
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
        const RaisedText raised = calls[i]();
        EXPECT_EQ("InvalidArgForSoundExFn", raised.m_key) << i;
        EXPECT_NE(std::string::npos, raised.m_text.find("Invalid argument for sound ex function.")) << raised.m_text;
        EXPECT_EQ(Orvex::Support::DIAG_42000, raised.m_state) << i;
        EXPECT_EQ(0u, raised.m_params) << i;
        EXPECT_EQ("keep", raised.m_result) << i;
    }
}

// The refused length and the limit both reach the application's text.
TEST(ETStringFnErrorTextTest, RepeatRefusalNamesTheLengthAndTheLimit)
{
    const RaisedText raised =
        Raise<Orvex::SQLEngine::ETRepeatFn>({Arg{SQL_VARCHAR, "abc"}, Arg{SQL_INTEGER, "2147483647"}},
            Orvex::Support::ENC_UTF_8);
    EXPECT_EQ("RepeatResultTooLong", raised.m_key);
    EXPECT_NE(std::string::npos, raised.m_text.find("The REPEAT result of 6442450941 bytes exceeds the limit of "
                                                    "16777216 bytes."))
        << raised.m_text;
    EXPECT_EQ("keep", raised.m_result);
}

} // namespace
