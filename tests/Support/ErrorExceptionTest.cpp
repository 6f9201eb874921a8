/*
 * Checks the five-character SQL state, the base exception and its subclasses. An exception is
 * built with a state, a component, a message key and perhaps parameters and a position; its text
 * and native error code are fetched from a message source when first asked for, and then kept. A
 * recording source stands in for the real one, and its call count shows when a fetch takes place.
 * The remaining tests cover preformatted messages, a null source and the macros that throw
 * internal errors.
 */
#include "DSI/IMessageSource.h"
#include "Support/BadPrecisionException.h"
#include "Support/BadScaleException.h"
#include "Support/ErrorException.h"
#include "Support/InternalErrorHelpers.h"
#include "Support/InvalidTypeConversionException.h"
#include "Support/NumberConversionInvalidDataException.h"
#include "Support/NumberConversionOutOfRangeException.h"
#include "Support/StartupInitException.h"
#include "tests/Support/orvex_wstringPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::Support;
using Orvex::DSI::IMessageSource;

namespace {

// Answers every key with "text of <key>" followed by the parameters and
// records what it was asked.
class RecordingMessageSource : public IMessageSource
{
public:
    // The forms without a code pass the request on to those with one, which do the recording, so a
    // request is counted once.
    void LoadMessage(const std::string& locale, const orvex_wstring& key, std::int32_t componentId, orvex_wstring& text) override
    {
        std::int32_t code = 0;
        LoadMessage(locale, key, componentId, text, code);
    }

    void LoadMessage(
        const std::string& locale,
        const orvex_wstring& key,
        std::int32_t componentId,
        orvex_wstring& text,
        std::int32_t& code) override
    {
        Record(locale, key, componentId);
        text = "text of " + key;
        // The code is 42 without parameters and 43 with them, so a test can tell from the native
        // error code which form was called.
        code = 42;
    }

    void LoadMessage(
        const std::string& locale,
        const orvex_wstring& key,
        std::int32_t componentId,
        const std::vector<orvex_wstring>& params,
        orvex_wstring& text) override
    {
        std::int32_t code = 0;
        LoadMessage(locale, key, componentId, params, text, code);
    }

    void LoadMessage(
        const std::string& locale,
        const orvex_wstring& key,
        std::int32_t componentId,
        const std::vector<orvex_wstring>& params,
        orvex_wstring& text,
        std::int32_t& code) override
    {
        Record(locale, key, componentId);
        text = "text of " + key;
        for (const orvex_wstring& param : params)
        {
            text += " " + param;
        }
        code = 43;
    }

    // The count covers all requests, while the fields below it hold the latest one. The component
    // id starts at -1, meaning never asked.
    int m_calls = 0;
    std::string m_locale;
    std::string m_key;
    std::int32_t m_componentId = -1;

private:
    void Record(const std::string& locale, const orvex_wstring& key, std::int32_t componentId)
    {
        ++m_calls;
        m_locale = locale;
        m_key = key.GetAsUTF8();
        m_componentId = componentId;
    }
};

} // namespace

