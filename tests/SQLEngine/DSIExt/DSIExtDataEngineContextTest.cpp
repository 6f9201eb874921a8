/*
 * Exercises how a data engine, the contexts built on it and the connection's properties work
 * together. A test engine serves type rows from memory and counts the requests, which makes lazy
 * and repeated reads visible. Contexts come either from InstallNewContext or straight from the
 * constructor, and most tests change a property before or after that moment to show which value
 * the context keeps. Parameterized suites cover the flags that depend on the exact spelling of a
 * property.
 */
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"

#include "DSI/DSIException.h"
#include "DSI/Metadata/MetadataTestSupport.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/ThrownError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using SQLEngineTestSupport::ThrownKey;
using Orvex::DSI::DSIConnPropertyKey;
using Orvex::DSI::DSIMetadataRestrictionMap;
using Orvex::DSI::DSIMetadataSource;
using Orvex::DSI::DSIMetadataTableID;
using Orvex::DSI::DSIOutputMetadataColumnTag;
using Orvex::DSI::IQueryExecutor;
using Orvex::DSI::Test::CatalogObjects;
using Orvex::DSI::Test::Cell;
using Orvex::DSI::Test::InMemorySource;
using Orvex::DSI::Test::Row;
using Orvex::SQLEngine::DSIExtDataEngineContext;
using Orvex::SQLEngine::DSIExtDataEnginePropertyKey;
using Orvex::SQLEngine::DSIExtSqlDataEngine;
using Orvex::Support::AttributeData;
using Orvex::Support::orvex_wstring;

namespace {

// TYPE_NAME and DATA_TYPE of the type-information source.
Row TypeRow(const char* name, std::int16_t code)
{
    Row row;
    row[DSIOutputMetadataColumnTag(16)] = Cell(name);
    row[DSIOutputMetadataColumnTag(15)] = Cell(code);
    return row;
}

// Engine whose metadata consists of the rows in m_types. The second using-declaration makes
// InstallNewContext public here, so a test can start a new context without preparing a statement.
class TypeEngine : public DSIExtSqlDataEngine
{
public:
    using DSIExtSqlDataEngine::DSIExtSqlDataEngine;
    using DSIExtSqlDataEngine::InstallNewContext;

    // Each request is counted first, whatever table it names. The table check comes before the
    // armed failure, so a request for another table returns null and leaves m_failNext set for the
    // next type request.
    DSIMetadataSource* MakeNewMetadataTable(DSIMetadataTableID tableId, const DSIMetadataRestrictionMap& restrictions,
        const orvex_wstring&, const orvex_wstring&, bool) override
    {
        ++m_typeRequests;
        if (Orvex::DSI::DSI_TYPE_INFO_METADATA != tableId)
        {
            return nullptr;
        }
        if (m_failNext)
        {
            // Disarmed before the throw, so exactly one request fails and a retry gets the rows.
            m_failNext = false;
            throw Orvex::DSI::DSIException(Orvex::Support::DiagState(101), orvex_wstring("FuncNotSupported"));
        }
        return new InMemorySource(restrictions, m_types);
    }

    IQueryExecutor* Prepare(const orvex_wstring&) override { return nullptr; }

    // Must be filled before the first type lookup of a context, because the context reads the rows
    // once and keeps the result.
    std::vector<Row> m_types;
    int m_typeRequests = 0;
    bool m_failNext = false;
};

std::string Text(AttributeData* value)
{
    return value->GetWStringValue()->GetAsUTF8();
}

class DSIExtDataEngineContextTest : public ::testing::Test
{
protected:
    void SetUp() override { Orvex::DSI::Test::EnsureCatalogSingletons(); }

    // Replaces a connection property. A context that already exists may have kept the earlier
    // value, so the place of this call relative to construction and first read is part of what a
    // test checks.
    void SetConnectionText(int key, const char* value)
    {
        m_objects.m_connection.SetProperty(DSIConnPropertyKey(key), AttributeData::MakeNewWStringAttributeData(orvex_wstring(value)));
    }

