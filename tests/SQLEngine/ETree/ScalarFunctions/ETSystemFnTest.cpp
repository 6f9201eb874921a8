/*
 * Checks the functions that give the current catalog, the user name and NULL, and then IFNULL. The
 * first two take their text from connection properties while they are being built, so the tests
 * set the properties first, build the nodes, and change the properties before reading. IFNULL is
 * watched from the side of its arguments: the tests count how often each is read and with what
 * size, because it reads its first argument once to learn whether it is null and again for the
 * data. Long values are also read in pieces and compared with the pieces of the plain argument.
 */
#include "ScalarFnTestSupport.h"

#include "DSI/Metadata/MetadataTestSupport.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETDatabaseFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETIfNullFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETNullFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETUserFn.h"
#include "SQLEngine/ThrownError.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Orvex::DSI::DSIConnPropertyKey;
using Orvex::SQLEngine::DSIExtDataEngineContext;
using Orvex::SQLEngine::ETDatabaseFn;
using Orvex::SQLEngine::ETIfNullFn;
using Orvex::SQLEngine::ETNullFn;
using Orvex::SQLEngine::ETUserFn;
using Orvex::Support::AttributeData;
using Orvex::Support::orvex_wstring;
using ScalarFnTestSupport::Arg;
using ScalarFnTestSupport::ResultRequest;
using ScalarFnTestSupport::ScalarFnArgs;
using SQLEngineTestSupport::ThrownKey;

namespace {

constexpr auto UTF16 = Orvex::Support::ENC_UTF_16LE;

// The current catalog and the user name of a connection; nullptr stands for the null string.
struct ConnectionTextCase
{
    const char* m_name;
    const char* m_catalog;
    const char* m_user;
    Orvex::Support::EncodingType m_resultEncoding;
};

class ETConnectionTextFnTest : public ::testing::TestWithParam<ConnectionTextCase>
{
protected:
    void SetText(int key, const char* value)
    {
        // A default-constructed string stands for the null string, so a null pointer must never
        // reach the constructor that takes text.
        m_objects.m_connection.SetProperty(DSIConnPropertyKey(key),
            AttributeData::MakeNewWStringAttributeData(nullptr == value ? orvex_wstring() : orvex_wstring(value)));
    }

    // Owns the connection whose properties are set and the statement from which the context is
    // made, so both outlive the context and the nodes of a test.
    Orvex::DSI::Test::CatalogObjects m_objects;
};

// Read once from properties 22 and 139 when the node is built: the context is gone, and the
// connection changed, before the rows are read.
TEST_P(ETConnectionTextFnTest, DeliversTheTextTakenAtConstruction)
{
    const ConnectionTextCase& c = GetParam();
    SetText(22, c.m_catalog);
    SetText(139, c.m_user);
    std::unique_ptr<ETDatabaseFn> database;
    std::unique_ptr<ETUserFn> user;
    {
        // The inner scope destroys the context before the first read; a node that kept the pointer
        // and looked the text up later would be using a dead object.
        DSIExtDataEngineContext context(&m_objects.m_statement);
        database.reset(new ETDatabaseFn(&context));
        user.reset(new ETUserFn(&context));
    }
    // If a node read its property at retrieval, both results would now be "Other".
    SetText(22, "Other");
    SetText(139, "Other");

    // A second row must give the same text again: reading the first one may not use it up.
    for (int row = 0; row < 2; ++row)
    {
        ResultRequest catalog(SQL_WCHAR, c.m_resultEncoding);
        ResultRequest name(SQL_WCHAR, c.m_resultEncoding);
        EXPECT_FALSE(database->RetrieveData(catalog.Get()));
        EXPECT_FALSE(user->RetrieveData(name.Get()));
        EXPECT_EQ(nullptr == c.m_catalog ? "NULL" : c.m_catalog, catalog.Shown()) << row;
        EXPECT_EQ(nullptr == c.m_user ? "NULL" : c.m_user, name.Shown()) << row;
    }
    EXPECT_EQ("ETDatabaseFn", database->GetLogString().GetAsUTF8());
    EXPECT_EQ("ETUserFn", user->GetLogString().GetAsUTF8());
}

// The 37-character catalog name must arrive uncut although it is longer than the declared length
// that its case name speaks of. The UTF-8 and UTF-32 cases expect the same text as the others, so
// only its encoding may change, and a null property must come out as NULL, not as an empty string.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETConnectionTextFnTest,
    ::testing::Values(ConnectionTextCase{"impalaWithUid", "Impala", "alice", UTF16},
        ConnectionTextCase{"defaultUser", "Impala", "User", UTF16},
        ConnectionTextCase{"longerThanDeclared", "a_catalog_name_longer_than_thirty_one", "User", UTF16},
        ConnectionTextCase{"utf8Result", "Impala", "jürgen", Orvex::Support::ENC_UTF_8},
        ConnectionTextCase{"utf32Result", "Impala", "jürgen", Orvex::Support::ENC_UTF_32LE},
        ConnectionTextCase{"nullStrings", nullptr, nullptr, UTF16}),
    [](const ::testing::TestParamInfo<ConnectionTextCase>& info) { return std::string(info.param.m_name); });

