/*
 * Checks the base connection: default properties, the support helpers, catalog validation, setting
 * lookup, data source name and locale. TestConnection makes the base class concrete with stubs,
 * and the fixtures build a driver, an environment and a connection anew for each test, so a test
 * starts from the defaults. Property values go in as new AttributeData objects through
 * SetProperty; GetProperty returns them as pointers, and ValueText turns them into text for
 * comparison. Errors are caught with CatchError and checked by message key, parameters and, in
 * places, state.
 */
#include "ConnPropertyGolden.h"
#include "DSI/DSIConnection.h"
#include "DSI/DSIEnvironment.h"
#include "DSI/DSIException.h"
#include "DSI/DSIPropertyUtilities.h"
#include "DSI/DSIStateExceptions.h"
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
using Orvex::Support::AttributeType;
using Orvex::Support::ConnectionSetting;
using Orvex::Support::orvex_wstring;
using Orvex::Support::Variant;

// A concrete connection with just enough behaviour to exercise the base class. The using
// declarations make the setting helpers callable from the tests.
class TestConnection : public DSIConnection
{
public:
    explicit TestConnection(IEnvironment* parent, bool setDefaults = true) : DSIConnection(parent, setDefaults) {}

    // Only stores the request, which is how the tests feed settings to GetDataSourceName and
    // GetLocale without opening anything.
    void Connect(const DSIConnSettingRequestMap& request) override { m_connectionSettings = request; }
    IStatement* CreateStatement() override { return nullptr; }
    void Disconnect() override {}
    bool PromptDialog(DSIConnSettingResponseMap&, DSIConnSettingRequestMap&, void*, PromptType) override { return false; }
    void UpdateConnectionSettings(const DSIConnSettingRequestMap&, DSIConnSettingResponseMap&) override {}
    // Refuses the single name "x", so a test can reach the rejection path on demand while other
    // names, such as "sales", pass.
    bool IsValidCatalog(const orvex_wstring& catalog) override { return orvex_wstring(L"x") != catalog; }

    using DSIConnection::GetOptionalSetting;
    using DSIConnection::GetRequiredSetting;
    using DSIConnection::VerifyOptionalSetting;
    using DSIConnection::VerifyRequiredSetting;
};

// Returns a new object on each call, meant to be handed straight to SetProperty.
AttributeData* WString(const wchar_t* text)
{
    return AttributeData::MakeNewWStringAttributeData(orvex_wstring(text));
}

// Spells the type as the golden table does. A type without a case gives its number, so 7 becomes
// "type 7" and a failed comparison shows what was found.
std::string TypeName(AttributeType type)
{
    switch (static_cast<int>(type))
    {
    case 2: return "wide string";
    case 3: return "Int32";
    case 4: return "UInt32";
    case 5: return "Int16";
    case 6: return "UInt16";
    case 8: return "UIntNative";
    default: return "type " + std::to_string(static_cast<int>(type));
    }
}

// The getter has to fit the stored type, so the type is looked at first. The case numbers are
// those of TypeName; a type added there needs a case here too, or its value reads as "?".
std::string ValueText(AttributeData* value)
{
    switch (static_cast<int>(value->GetType()))
    {
    case 2: return value->GetWStringValue()->GetAsUTF8();
    case 3: return std::to_string(value->GetInt32Value());
    case 4: return std::to_string(value->GetUInt32Value());
    case 5: return std::to_string(value->GetInt16Value());
    case 6: return std::to_string(value->GetUInt16Value());
    case 8: return std::to_string(value->GetUIntNativeValue());
    default: return "?";
    }
}

class DSIConnectionTest : public testing::Test
{
protected:
    // Members are built in the order of declaration and destroyed in reverse. The environment
    // points to the driver and the connection to the environment, so this order must stay.
    Orvex::DSI::Test::FakeDriver m_driver;
    TestEnvironment m_environment{ &m_driver };
    TestConnection m_connection{ &m_environment };
};

// The same three objects as in DSIConnectionTest, with a golden row as the parameter. Each row
// gets a fresh connection, so no write of another test can hide a wrong default.
class ConnectionDefaultTest : public testing::TestWithParam<Orvex::DSI::Test::ConnPropertyGolden>
{
protected:
    Orvex::DSI::Test::FakeDriver m_driver;
    TestEnvironment m_environment{ &m_driver };
    TestConnection m_connection{ &m_environment };
};