    // Owned by the fixture, so the statement and connection outlive the engines and contexts that
    // each test creates as locals with a pointer to the statement.
    CatalogObjects m_objects;
};

TEST_F(DSIExtDataEngineContextTest, EngineStartsWithTheDefaultProperties)
{
    TypeEngine engine(&m_objects.m_statement, true);
    // Expected defaults, indexed by property key. The nullptr at key 4 marks the one numeric
    // default, which must be 0; the other eleven are text.
    const char* const texts[] = {"N", "Y", "N", "Y", nullptr, "Y", "N", "N", "N", "N", "Y", "Y"};
    for (int key = 0; key < 12; ++key)
    {
        AttributeData* value = engine.GetProperty(DSIExtDataEnginePropertyKey(key));
        if (nullptr == texts[key])
        {
            EXPECT_EQ(0u, value->GetUInt32Value()) << key;
        }
        else
        {
            EXPECT_EQ(texts[key], Text(value)) << key;
        }
    }
    // Caught here instead of through ThrownKey because the message parameter, the unknown key as
    // text, is checked too.
    try
    {
        engine.GetProperty(DSIExtDataEnginePropertyKey(12));
        FAIL() << "key 12 has no default";
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ("InvalidDataEngineProp", e.GetMessageKeyOrText().GetAsUTF8());
        ASSERT_EQ(1u, e.GetMessageParams().size());
        EXPECT_EQ("12", e.GetMessageParams()[0].GetAsUTF8());
    }

    // The second constructor argument decides whether defaults are loaded: with false even key 0
    // is unknown. No context exists before InstallNewContext, so asking for one throws.
    TypeEngine bare(&m_objects.m_statement, false);
    EXPECT_EQ("InvalidDataEngineProp", ThrownKey([&] { bare.GetProperty(DSIExtDataEnginePropertyKey(0)); }));
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { bare.GetContext(); }));
    EXPECT_EQ("InvalidArgument", ThrownKey([] { TypeEngine orphan(nullptr, true); }));
    EXPECT_EQ("InvalidArgument", ThrownKey([] { DSIExtDataEngineContext orphan(nullptr, nullptr); }));

    // The default hooks: no pass-down handlers, default pass-down information.
    EXPECT_EQ(nullptr, engine.CreateOperationHandlerFactory().Get());
    EXPECT_NE(nullptr, engine.CreatePassdownInformation().Get());
}

// Installing a context fixes the engine properties it sees. Key 3 changes from "Y" to "N" and key
// 40 is added after the first install, so the first context still answers "Y" and rejects 40,
// while the second answers "N" and 7.
TEST_F(DSIExtDataEngineContextTest, ContextKeepsThePropertiesOfItsPrepare)
{
    TypeEngine engine(&m_objects.m_statement, true);
    engine.InstallNewContext();
    // A plain pointer that holds no share, so it is used only until the next install replaces the
    // engine's context.
    DSIExtDataEngineContext* first = engine.GetContext().Get();
    engine.SetProperty(DSIExtDataEnginePropertyKey(3), AttributeData::MakeNewWStringAttributeData(orvex_wstring("N")));
    engine.SetProperty(DSIExtDataEnginePropertyKey(40), AttributeData::MakeNewUInt32AttributeData(7));
    EXPECT_EQ("Y", Text(first->GetProperty(DSIExtDataEnginePropertyKey(3))));
    EXPECT_EQ("InvalidDataEngineProp", ThrownKey([&] { first->GetProperty(DSIExtDataEnginePropertyKey(40)); }));

    engine.InstallNewContext();
    DSIExtDataEngineContext* second = engine.GetContext().Get();
    EXPECT_EQ("N", Text(second->GetProperty(DSIExtDataEnginePropertyKey(3))));
    EXPECT_EQ(7u, second->GetProperty(DSIExtDataEnginePropertyKey(40))->GetUInt32Value());
    // Every context has all custom behaviour objects before anything is built.
    ASSERT_NE(nullptr, second->GetCustomBehaviorProvider());
    EXPECT_NE(nullptr, second->GetCustomBehaviorProvider()->GetCellComparatorFactory());
    EXPECT_NE(nullptr, second->GetCustomBehaviorProvider()->GetCollatorFactory());
    EXPECT_EQ(&engine, second->GetDataEngine());
}

// m_value is stored under engine property 0; m_isNull is the answer then expected from
// IsEmptyStringNull.
struct EmptyStringCase
{
    const char* m_name;
    const char* m_value;
    bool m_isNull;
};

class DSIExtEmptyStringTest : public DSIExtDataEngineContextTest, public ::testing::WithParamInterface<EmptyStringCase>
{
};

TEST_P(DSIExtEmptyStringTest, FlagIsYesWithoutCase)
{
    TypeEngine engine(&m_objects.m_statement, true);
    // Set before the context is built, since a context does not follow later changes to the
    // engine.
    engine.SetProperty(DSIExtDataEnginePropertyKey(0), AttributeData::MakeNewWStringAttributeData(orvex_wstring(GetParam().m_value)));
    DSIExtDataEngineContext context(&m_objects.m_statement, &engine);
    EXPECT_EQ(GetParam().m_isNull, context.IsEmptyStringNull());
}

// The whole value is compared, not its first letter: "y" counts as yes but "yes" does not.
INSTANTIATE_TEST_SUITE_P(Values, DSIExtEmptyStringTest,
    ::testing::Values(EmptyStringCase{"Upper", "Y", true}, EmptyStringCase{"Lower", "y", true},
        EmptyStringCase{"No", "N", false}, EmptyStringCase{"Word", "yes", false}, EmptyStringCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<EmptyStringCase>& info) { return std::string(info.param.m_name); });