// The property is read in the constructor, so the error comes from building the node, before any
// row is asked for. This test runs once, without a parameter, and therefore must not call
// GetParam.
TEST_F(ETConnectionTextFnTest, PropertyThatIsNotTextIsRefused)
{
    m_objects.m_connection.SetProperty(DSIConnPropertyKey(139), AttributeData::MakeNewUInt32AttributeData(5));
    DSIExtDataEngineContext context(&m_objects.m_statement);
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { ETUserFn node(&context); }));
}

// The node takes no arguments and is read here without being opened.
TEST(ETNullFnTest, IsNullInEveryRow)
{
    ETNullFn node;
    for (int row = 0; row < 2; ++row)
    {
        ResultRequest result(SQL_WCHAR, UTF16);
        EXPECT_FALSE(node.RetrieveData(result.Get()));
        EXPECT_EQ("NULL", result.Shown());
    }
}

// IFNULL(a, b) over scripted arguments: the result, and how often each argument was evaluated.
struct IfNullCase
{
    const char* m_name;
    Arg m_a;
    Arg m_b;
    const char* m_result;
    int m_aCalls;
    int m_bCalls;
};

class ETIfNullFnTest : public ::testing::TestWithParam<IfNullCase>
{
};

TEST_P(ETIfNullFnTest, EvaluatesTheSecondOnlyWhenTheFirstIsNull)
{
    const IfNullCase& c = GetParam();
    ScalarFnArgs args({c.m_a, c.m_b}, Orvex::Support::ENC_UTF_8);
    ETIfNullFn node(args.Types(), args.List());
    node.Open();
    ResultRequest result(SQL_VARCHAR, Orvex::Support::ENC_UTF_8);
    EXPECT_FALSE(node.RetrieveData(result.Get()));
    EXPECT_EQ(c.m_result, result.Shown());
    // The counts show which path was taken: a second read of the first argument means that it was
    // chosen, a read of the second that the first was null.
    EXPECT_EQ(c.m_aCalls, args.Node(0).Calls("RetrieveData"));
    EXPECT_EQ(c.m_bCalls, args.Node(1).Calls("RetrieveData"));
}

// With a null first argument each argument is read once: the first to find the null, the second
// for its value. Otherwise the first is read twice and the second not at all. An empty string
// counts as a value and is returned as it is.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETIfNullFnTest,
    ::testing::Values(IfNullCase{"aNull", ScalarFnTestSupport::Null(), ScalarFnTestSupport::Text("x"), "x", 1, 1},
        IfNullCase{"aPresent", ScalarFnTestSupport::Text("abc"), ScalarFnTestSupport::Text("x"), "abc", 2, 0},
        IfNullCase{"aEmptyIsNotNull", ScalarFnTestSupport::Text(""), ScalarFnTestSupport::Text("x"), "", 2, 0},
        IfNullCase{"bothNull", ScalarFnTestSupport::Null(), ScalarFnTestSupport::Null(), "NULL", 1, 1}),
    [](const ::testing::TestParamInfo<IfNullCase>& info) { return std::string(info.param.m_name); });