TEST_P(ConnectionDefaultTest, TypeAndDefault)
{
    const Orvex::DSI::Test::ConnPropertyGolden& row = GetParam();
    AttributeData* value = m_connection.GetProperty(DSIConnPropertyKey(row.key));
    EXPECT_EQ(row.type, TypeName(value->GetType()));
    EXPECT_EQ(row.value, ValueText(value));
    // Type 2 is the wide string, the one type here with a null state, so null is checked apart
    // from the text.
    if (2 == static_cast<int>(value->GetType()))
    {
        EXPECT_FALSE(value->GetWStringValue()->IsNull()) << "defaults are empty, never null";
    }
}

// The key becomes the test's name, such as "Key40". Test names must be unique, so the golden table
// may hold a key only once.
INSTANTIATE_TEST_SUITE_P(
    EveryKey,
    ConnectionDefaultTest,
    testing::ValuesIn(Orvex::DSI::Test::CONN_PROPERTY_GOLDEN),
    [](const testing::TestParamInfo<Orvex::DSI::Test::ConnPropertyGolden>& info) { return "Key" + std::to_string(info.param.key); });

TEST_F(DSIConnectionTest, NoOtherKeysAndNoneWithoutDefaults)
{
    // Keys 0 and 166 must be unknown even to a connection with its defaults; the error carries the
    // key number as text.
    EXPECT_EQ("DSIConnPropNotFound", KeyOf(CatchError<DSIException>([&] { m_connection.GetProperty(DSIConnPropertyKey(0)); })));
    const DSIException e = CatchError<DSIException>([&] { m_connection.GetProperty(DSIConnPropertyKey(166)); });
    EXPECT_EQ(std::vector<std::string>{ "166" }, ParamsOf(e));
    // With setDefaults false not even key 1 exists.
    TestConnection empty(&m_environment, false);
    EXPECT_THROW(empty.GetProperty(DSIConnPropertyKey(1)), DSIException);
}

TEST_F(DSIConnectionTest, FreshConnectionSupportGroups)
{
    EXPECT_FALSE(DSIPropertyUtilities::IsReadOnly(&m_connection));
    EXPECT_TRUE(DSIPropertyUtilities::HasCatalogSupport(&m_connection));
    EXPECT_TRUE(DSIPropertyUtilities::HasSchemaSupport(&m_connection));
    EXPECT_FALSE(DSIPropertyUtilities::HasStoredProcedureSupport(&m_connection));
    EXPECT_FALSE(DSIPropertyUtilities::HasTransactionSupport(&m_connection));
}

TEST_F(DSIConnectionTest, ReadOnlyIsCaseSensitive)
{
    DSIPropertyUtilities::SetReadOnly(&m_connection, true);
    EXPECT_TRUE(DSIPropertyUtilities::IsReadOnly(&m_connection));
    // SetReadOnly writes "Y" to key 40. A lower-case "y" in its place must not count as read-only.
    m_connection.SetProperty(DSIConnPropertyKey(40), WString(L"y"));
    EXPECT_FALSE(DSIPropertyUtilities::IsReadOnly(&m_connection));
}

TEST_F(DSIConnectionTest, SupportSetters)
{
    DSIPropertyUtilities::SetCatalogSupport(&m_connection, false);
    EXPECT_EQ("N", ValueText(m_connection.GetProperty(DSIConnPropertyKey(9))));
    EXPECT_FALSE(DSIPropertyUtilities::HasCatalogSupport(&m_connection));

    DSIPropertyUtilities::SetSchemaSupport(&m_connection, false);
    // Schema support is switched off by a numeric 0 in key 81, not by an "N" as for catalogs in
    // key 9.
    EXPECT_EQ("0", ValueText(m_connection.GetProperty(DSIConnPropertyKey(81))));
    EXPECT_FALSE(DSIPropertyUtilities::HasSchemaSupport(&m_connection));

    DSIPropertyUtilities::SetStoredProcedureSupport(&m_connection, true);
    EXPECT_EQ("procedure", ValueText(m_connection.GetProperty(DSIConnPropertyKey(96))));
    EXPECT_TRUE(DSIPropertyUtilities::HasStoredProcedureSupport(&m_connection));

    // Only the low 16 bits are kept: 0x10002 is 65538, and 65538 - 65536 leaves 2.
    DSIPropertyUtilities::SetTransactionSupport(&m_connection, 0x10002);
    EXPECT_EQ("2", ValueText(m_connection.GetProperty(DSIConnPropertyKey(136))));
    EXPECT_TRUE(DSIPropertyUtilities::HasTransactionSupport(&m_connection));
}

