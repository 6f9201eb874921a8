/*
 * Checks how a data engine takes its ODBC version and its filtering flag from the objects above
 * it, and how it translates datetime type codes between the two numberings. The fixture builds the
 * whole chain a real engine hangs from: driver, environment, connection, statement. Each test
 * changes driver or environment properties first and constructs the engine afterwards, so no
 * result depends on when an engine reads them.
 */
#include "DSI/DSIConnection.h"
#include "DSI/DSIDataEngine.h"
#include "DSI/DSIEnvironment.h"
#include "DSI/DSIStatement.h"
#include "FakeDriver.h"
#include "TestEnvironment.h"
#include "Support/AttributeData.h"
#include "Support/Variant.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvex::DSI;
using Orvex::DSI::Test::TestEnvironment;
using Orvex::Support::AttributeData;
using Orvex::Support::orvex_wstring;
using Orvex::Support::Variant;

class TestConnection : public DSIConnection
{
public:
    explicit TestConnection(IEnvironment* parent) : DSIConnection(parent, true) {}
    void Connect(const DSIConnSettingRequestMap&) override {}
    IStatement* CreateStatement() override { return nullptr; }
    void Disconnect() override {}
    bool PromptDialog(DSIConnSettingResponseMap&, DSIConnSettingRequestMap&, void*, PromptType) override { return false; }
    void UpdateConnectionSettings(const DSIConnSettingRequestMap&, DSIConnSettingResponseMap&) override {}
};

class TestStatement : public DSIStatement
{
public:
    explicit TestStatement(IConnection* parent) : DSIStatement(parent, true) {}
    IDataEngine* CreateDataEngine() override { return nullptr; }
};

class TestEngine : public DSIDataEngine
{
public:
    using DSIDataEngine::DSIDataEngine;
    DSIMetadataSource* MakeNewMetadataTable(
        DSIMetadataTableID,
        const DSIMetadataRestrictionMap&,
        const orvex_wstring&,
        const orvex_wstring&,
        bool) override
    {
        return nullptr;
    }
    IQueryExecutor* Prepare(const orvex_wstring&) override { return nullptr; }
};

class DSIDataEngineTest : public testing::Test
{
protected:
    DSIDataEngineTest()
    {
        // This body runs after all members are built, so the environment, connection and statement
        // are constructed before key 22 is set.
        m_driver.Set(22, AttributeData::MakeNewUInt32AttributeData(1));
    }

    void DeclareVersion(int version)
    {
        m_environment.SetProperty(DSIEnvPropertyKey(3), AttributeData::MakeNewInt32AttributeData(version));
    }

    // Declaration order matters: each object receives the address of the one above it, and reverse
    // destruction keeps a parent alive longer than its child.
    Orvex::DSI::Test::FakeDriver m_driver;
    TestEnvironment m_environment{ &m_driver };
    TestConnection m_connection{ &m_environment };
    TestStatement m_statement{ &m_connection };
};

TEST_F(DSIDataEngineTest, Odbc3MapsOldDatetimeCodes)
{
    TestEngine engine(&m_statement);
    EXPECT_TRUE(engine.IsODBCVersion3());
    // Old codes 9, 10 and 11 become 91, 92 and 93. A code already in the new form, 0 and unrelated
    // codes such as 12 pass through unchanged.
    EXPECT_EQ(91, engine.ProcessFilterValue(9));
    EXPECT_EQ(92, engine.ProcessFilterValue(10));
    EXPECT_EQ(93, engine.ProcessFilterValue(11));
    EXPECT_EQ(93, engine.ProcessFilterValue(93));
    EXPECT_EQ(0, engine.ProcessFilterValue(0));
    EXPECT_EQ(12, engine.ProcessFilterValue(12));
}

TEST_F(DSIDataEngineTest, Odbc2MapsNewDatetimeCodes)
{
    DeclareVersion(2);
    TestEngine engine(&m_statement);
    EXPECT_FALSE(engine.IsODBCVersion3());
    EXPECT_EQ(9, engine.ProcessFilterValue(91));
    EXPECT_EQ(10, engine.ProcessFilterValue(92));
    EXPECT_EQ(11, engine.ProcessFilterValue(93));
    EXPECT_EQ(9, engine.ProcessFilterValue(9));
    // The list version keeps size and order while mapping each element: 93 becomes 11 and 0 stays
    // 0.
    const std::vector<Variant> mapped = engine.MapTypeValuesIfNecessary({ Variant(short(93)), Variant(short(0)) });
    ASSERT_EQ(2u, mapped.size());
    EXPECT_EQ(11, mapped[0].GetInt16Value());
    EXPECT_EQ(0, mapped[1].GetInt16Value());
}

TEST_F(DSIDataEngineTest, EveryVersionButTwoIsOdbc3)
{
    // 380 is neither 2 nor 3 and must still count as version 3, so only an exact 2 selects the old
    // behaviour.
    DeclareVersion(380);
    EXPECT_TRUE(TestEngine(&m_statement).IsODBCVersion3());
}

TEST_F(DSIDataEngineTest, FilteringFollowsDriverProperty22)
{
    EXPECT_TRUE(TestEngine(&m_statement).ShouldPerformFiltering());
    // The fixture's 1 gave true above; a fresh engine is built after the change to 0.
    m_driver.Set(22, AttributeData::MakeNewUInt32AttributeData(0));
    EXPECT_FALSE(TestEngine(&m_statement).ShouldPerformFiltering());
}

} // namespace