// A long value read in pieces through IFNULL gives the pieces, and the answers, of reading the
// argument itself; the same whichever argument is chosen.
TEST(ETIfNullFnPiecesTest, LongValueReadsInPiecesAsTheArgumentItself)
{
    std::string longValue;
    for (int i = 0; i < 700; ++i)
    {
        // The letters repeat every 26 places, which does not divide 256, so the pieces start with
        // different letters ("a", "w" and "s") and a piece taken from a wrong offset does not
        // match.
        longValue += static_cast<char>('a' + i % 26);
    }
    for (const bool chooseFirst : {true, false})
    {
        // In the second round the first argument is null, so the same long value has to come
        // through the second argument.
        ScalarFnArgs args({chooseFirst ? Arg{SQL_VARCHAR, longValue.c_str()} : ScalarFnTestSupport::Null(),
                              Arg{SQL_VARCHAR, longValue.c_str()}},
            Orvex::Support::ENC_UTF_8);
        ETIfNullFn node(args.Types(), args.List());
        node.Open();
        std::string whole;
        bool more = true;
        int pieces = 0;
        // The 700 bytes come as 256, 256 and 188, so the node answers true twice and then false,
        // which ends the loop after three pieces.
        for (std::intptr_t offset = 0; more; offset += 256, ++pieces)
        {
            ResultRequest piece(SQL_VARCHAR, Orvex::Support::ENC_UTF_8, offset, 256);
            ResultRequest direct(SQL_VARCHAR, Orvex::Support::ENC_UTF_8, offset, 256);
            more = node.RetrieveData(piece.Get());
            // The expected piece is written straight from the value with the same offset and
            // limit, and its answer is compared along with its text.
            EXPECT_EQ(ETTestSupport::WriteScriptedPiece(&longValue, direct.Get()), more) << offset;
            EXPECT_EQ(direct.Shown(), piece.Shown()) << offset;
            whole += piece.Shown();
        }
        EXPECT_EQ(3, pieces) << chooseFirst;
        EXPECT_EQ(longValue, whole) << chooseFirst;
    }
}

} // namespace

namespace {

// A scripted argument that notes the maximum size and the holder of every request it fills.
class SizeWatchingExpr : public ETTestSupport::ETScriptedValueExpr
{
public:
    bool RetrieveData(Orvex::SQLEngine::ETDataRequest& request) override
    {
        // The notes are taken before the request is passed on, so they show it as the node sent
        // it.
        m_maxSizes.push_back(request.GetMaxSize());
        m_holders.push_back(request.GetSqlData());
        return ETScriptedValueExpr::RetrieveData(request);
    }
    std::vector<std::intptr_t> m_maxSizes;
    // These pointers are only compared, never followed, so it does not matter if a noted holder is
    // gone by the time of the check.
    std::vector<const Orvex::Support::SqlData*> m_holders;
};

// a is first asked for none of its data, into a holder of its own; the caller's request then goes
// to a itself, unchanged.
TEST(ETIfNullFnProbeTest, FirstArgumentIsProbedForNoneOfItsData)
{
    // Supplies the argument types and the second argument. Its own first argument is not used; the
    // watching one takes that place in the list.
    ScalarFnArgs types({ScalarFnTestSupport::Text("x"), ScalarFnTestSupport::Text("y")}, Orvex::Support::ENC_UTF_8);
    // Kept in a local pointer as well, because its notes are read after the list has been moved
    // into the node.
    Orvex::Support::SharedPtr<SizeWatchingExpr> a(new SizeWatchingExpr());
    a->SetValue(std::string(300, 'a'));
    Orvex::Support::AutoPtr<Orvex::SQLEngine::ETValueList> list(new Orvex::SQLEngine::ETValueList());
    list->AddNode(Orvex::Support::SharedPtr<Orvex::SQLEngine::ETValueExpr>(a.Get()));
    list->AddNode(Orvex::Support::SharedPtr<Orvex::SQLEngine::ETValueExpr>(&types.Node(1)));
    ETIfNullFn node(types.Types(), std::move(list));
    node.Open();
    // A limit of 100 on a value of 300 bytes makes the read partial, so the node must answer true,
    // and the limit tells the caller's request from the probe of size 0.
    ResultRequest result(SQL_VARCHAR, Orvex::Support::ENC_UTF_8, 0, 100);
    EXPECT_TRUE(node.RetrieveData(result.Get()));
    EXPECT_EQ(std::string(100, 'a'), result.Shown());
    ASSERT_EQ(2u, a->m_maxSizes.size());
    EXPECT_EQ(0, a->m_maxSizes[0]);
    EXPECT_NE(result.Get().GetSqlData(), a->m_holders[0]);
    EXPECT_EQ(100, a->m_maxSizes[1]);
    EXPECT_EQ(result.Get().GetSqlData(), a->m_holders[1]);
}

} // namespace