// Every key each support setter writes, with its type, for true and for false.
TEST_F(DSIConnectionTest, SupportSettersWriteEveryKeyForBothFlags)
{
    // One property that a setter must write: its key, its type by the numbers of TypeName, and its
    // ValueText after true and after false.
    struct Written
    {
        int m_key;
        int m_type;
        const char* m_whenTrue;
        const char* m_whenFalse;
    };
    struct Case
    {
        const char* m_name;
        // The table fits setters that take a bool. SetTransactionSupport is called with a number,
        // so it is tested in SupportSetters instead.
        void (*m_set)(IConnection*, bool);
        std::vector<Written> m_keys;
    };
    const Case cases[] = {
        {"catalog", &DSIPropertyUtilities::SetCatalogSupport, {{9, 2, "Y", "N"}, {11, 2, "catalog", ""}, {12, 4, "31", "0"}}},
        {"schema", &DSIPropertyUtilities::SetSchemaSupport, {{99, 2, "schema", ""}, {100, 4, "31", "0"}, {81, 6, "256", "0"}}},
        {"procedure", &DSIPropertyUtilities::SetStoredProcedureSupport, {{96, 2, "procedure", ""}, {97, 2, "Y", "N"}}},
        {"read only", &DSIPropertyUtilities::SetReadOnly, {{16, 4, "1", "0"}, {40, 2, "Y", "N"}}},
    };
    for (const Case& c : cases)
    {
        // From the opposite state, so that every key must really be written.
        for (bool flag : {true, false, true})
        {
            // The first true may find a key that already has the right value; the false and true
            // after it change the value both ways.
            c.m_set(&m_connection, flag);
            for (const Written& w : c.m_keys)
            {
                AttributeData* value = m_connection.GetProperty(DSIConnPropertyKey(w.m_key));
                EXPECT_EQ(w.m_type, static_cast<int>(value->GetType())) << c.m_name << " key " << w.m_key;
                EXPECT_EQ(flag ? w.m_whenTrue : w.m_whenFalse, ValueText(value)) << c.m_name << " " << flag << " key " << w.m_key;
            }
        }
    }
    // The catalog setter leaves the catalog-name length alone.
    m_connection.SetProperty(DSIConnPropertyKey(66), AttributeData::MakeNewUInt16AttributeData(7));
    // Key 66 holds 7, so a setter that touched the key would show.
    DSIPropertyUtilities::SetCatalogSupport(&m_connection, false);
    EXPECT_EQ("7", ValueText(m_connection.GetProperty(DSIConnPropertyKey(66))));
}

TEST_F(DSIConnectionTest, TestsAnswerFalseForMissingOrMistypedKeys)
{
    // A connection without defaults has none of the keys, and GetProperty throws for them. The
    // helpers must turn that into false instead of letting the error out.
    TestConnection empty(&m_environment, false);
    EXPECT_FALSE(DSIPropertyUtilities::IsReadOnly(&empty));
    EXPECT_FALSE(DSIPropertyUtilities::HasCatalogSupport(&empty));
    EXPECT_FALSE(DSIPropertyUtilities::HasSchemaSupport(&empty));
    EXPECT_FALSE(DSIPropertyUtilities::HasStoredProcedureSupport(&empty));
    EXPECT_FALSE(DSIPropertyUtilities::HasTransactionSupport(&empty));
    // 2 is the value that meant support in SupportSetters, but here it is stored as UInt32, so the
    // wrong type alone must make the answer false.
    m_connection.SetProperty(DSIConnPropertyKey(136), AttributeData::MakeNewUInt32AttributeData(2));
    EXPECT_FALSE(DSIPropertyUtilities::HasTransactionSupport(&m_connection));
}

