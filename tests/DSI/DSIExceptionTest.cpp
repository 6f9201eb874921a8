/*
 * Checks what the DSI exception classes report about SQL state, component, row, column and message
 * parameters for the different ways of building them. The tests go from the base class, through
 * subclasses that fix their own state, to the callback family, which has a separate root type, and
 * end with the helper functions that throw ready-made errors. Each test builds its own objects, so
 * nothing passes from one to the next and their order doesn't matter.
 */
#include "DSI/BadColumnException.h"
#include "DSI/CallbackException.h"
#include "DSI/DSIException.h"
#include "DSI/DSIExceptionUtilities.h"
#include "DSI/DSIStateExceptions.h"

#include "DSITestHelpers.h"

#include <gtest/gtest.h>

using namespace Orvex;
using Orvex::Support::orvex_wstring;

namespace {

TEST(DSIException, KeyFormsCarryStateAndComponent)
{
    // Without an explicit state the key form falls back to HY000 and component 2; the two numbers
    // are row 3 and column 4.
    const DSI::DSIException plain(orvex_wstring(L"FuncNotSupported"), 3, 4);
    EXPECT_EQ(Support::DIAG_HY000, plain.GetStateKey());
    EXPECT_EQ(2, plain.GetComponentId());
    EXPECT_EQ(3, plain.GetRowNumber());
    EXPECT_EQ(4, plain.GetColumnNumber());
    EXPECT_FALSE(plain.HasPreformattedMessage());

    // Here the caller's state replaces the HY000 default, and the omitted row reads back as -1.
    const DSI::DSIException withState(Support::DIAG_HYC00, orvex_wstring(L"K"), { orvex_wstring(L"p") });
    EXPECT_EQ(Support::DIAG_HYC00, withState.GetStateKey());
    ASSERT_EQ(1u, withState.GetMessageParams().size());
    EXPECT_EQ(orvex_wstring(L"p"), withState.GetMessageParams()[0]);
    EXPECT_EQ(-1, withState.GetRowNumber());
}

TEST(DSIException, PreformattedHasComponentZeroAndNativeCode)
{
    // The leading true marks the text as finished, so it comes back unchanged instead of serving
    // as a lookup key, and 42 is the native code.
    const DSI::DSIException e(true, orvex_wstring(L"server said no"), 42, -1, -1);
    EXPECT_EQ(0, e.GetComponentId());
    EXPECT_EQ(Support::DIAG_HY000, e.GetStateKey());
    EXPECT_TRUE(e.HasPreformattedMessage());
    EXPECT_EQ(orvex_wstring(L"server said no"), e.GetMessageKeyOrText());
    // The cast is needed because the object is const and the getter is not. The null argument is
    // enough, since the code was given at construction.
    EXPECT_EQ(42, const_cast<DSI::DSIException&>(e).GetNativeErrorCode(nullptr, "en-US"));
}

TEST(DSIException, StateClassesFixTheirState)
{
    const DSI::InvalidCatalogException catalog(2, orvex_wstring(L"InvalidCurrentCatalog"), { orvex_wstring(L"x") });
    EXPECT_EQ(Support::DIAG_3D000, catalog.GetStateKey());
    EXPECT_EQ(2, catalog.GetComponentId());
    EXPECT_EQ(Support::DIAG_3F000, DSI::InvalidSchemaException(2, orvex_wstring(L"K")).GetStateKey());
    const DSI::OperationCanceledException canceled(1, orvex_wstring(L"OperationCanceled"));
    EXPECT_EQ(Support::DIAG_HY008, canceled.GetStateKey());
    EXPECT_EQ(1, canceled.GetComponentId());
    // The 7 is not a component id: a preformatted exception reports component 0, whatever its
    // class.
    const DSI::OperationCanceledException preformatted(true, 7, orvex_wstring(L"text"));
    EXPECT_EQ(0, preformatted.GetComponentId());
}

TEST(DSIException, CallbackFamilyIsNotADSIException)
{
    bool caughtAsCallback = false;
    try
    {
        // The inner handler would take the exception if the callback classes shared the
        // DSIException base. The outer handler is therefore reached just when the two families are
        // separate.
        try
        {
            throw DSI::BadStateException(1, orvex_wstring(L"ParamRegistNotPermit"));
        }
        catch (const DSI::DSIException&)
        {
            FAIL() << "a callback error must not be caught as a DSI error";
        }
    }
    catch (const DSI::CallbackException& e)
    {
        caughtAsCallback = true;
        EXPECT_EQ(1, e.GetComponentId());
        EXPECT_EQ(Support::DIAG_HY000, e.GetStateKey());
    }
    EXPECT_TRUE(caughtAsCallback);

    const DSI::NoDataInputParamException noData(1, orvex_wstring(L"CannotReadFromPushedParam"));
    EXPECT_EQ(-1, noData.GetRowNumber());
}

TEST(DSIException, BadColumnIsADSIException)
{
    // Catching by base reference proves the inheritance. The return in the handler matters,
    // because the FAIL at the end is meant for the case where nothing was thrown.
    try
    {
        throw DSI::BadColumnException(orvex_wstring(L"InvalidColumnNum"), { orvex_wstring(L"9") });
    }
    catch (const DSI::DSIException& e)
    {
        EXPECT_EQ(2, e.GetComponentId());
        return;
    }
    FAIL();
}

TEST(DSIExceptionUtilities, ThrowsTheSharedErrors)
{
    const Support::ErrorException notSupported = DSI::Test::CatchError<Support::ErrorException>(
        [] { DSI::DSIExceptionUtilities::DSIThrowFunctionNotSupportedException(); });
    EXPECT_EQ(Support::DIAG_HYC00, notSupported.GetStateKey());
    EXPECT_EQ("FuncNotSupported", DSI::Test::KeyOf(notSupported));
    EXPECT_TRUE(notSupported.GetMessageParams().empty());

    // The setting name handed to the helper comes back as the single message parameter.
    const Support::ErrorException missing = DSI::Test::CatchError<Support::ErrorException>(
        [] { DSI::DSIExceptionUtilities::DSIThrowRequiredSettingNotFoundException(orvex_wstring(L"HOST")); });
    EXPECT_EQ(Support::DIAG_28000, missing.GetStateKey());
    EXPECT_EQ(2, missing.GetComponentId());
    EXPECT_EQ("DSIReqSettingNotFound", DSI::Test::KeyOf(missing));
    EXPECT_EQ(std::vector<std::string>{ "HOST" }, DSI::Test::ParamsOf(missing));
}

} // namespace
