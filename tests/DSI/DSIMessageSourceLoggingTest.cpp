/*
 * Tests what happens when parameters are put into message texts: the warnings sent to the driver's
 * log, and the text returned. TestDriver supplies both the message source and a log that keeps its
 * lines in memory. Two subclasses override the access to that log, one to make it fail and one to
 * count the requests. One test also writes an exception through a real DSILog to follow the text
 * from message file to log file.
 */
#include "DSI/DSILog.h"
#include "DSI/MessageTestEnvironment.h"
#include "DSI/TestDriver.h"
#include "Support/ErrorException.h"
#include "Support/TestTempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::DSI;
using namespace Orvex::Support;
using Orvex::DSI::Test::FixtureDirectory;
using Orvex::DSI::Test::MessageTestEnvironment;
using Orvex::DSI::Test::TestDriver;
using Orvex::Test::TestTempDirectory;

namespace
{
    // The index in the warnings counts from 0, while markers count from 1, so a complaint about
    // %3% names index 2.
    const std::string PREFIX = "WARN  DSIMessageSource::GetParameterizedMessage: The parameter with index = ";

    // Clears the log first, so the result holds just the warnings of this call. The substituted
    // text is dropped, as other tests check it.
    std::vector<std::string> Substitute(TestDriver& io_driver, const char* in_text, const std::vector<std::string>& in_params)
    {
        std::vector<orvex_wstring> params;
        for (const std::string& value : in_params)
        {
            params.push_back(orvex_wstring(value));
        }
        io_driver.m_log.m_lines.clear();
        io_driver.m_messageSource.GetParameterizedMessage(orvex_wstring(in_text), params);
        return io_driver.m_log.m_lines;
    }

    // A driver whose log cannot be created, as when the first settings read fails inside it.
    class DriverWithFailingLog : public TestDriver
    {
    public:
        DriverWithFailingLog() : TestDriver(LOG_TRACE) {}

        // Throws at the moment the log is requested, not at construction, so the failure occurs in
        // the middle of a substitution.
        ILogger* GetDriverLog() override
        {
            throw ErrorException(DIAG_HY000, 3, orvex_wstring("IniParseError"));
        }
    };

    // Counts how often the log is asked for: the driver takes its lock at every call.
    class DriverCountingLogRequests : public TestDriver
    {
    public:
        DriverCountingLogRequests() : TestDriver(LOG_TRACE) {}

        ILogger* GetDriverLog() override
        {
            ++m_requests;
            // Passes the request on to the base class, so that warnings are still recorded while
            // the calls are counted.
            return TestDriver::GetDriverLog();
        }

        int m_requests = 0;
    };
}

TEST(DSIMessageSourceLoggingTest, WarningsAboutParameterUse)
{
    TestDriver driver(LOG_TRACE);
    // Two parameters and the marker %3%: the out-of-range warning comes first, then one for each
    // unused parameter in index order. The message is quoted just up to its code, "[V][C] (12)".
    EXPECT_EQ((std::vector<std::string>{
                  PREFIX + "2 is out of range in error message [V][C] (12)\n.",
                  PREFIX + "0 has not been used in error message [V][C] (12)\n.",
                  PREFIX + "1 has not been used in error message [V][C] (12)\n.",
              }),
        Substitute(driver, "[V][C] (12) %3%", { "A", "B" }));

    // Three uses give two warnings, one for each repeat. This text has no prefix or code to quote,
    // so nothing stands before the line break. The long run of blanks is part of the logged text
    // and must match exactly.
    EXPECT_EQ((std::vector<std::string>{
                  PREFIX + "0 has been used multiple times in error                             message \n.",
                  PREFIX + "0 has been used multiple times in error                             message \n.",
              }),
        Substitute(driver, "%1% %1% %1%", { "A" }));

    // Using every parameter once in a different order is normal and gives no warning.
    EXPECT_EQ(std::vector<std::string>(), Substitute(driver, "(1) %2% %1%", { "A", "B" }));

    EXPECT_EQ((std::vector<std::string>{ PREFIX + "0 is out of range in error message (9)\n." }),
        Substitute(driver, "(9) %1%", {}));
}

TEST(DSIMessageSourceLoggingTest, BelowWarningNothingIsLoggedButTheTextIsTheSame)
{
    TestDriver driver(LOG_ERROR);
    EXPECT_EQ(std::vector<std::string>(), Substitute(driver, "%3%", { "A" }));
    // With no parameters the marker can't be filled and stays in the text, as it would with
    // warnings switched on.
    EXPECT_EQ("%3%", driver.m_messageSource.GetParameterizedMessage(orvex_wstring("%3%"), {}).GetAsUTF8());
}

TEST(DSIMessageSourceLoggingTest, LoggedExceptionTextComesFromTheDriversMessageSource)
{
    MessageTestEnvironment environment(FixtureDirectory());
    // The DSILog below isn't handed this driver, yet its line must carry the driver's message
    // text. The driver is therefore built first and outlives the log. Its own log is off, as it
    // plays no part here.
    TestDriver driver(LOG_OFF);
    TestTempDirectory dir;
    const std::string path = dir.File("driver.log");
    {
        DSILog log(path, LOG_ERROR, "");
        // The message for this key is "%2% and %1%", so the values appear swapped: "x and 50% %s".
        // The percent signs in the first value must survive both substitution and logging.
        const std::vector<orvex_wstring> params = { orvex_wstring("50% %s"), orvex_wstring("x") };
        const ErrorException error(DIAG_HY000, 2, orvex_wstring("Params"), params);
        log.LogError("Orvex::DSI", "C", "F", error);
        // The caller's exception keeps its key: the logger loaded a copy.
        EXPECT_EQ("Params", error.GetMessageKeyOrText().GetAsUTF8());
    }
    const std::string content = TestTempDirectory::ReadFile(path);
    EXPECT_NE(std::string::npos, content.find(" C::F: [Orvex][DSI] (8) x and 50% %s\n")) << content;
}

TEST(DSIMessageSourceLoggingTest, FailureToReachTheLogReturnsTheTextUnsubstituted)
{
    DriverWithFailingLog driver;
    orvex_wstring result;
    // The exception from the log must not escape, because building an error text shouldn't raise
    // another error. The text comes back with both markers intact, not half filled.
    EXPECT_NO_THROW(result = driver.m_messageSource.GetParameterizedMessage(
                        orvex_wstring("(5) %1% and %2%"), { orvex_wstring("A"), orvex_wstring("B") }));
    EXPECT_EQ("(5) %1% and %2%", result.GetAsUTF8());
}

TEST(DSIMessageSourceLoggingTest, OneSubstitutionAsksForTheLogOnce)
{
    // The text needs both a replacement and a warning, yet the log is requested a single time,
    // which keeps the cost at one lock.
    DriverCountingLogRequests driver;
    EXPECT_EQ("(5) A and %3%",
        driver.m_messageSource.GetParameterizedMessage(orvex_wstring("(5) %1% and %3%"), { orvex_wstring("A") })
            .GetAsUTF8());
    EXPECT_EQ(1, driver.m_requests);
    EXPECT_EQ((std::vector<std::string>{ PREFIX + "2 is out of range in error message (5)\n." }), driver.m_log.m_lines);
}