TEST(SQLStateTest, FromStringTrimsAndPads)
{
    struct Case
    {
        const char* m_input;
        const char* m_expected;
    };
    // White space is trimmed at both ends, then the text is cut or filled with zeros to five
    // characters: "HY0" becomes "HY000" and "ABCDEFG" becomes "ABCDE". Blank input becomes
    // "00000".
    const Case cases[] = {
        {" 42S02 ", "42S02"},
        {"HY0", "HY000"},
        {"HY", "HY000"},
        {"ABCDEFG", "ABCDE"},
        {"\t\r\n01004\v\f", "01004"},
        {"", "00000"},
        {"   ", "00000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_input);
        const SQLState state = SQLState::FromString(c.m_input);
        EXPECT_STREQ(state.c_str(), c.m_expected);
        // Even blank input gives a state that counts as set, unlike the default constructor.
        EXPECT_TRUE(state.IsSet());
    }
}

TEST(SQLStateTest, UnsetUntilGivenAndComparesAllBytes)
{
    SQLState state;
    EXPECT_FALSE(state.IsSet());
    EXPECT_STREQ(state.c_str(), "");
    // The constructor also keeps five characters, so the tail "xyz" plays no part in comparisons.
    SQLState fromText("HY000xyz");
    EXPECT_STREQ(fromText.c_str(), "HY000");
    EXPECT_TRUE(fromText == SQLState("HY000"));
    EXPECT_TRUE(fromText != SQLState("HY001"));
    EXPECT_TRUE(SQLState("HY000") < SQLState("HY001"));
    fromText.Clear();
    EXPECT_FALSE(fromText.IsSet());
}

TEST(ErrorExceptionTest, ConstructorsGiveTheirIdentity)
{
    const ErrorException plain(DIAG_22003, 3, "Key", 4, 5);
    EXPECT_EQ(plain.GetStateKey(), DIAG_22003);
    EXPECT_EQ(plain.GetComponentId(), 3);
    EXPECT_EQ(plain.GetRowNumber(), 4);
    EXPECT_EQ(plain.GetColumnNumber(), 5);
    EXPECT_FALSE(plain.HasMessageParams());
    EXPECT_FALSE(plain.HasPreformattedMessage());
    EXPECT_FALSE(plain.HasCustomState());

    const ErrorException withParams(DIAG_22003, 3, "Key", std::vector<orvex_wstring>{"a", "b"});
    EXPECT_TRUE(withParams.HasMessageParams());
    ASSERT_EQ(withParams.GetMessageParams().size(), 2u);
    EXPECT_EQ(withParams.GetMessageParams()[1], orvex_wstring("b"));
    // -1 stands for a row that was not given.
    EXPECT_EQ(withParams.GetRowNumber(), -1);

    const ErrorException custom(SQLState("42S02"), 1, "Key", 1, 2);
    // With a custom state the state key falls back to DIAG_HY000, so callers have to ask
    // HasCustomState first to get the real one.
    EXPECT_EQ(custom.GetStateKey(), DIAG_HY000);
    EXPECT_TRUE(custom.HasCustomState());
    EXPECT_STREQ(custom.GetCustomState().c_str(), "42S02");

    // The leading true selects the form whose text is already complete. The number is then the
    // native error code, not a component id, and the component is 0.
    const ErrorException preformatted(true, SQLState("08S01"), 77, "Connection lost");
    EXPECT_EQ(preformatted.GetComponentId(), 0);
    EXPECT_EQ(preformatted.GetStateKey(), DIAG_HY000);
    EXPECT_TRUE(preformatted.HasPreformattedMessage());
    EXPECT_TRUE(preformatted.HasCustomState());
    EXPECT_FALSE(preformatted.HasMessageParams());
}

// The first position set is kept, so code further up the call chain cannot overwrite the row and
// column recorded closer to the error. The state key, by contrast, can be replaced.
TEST(ErrorExceptionTest, FirstRowAndColumnWin)
{
    ErrorException e(DIAG_HY000, 3, "Key");
    e.SetRowNumber(3);
    e.SetRowNumber(5);
    e.SetColumnNumber(8);
    e.SetColumnNumber(9);
    EXPECT_EQ(e.GetRowNumber(), 3);
    EXPECT_EQ(e.GetColumnNumber(), 8);
    e.SetStateKey(DIAG_22018);
    EXPECT_EQ(e.GetStateKey(), DIAG_22018);
}

TEST(ErrorExceptionTest, LoadsTextOnceWithOrWithoutParameters)
{
    RecordingMessageSource source;
    ErrorException withParams(DIAG_HY000, 3, "InvalidArgument", std::vector<orvex_wstring>{"File", "12"});
    EXPECT_EQ(withParams.GetMessageText(&source, "en-US"), orvex_wstring("text of InvalidArgument File 12"));
    // Text and code arrive together in the first load, so the second call does not ask again and
    // its different locale has no effect.
    EXPECT_EQ(withParams.GetNativeErrorCode(&source, "fr-FR"), 43);
    EXPECT_EQ(source.m_calls, 1);
    EXPECT_EQ(source.m_locale, "en-US");
    EXPECT_EQ(source.m_componentId, 3);
    // After loading, the text has taken the place of the key, so code that compares keys must do
    // so before that.
    EXPECT_EQ(withParams.GetMessageKeyOrText(), orvex_wstring("text of InvalidArgument File 12"));
    EXPECT_TRUE(withParams.IsMessageLoaded());

    ErrorException plain(DIAG_HY000, 2, "DSIKey");
    // Either getter can trigger the load; here the code is asked for first.
    EXPECT_EQ(plain.GetNativeErrorCode(&source, "en-US"), 42);
    EXPECT_EQ(plain.GetMessageText(&source, "de-DE"), orvex_wstring("text of DSIKey"));
    // Two calls in total, one for each exception.
    EXPECT_EQ(source.m_calls, 2);
}

TEST(ErrorExceptionTest, PreformattedNeverAsksTheSource)
{
    RecordingMessageSource source;
    // 99 is returned as the native error code without any load.
    ErrorException e(true, DIAG_HY000, 99, "Server said no");
    EXPECT_EQ(e.GetMessageText(&source, "en-US"), orvex_wstring("Server said no"));
    EXPECT_EQ(e.GetNativeErrorCode(&source, "en-US"), 99);
    EXPECT_EQ(source.m_calls, 0);
}

TEST(ErrorExceptionTest, NoMessageSourceKeepsTheKey)
{
    ErrorException e(DIAG_HY000, 3, "InvalidOperation", std::vector<orvex_wstring>{"F", "P", "1"});
    // Without a source the caller gets a fixed text and a code of -1. Neither is stored, so the
    // exception still counts as not loaded and keeps its key and parameters.
    EXPECT_EQ(e.GetMessageText(nullptr, "en-US"), orvex_wstring("Cannot create a message with a NULL message source"));
    EXPECT_EQ(e.GetNativeErrorCode(nullptr, "en-US"), -1);
    EXPECT_FALSE(e.IsMessageLoaded());
    EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("InvalidOperation"));

    // A later load with a real source still finds the message.
    RecordingMessageSource source;
    EXPECT_EQ(e.GetMessageText(&source, "en-US"), orvex_wstring("text of InvalidOperation F P 1"));
    EXPECT_EQ(source.m_key, "InvalidOperation");
    EXPECT_EQ(e.GetNativeErrorCode(&source, "en-US"), 43);
}