// Unlike the empty-string flag, the catalog flag is compared with case, so "y" behaves like "N".
struct CatalogCase
{
    const char* m_name;
    const char* m_catalogsSupported;
    const char* m_seenCatalog; // after the connection's catalog changed
};

class DSIExtCurrentCatalogTest : public DSIExtDataEngineContextTest, public ::testing::WithParamInterface<CatalogCase>
{
};

TEST_P(DSIExtCurrentCatalogTest, FixedAtConstructionOnlyWhenCatalogsAreExactlyYes)
{
    SetConnectionText(9, GetParam().m_catalogsSupported);
    SetConnectionText(22, "before");
    // A null engine is accepted as long as there is a statement. With key 9 at "Y" the constructor
    // already reads key 22 and keeps "before"; otherwise the read waits for the first GetProperty,
    // which finds "after".
    DSIExtDataEngineContext context(&m_objects.m_statement, nullptr);
    SetConnectionText(22, "after");
    EXPECT_EQ(GetParam().m_seenCatalog, Text(context.GetProperty(DSIConnPropertyKey(22))));
    // Once read, it stays.
    SetConnectionText(22, "later");
    EXPECT_EQ(GetParam().m_seenCatalog, Text(context.GetProperty(DSIConnPropertyKey(22))));
}

INSTANTIATE_TEST_SUITE_P(Values, DSIExtCurrentCatalogTest,
    ::testing::Values(CatalogCase{"Yes", "Y", "before"}, CatalogCase{"LowerYes", "y", "after"},
        CatalogCase{"No", "N", "after"}),
    [](const ::testing::TestParamInfo<CatalogCase>& info) { return std::string(info.param.m_name); });

TEST_F(DSIExtDataEngineContextTest, DriverIsUnicodeUnlessTheApplicationIsAnsi)
{
    m_objects.m_connection.SetProperty(DSIConnPropertyKey(17), AttributeData::MakeNewInt32AttributeData(0));
    // Each check builds its own temporary context after the property is set, so the result does
    // not depend on whether an existing context would notice the change.
    EXPECT_TRUE(DSIExtDataEngineContext(&m_objects.m_statement, nullptr).IsDriverUnicode());
    m_objects.m_connection.SetProperty(DSIConnPropertyKey(17), AttributeData::MakeNewInt32AttributeData(1));
    EXPECT_FALSE(DSIExtDataEngineContext(&m_objects.m_statement, nullptr).IsDriverUnicode());
}

TEST_F(DSIExtDataEngineContextTest, TypeNamesMatchWithoutCaseAndTheFirstStays)
{
    TypeEngine engine(&m_objects.m_statement, true);
    // The engine hands type information back sorted by DATA_TYPE: each later spelling sorts after the first.
    engine.m_types = {TypeRow("INTEGER", 4), TypeRow("VARCHAR", 12), TypeRow("integer", 5), TypeRow("Varchar", 93)};
    DSIExtDataEngineContext context(&m_objects.m_statement, &engine);
    // Building the context requests no type information; the read is left to the first lookup.
    EXPECT_EQ(0, engine.m_typeRequests);
    // Rows 4 and 5 differ only in the case of their names, so both spellings give 4, the code that
    // sorts first.
    EXPECT_EQ(4, context.GetSqlTypeForTypeName(orvex_wstring("integer")));
    EXPECT_EQ(4, context.GetSqlTypeForTypeName(orvex_wstring("Integer")));
    EXPECT_EQ(12, context.GetSqlTypeForTypeName(orvex_wstring("varchar")));
    // An unknown name yields 0 instead of an error, and a mere prefix such as "INTEGE" does not
    // match.
    EXPECT_EQ(0, context.GetSqlTypeForTypeName(orvex_wstring("BLOB")));
    EXPECT_EQ(0, context.GetSqlTypeForTypeName(orvex_wstring("INTEGE")));
    // Read once.
    EXPECT_EQ(1, engine.m_typeRequests);
}

// A failed read must not be kept as an empty type list. The first lookup passes the engine's
// exception on, the second asks again and finds 91, which brings the request count to 2.
TEST_F(DSIExtDataEngineContextTest, FailedTypeReadIsTriedAgain)
{
    TypeEngine engine(&m_objects.m_statement, true);
    engine.m_types = {TypeRow("DATE", 91)};
    engine.m_failNext = true;
    DSIExtDataEngineContext context(&m_objects.m_statement, &engine);
    EXPECT_EQ("FuncNotSupported", ThrownKey([&] { context.GetSqlTypeForTypeName(orvex_wstring("DATE")); }));
    EXPECT_EQ(91, context.GetSqlTypeForTypeName(orvex_wstring("date")));
    EXPECT_EQ(2, engine.m_typeRequests);
}

} // namespace