TEST_F(DSIConnectionTest, RejectedCatalogKeepsThePreviousOne)
{
    // A valid catalog goes in first, so that there is an earlier value which both refused calls
    // must leave in place.
    m_connection.SetProperty(DSIConnPropertyKey(22), WString(L"sales"));
    const orvex_wstring rejected(L"x");
    const Orvex::Support::ErrorException e = CatchError<InvalidCatalogException>(
        [&] { m_connection.SetProperty(DSIConnPropertyKey(22), WString(L"x")); });
    EXPECT_EQ("InvalidCurrentCatalog", KeyOf(e));
    // 3D000 is the SQLSTATE for an invalid catalog name.
    EXPECT_EQ(Orvex::Support::DIAG_3D000, e.GetStateKey());
    EXPECT_EQ(2, e.GetComponentId());
    EXPECT_EQ(std::vector<std::string>{ "x" }, ParamsOf(e));
    EXPECT_EQ("sales", ValueText(m_connection.GetProperty(DSIConnPropertyKey(22))));
    // A catalog that is not a wide string is refused too, and freed.
    EXPECT_THROW(
        m_connection.SetProperty(DSIConnPropertyKey(22), AttributeData::MakeNewUInt32AttributeData(1)),
        Orvex::Support::ErrorException);
    EXPECT_EQ("sales", ValueText(m_connection.GetProperty(DSIConnPropertyKey(22))));
}

TEST_F(DSIConnectionTest, BaseRefusesTransactionsAndCustomProperties)
{
    // The base class refuses all three transaction calls with an error and does not quietly ignore
    // them.
    EXPECT_EQ("FuncNotSupported", KeyOf(CatchError<DSIException>([&] { m_connection.BeginTransaction(); })));
    EXPECT_EQ("FuncNotSupported", KeyOf(CatchError<DSIException>([&] { m_connection.Commit(); })));
    EXPECT_EQ("FuncNotSupported", KeyOf(CatchError<DSIException>([&] { m_connection.Rollback(); })));
    // For a custom key the question itself answers false, while setting, reading or asking for its
    // type throws.
    EXPECT_FALSE(m_connection.IsCustomProperty(5));
    const DSIException e = CatchError<DSIException>(
        [&] { m_connection.SetCustomProperty(5, AttributeData::MakeNewUInt32AttributeData(1)); });
    EXPECT_EQ("CustomPropNotFound", KeyOf(e));
    EXPECT_EQ(std::vector<std::string>{ "5" }, ParamsOf(e));
    EXPECT_THROW(m_connection.GetCustomProperty(5), DSIException);
    EXPECT_THROW(m_connection.GetCustomPropertyType(5), DSIException);
}

TEST_F(DSIConnectionTest, NativeSqlAndClone)
{
    orvex_wstring out;
    // The base class copies the text as it is: even the ODBC escape {fn NOW()} is not translated.
    m_connection.ToNativeSQL(orvex_wstring(L"SELECT {fn NOW()}"), out);
    EXPECT_EQ(orvex_wstring(L"SELECT {fn NOW()}"), out);

    // The map starts with a foreign key, 999, to show that ClonePropertyMap replaces the old
    // content and does not merge into it.
    DSIConnPropertyMap copies{ { DSIConnPropertyKey(999), AttributeData::MakeNewUInt32AttributeData(3) } };
    m_connection.ClonePropertyMap(copies);
    EXPECT_EQ(165u, copies.size());
    EXPECT_EQ(0u, copies.count(DSIConnPropertyKey(999)));
    EXPECT_EQ("catalog", ValueText(copies.at(DSIConnPropertyKey(11))));
    // The map holds copies that belong to the caller, so deleting them leaves the connection's own
    // values alone.
    for (auto& entry : copies)
    {
        delete entry.second;
    }
}