TEST(ErrorExceptionTest, SubclassesCarryTheirBaseIdentity)
{
    const BadPrecisionException precision(SupportError(SI_ERR_MAX_PRECISION_EXCEEDED), {"40", "38"});
    EXPECT_EQ(precision.GetComponentId(), 3);
    EXPECT_EQ(precision.GetMessageKeyOrText(), orvex_wstring("MaxPrecisionExceeded"));
    // Binding to the base type compiles only while the inheritance holds, so handlers for the base
    // type keep catching the subclass.
    const BadTypeMetadataException& asMetadata = precision;
    EXPECT_TRUE(asMetadata.HasMessageParams());

    // Braces are needed here: with parentheses the line would declare a function.
    const InvalidTypeConversionException conversion{SupportError(SI_ERR_DATA_CONV_ALGORITHM_NOT_SUPPORTED)};
    EXPECT_EQ(conversion.GetStateKey(), DIAG_HY000);

    const NumberConversionOutOfRangeException range("StrToNumConvFailed", {"1e999"});
    EXPECT_EQ(range.GetStateKey(), DIAG_HY000);
    EXPECT_EQ(range.GetComponentId(), 3);
    EXPECT_EQ(range.GetRowNumber(), -1);
    const NumberConversionException& asNumber = range;
    EXPECT_TRUE(asNumber.HasMessageParams());
    const StartupInitException startup("EncodingNotRecog");
    EXPECT_FALSE(startup.HasMessageParams());
    const ProductException& asProduct = startup;
    EXPECT_EQ(asProduct.GetColumnNumber(), -1);
}

