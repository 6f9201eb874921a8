/*
 * Checks the environment's property table: its defaults, replacing and inserting entries, the
 * error for an absent key, and the special rule that guards key 1. It also checks that creating a
 * connection from credentials is refused. Every test gets its own fake driver and environment, so
 * property changes don't carry over.
 */
#include "DSI/DSIEnvironment.h"
#include "DSI/DSIException.h"
#include "DSITestHelpers.h"
#include "FakeDriver.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvex::DSI;
using Orvex::DSI::Test::TestEnvironment;
using Orvex::DSI::Test::CatchError;
using Orvex::DSI::Test::KeyOf;
using Orvex::DSI::Test::ParamsOf;
using Orvex::Support::AttributeData;
using Orvex::Support::ErrorException;

class DSIEnvironmentTest : public testing::Test
{
protected:
    // Must be declared before the environment, which is constructed with its address.
    Orvex::DSI::Test::FakeDriver m_driver;
    TestEnvironment m_environment{ &m_driver };
};

TEST_F(DSIEnvironmentTest, Defaults)
{
    EXPECT_EQ(&m_driver, m_environment.GetParentDriver());
    AttributeData* outputNts = m_environment.GetProperty(DSIEnvPropertyKey(1));
    EXPECT_EQ(Orvex::Support::AttributeType(4), outputNts->GetType());
    EXPECT_EQ(1u, outputNts->GetUInt32Value());
    EXPECT_EQ(0, m_environment.GetProperty(DSIEnvPropertyKey(2))->GetUInt16Value());
    AttributeData* version = m_environment.GetProperty(DSIEnvPropertyKey(3));
    EXPECT_EQ(Orvex::Support::AttributeType(3), version->GetType());
    EXPECT_EQ(3, version->GetInt32Value());
}

TEST_F(DSIEnvironmentTest, AbsentKeyThrows)
{
    // 4 is the first key after the three defaults; the error carries the key as text.
    const DSIException e = CatchError<DSIException>([&] { m_environment.GetProperty(DSIEnvPropertyKey(4)); });
    EXPECT_EQ("DSIEnvPropNotFound", KeyOf(e));
    EXPECT_EQ(std::vector<std::string>{ "4" }, ParamsOf(e));
    EXPECT_EQ(Orvex::Support::DIAG_HY000, e.GetStateKey());
}

TEST_F(DSIEnvironmentTest, SetReplacesOrInserts)
{
    m_environment.SetProperty(DSIEnvPropertyKey(3), AttributeData::MakeNewInt32AttributeData(2));
    EXPECT_EQ(2, m_environment.GetProperty(DSIEnvPropertyKey(3))->GetInt32Value());
    // Key 7 is not one of the defaults checked above, so this inserts where the call for key 3
    // replaced.
    m_environment.SetProperty(DSIEnvPropertyKey(7), AttributeData::MakeNewUInt16AttributeData(9));
    EXPECT_EQ(9, m_environment.GetProperty(DSIEnvPropertyKey(7))->GetUInt16Value());
}

TEST_F(DSIEnvironmentTest, OutputNtsCannotBeSwitchedOff)
{
    AttributeData* before = m_environment.GetProperty(DSIEnvPropertyKey(1));
    m_environment.SetProperty(DSIEnvPropertyKey(1), AttributeData::MakeNewInt32AttributeData(1));
    // Comparing pointers shows that the value passed in was accepted but not stored. The original
    // object stays, and with it the unsigned type, although a signed 1 was passed.
    EXPECT_EQ(before, m_environment.GetProperty(DSIEnvPropertyKey(1))) << "the stored 1 stays";

    // Zero is refused with an error, and the checks below confirm that the stored 1 survives the
    // failed call.
    const ErrorException e = CatchError<ErrorException>([&] {
        m_environment.SetProperty(DSIEnvPropertyKey(1), AttributeData::MakeNewInt32AttributeData(0));
    });
    EXPECT_EQ("EnvAttrOutputNtsNotSupported", KeyOf(e));
    EXPECT_EQ(Orvex::Support::DIAG_HYC00, e.GetStateKey());
    EXPECT_EQ(2, e.GetComponentId());
    EXPECT_EQ(1u, m_environment.GetProperty(DSIEnvPropertyKey(1))->GetUInt32Value());

    // A value of a type the test cannot read: the error passes and nothing leaks.
    CatchError<ErrorException>([&] {
        m_environment.SetProperty(
            DSIEnvPropertyKey(1), AttributeData::MakeNewWStringAttributeData(Orvex::Support::orvex_wstring(L"x")));
    });
    // After the two failed calls an ordinary property can still be set; an exception here would
    // fail the test.
    m_environment.SetProperty(DSIEnvPropertyKey(3), AttributeData::MakeNewInt32AttributeData(3));
}

TEST_F(DSIEnvironmentTest, ConnectionWithCredentialsIsNotSupported)
{
    // No credentials object is needed, because the call is expected to end in an error rather than
    // return a connection.
    const DSIException e = CatchError<DSIException>([&] { m_environment.CreateConnection(nullptr); });
    EXPECT_EQ("FuncNotSupported", KeyOf(e));
}

} // namespace