TEST_F(DSIConnectionTest, SettingHelpersAreCaseInsensitive)
{
    DSIConnSettingRequestMap request{ { orvex_wstring(L"HOST"), Variant(orvex_wstring(L"impala.local")) } };
    // The request spells the name "HOST" and the lookup asks for "host", so case must not matter.
    EXPECT_EQ(orvex_wstring(L"impala.local"), m_connection.GetRequiredSetting(orvex_wstring(L"host"), request).GetWStringValue());

    const DSIException missing = CatchError<DSIException>(
        [&] { m_connection.GetRequiredSetting(orvex_wstring(L"Port"), request); });
    EXPECT_EQ("DSIReqSettingNotFound", KeyOf(missing));
    EXPECT_EQ(Orvex::Support::DIAG_28000, missing.GetStateKey());
    // The message names the setting as the caller spelled it, "Port".
    EXPECT_EQ(std::vector<std::string>{ "Port" }, ParamsOf(missing));

    const Variant* found = nullptr;
    EXPECT_TRUE(m_connection.GetOptionalSetting(orvex_wstring(L"hOsT"), request, &found));
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(orvex_wstring(L"impala.local"), found->GetWStringValue());
    // Starts as a valid pointer, so the test can see that a failed lookup returns false and does
    // not write to its output.
    const Variant* untouched = found;
    EXPECT_FALSE(m_connection.GetOptionalSetting(orvex_wstring(L"UID"), request, &untouched));
    EXPECT_EQ(found, untouched);
}

TEST_F(DSIConnectionTest, VerifyAddsOnlyMissingSettings)
{
    DSIConnSettingRequestMap request{ { orvex_wstring(L"host"), Variant(orvex_wstring(L"h")) } };
    DSIConnSettingResponseMap response;
    // "HOST" finds the "host" of the request, so there is nothing to ask for and the response
    // stays empty.
    m_connection.VerifyRequiredSetting(orvex_wstring(L"HOST"), request, response);
    EXPECT_TRUE(response.empty());

    m_connection.VerifyRequiredSetting(orvex_wstring(L"UID"), request, response);
    m_connection.VerifyOptionalSetting(orvex_wstring(L"PWD"), request, response);
    ASSERT_EQ(2u, response.size());
    // Found as "uid" although it was added as "UID": the response map ignores case too, while the
    // label keeps the spelling asked for.
    ConnectionSetting* uid = response.at(orvex_wstring(L"uid"));
    EXPECT_TRUE(uid->IsRequired());
    orvex_wstring label;
    uid->GetLabel(label);
    EXPECT_EQ(orvex_wstring(L"UID"), label);
    ASSERT_EQ(1u, uid->GetValues().size());
    EXPECT_EQ(orvex_wstring(L"?"), uid->GetValues()[0].GetWStringValue());
    EXPECT_TRUE(response.at(orvex_wstring(L"PWD"))->IsOptional());

    // A setting already listed stays as it is.
    m_connection.VerifyOptionalSetting(orvex_wstring(L"uid"), request, response);
    // Verifying "uid" as optional must find the "UID" entry and must not turn a required setting
    // into an optional one.
    EXPECT_TRUE(response.at(orvex_wstring(L"UID"))->IsRequired());
    // The settings in the response belong to the caller.
    for (auto& entry : response)
    {
        delete entry.second;
    }
}

TEST_F(DSIConnectionTest, DataSourceNameIsFixedByTheFirstCall)
{
    EXPECT_EQ(orvex_wstring(L""), m_connection.GetDataSourceName());
    EXPECT_FALSE(m_connection.GetDataSourceName().IsNull());
    // The name was already read as empty and is kept from that first call, so a "dsn" arriving now
    // changes nothing. The second connection connects before its first read and gets "Impala".
    m_connection.Connect({ { orvex_wstring(L"dsn"), Variant(orvex_wstring(L"Impala")) } });
    EXPECT_EQ(orvex_wstring(L""), m_connection.GetDataSourceName());

    TestConnection later(&m_environment);
    later.Connect({ { orvex_wstring(L"dsn"), Variant(orvex_wstring(L"Impala")) } });
    EXPECT_EQ(orvex_wstring(L"Impala"), later.GetDataSourceName());
}

TEST_F(DSIConnectionTest, LocaleFromTheSettingsOrTheDriverLocale)
{
    TestConnection german(&m_environment);
    german.Connect({ { orvex_wstring(L"Locale"), Variant(orvex_wstring(L"de-DE")) } });
    EXPECT_EQ("de-DE", german.GetLocale());
    // This connection has no settings, so the answer comes from the fallback, and the test asks
    // only that there is one.
    EXPECT_FALSE(m_connection.GetLocale().empty());
}

TEST_F(DSIConnectionTest, Listeners)
{
    EXPECT_EQ(nullptr, m_connection.GetWarningListener());
    EXPECT_EQ(&m_environment, m_connection.GetParentEnvironment());
}

} // namespace