TEST(ErrorExceptionTest, InternalErrorsCarryTheirParameters)
{
    const SupportError operation(SI_ERR_INVALID_OPERATION);
    const InvalidOperationException fromError(operation);
    EXPECT_EQ(fromError.GetStateKey(), DIAG_HY000);
    EXPECT_EQ(fromError.GetComponentId(), 3);
    EXPECT_EQ(fromError.GetRowNumber(), -1);
    EXPECT_EQ(fromError.GetColumnNumber(), -1);

    // The state and component come from the arguments, while the key and the row come from the
    // SupportError, here row 1.
    const InvalidArgumentException dsiForm(DIAG_HY001, 2, SupportError(SI_ERR_INVALID_ARGUMENT, 1, 2), {"p", "9"});
    EXPECT_EQ(dsiForm.GetStateKey(), DIAG_HY001);
    EXPECT_EQ(dsiForm.GetComponentId(), 2);
    EXPECT_EQ(dsiForm.GetMessageKeyOrText(), orvex_wstring("InvalidArgument"));
    EXPECT_EQ(dsiForm.GetRowNumber(), 1);

    const InvalidArgumentException keyForm(DIAG_HY000, 4, SI_EK_INVALID_ARG, {"ETree/X", "5"});
    EXPECT_EQ(keyForm.GetMessageKeyOrText(), orvex_wstring("InvalidArgument"));
    // A key given as text brings no position, so the row stays -1.
    EXPECT_EQ(keyForm.GetRowNumber(), -1);

    try
    {
        // The macro adds the source line it stands on as a third parameter. The last check in the
        // handler computes that line as its own minus 9, so adding or removing a line between the
        // two breaks the test.
        ORVEX_THROW_INVALID_ARG_PARAM("in_sqlType", "TypedDataWrapper/SqlTypeMetadata");
        FAIL();
    }
    catch (const InvalidArgumentException& e)
    {
        ASSERT_EQ(e.GetMessageParams().size(), 3u);
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("InvalidArgumentParam"));
        EXPECT_EQ(e.GetMessageParams()[0], orvex_wstring("in_sqlType"));
        EXPECT_EQ(e.GetMessageParams()[1], orvex_wstring("TypedDataWrapper/SqlTypeMetadata"));
        EXPECT_EQ(e.GetMessageParams()[2], orvex_wstring(std::to_string(__LINE__ - 9)));
    }
    try
    {
        // This macro has a fixed key too, and its first argument becomes the first parameter.
        ORVEX_THROW_INVALID_OPR("Execute", "DSI/DSIStatement");
        FAIL();
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(SI_EK_INVALID_OPR));
        EXPECT_EQ(e.GetMessageParams()[0], orvex_wstring("Execute"));
    }
}

// Keys written in the code are ASCII whatever the application encoding.
TEST(ErrorExceptionTest, LiteralKeysIgnoreTheApplicationEncoding)
{
    const EncodingType saved = orvex_wstring::s_appCharEncoding;
    // Read as UTF-16LE, the bytes of a narrow literal would be paired into wrong characters, so a
    // key converted that way would match nothing.
    orvex_wstring::s_appCharEncoding = ENC_UTF_16LE;
    const ErrorException plain(DIAG_HY000, 3, "SomeKey");
    const ProductException product("CannotOpenFile", {ErrorException::AsciiKey("p")});
    // The setting is static and shared by the whole program. It has to be put back before the
    // checks, which build their expected strings from literals with it.
    orvex_wstring::s_appCharEncoding = saved;
    EXPECT_EQ(plain.GetMessageKeyOrText(), orvex_wstring("SomeKey"));
    EXPECT_EQ(product.GetMessageKeyOrText(), orvex_wstring("CannotOpenFile"));
}
