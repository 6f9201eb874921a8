/*
 * Checks two AEUtils helpers that base their answer on connection properties read through a data
 * engine context. A test sets the properties on the connection first, then builds a context over
 * the statement and calls the helper. That order is needed because a context keeps the value it
 * has read, so a later change shows only in a new context.
 */
#include "AETestNodes.h"

#include "DSI/Metadata/MetadataTestSupport.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"

#include <gtest/gtest.h>

using namespace AETestNodes;
using Orvex::DSI::DSIConnPropertyKey;
using Orvex::DSI::Test::CatalogObjects;
using Orvex::Support::AttributeData;

namespace {

class AEUtilsContextTest : public ::testing::Test
{
protected:
    // Takes the property key as a plain number and stores the value as a wide string attribute.
    void SetText(int key, const char* value)
    {
        m_objects.m_connection.SetProperty(DSIConnPropertyKey(key), AttributeData::MakeNewWStringAttributeData(orvex_wstring(value)));
    }

    CatalogObjects m_objects;
};

struct AdjustCase
{
    const char* m_name;
    const char* m_catalogsSupported;
    // An empty term means that the source has no schemas.
    const char* m_schemaTerm;
    const char* m_catalog;
    const char* m_schema;
    bool m_useCurrentCatalog;
    const char* m_expected; // "catalog|schema" or the error key
};

class AEAdjustCatalogAndSchemaTest : public AEUtilsContextTest, public ::testing::WithParamInterface<AdjustCase>
{
};

TEST_P(AEAdjustCatalogAndSchemaTest, DefaultsOrRefusesTheQualifier)
{
    const AdjustCase& c = GetParam();
    // Of the three properties set here, the third is the current catalog, which is the same in
    // each case and fills in only where a case expects it.
    SetText(9, c.m_catalogsSupported);
    SetText(99, c.m_schemaTerm);
    SetText(22, "current");
    DSIExtDataEngineContext context(&m_objects.m_statement);
    // The call changes both names in place, so they are local copies of the case's values.
    orvex_wstring catalog(c.m_catalog);
    orvex_wstring schema(c.m_schema);
    std::string result = Thrown([&] { AEUtils::AdjustCatalogAndSchema(&context, catalog, schema, c.m_useCurrentCatalog); });
    if ("nothing thrown" == result)
    {
        // The bar keeps the two parts apart when one is empty: "|s" is a schema alone, "s|" a
        // catalog alone.
        result = catalog.GetAsUTF8() + "|" + schema.GetAsUTF8();
    }
    else
    {
        // Refused names stay as given.
        EXPECT_EQ(c.m_catalog, catalog.GetAsUTF8());
        EXPECT_EQ(c.m_schema, schema.GetAsUTF8());
    }
    EXPECT_EQ(c.m_expected, result);
}

// Without schemas, a lone schema name moves into the catalog, giving "s|" and not the current
// catalog, even though that was wanted. If a catalog is given too, or catalogs are not supported
// either, the schema has nowhere to go and is refused.
INSTANTIATE_TEST_SUITE_P(Sources, AEAdjustCatalogAndSchemaTest,
    ::testing::Values(AdjustCase{"BothSupported", "Y", "schema", "c", "s", true, "c|s"},
        AdjustCase{"CurrentCatalogFillsIn", "Y", "schema", "", "s", true, "current|s"},
        AdjustCase{"CurrentCatalogNotWanted", "Y", "schema", "", "s", false, "|s"},
        AdjustCase{"CatalogWithoutCatalogs", "N", "schema", "c", "", true, "CatalogNotSupported"},
        AdjustCase{"NoCatalogsNoCurrent", "N", "schema", "", "s", true, "|s"},
        AdjustCase{"LoneSchemaIsTheCatalog", "Y", "", "", "s", true, "s|"},
        AdjustCase{"CatalogAndSchemaWithoutSchemas", "Y", "", "c", "s", false, "SchemaNotSupported"},
        AdjustCase{"NeitherSupported", "N", "", "", "s", false, "SchemaNotSupported"}),
    [](const ::testing::TestParamInfo<AdjustCase>& info) { return std::string(info.param.m_name); });

TEST_F(AEUtilsContextTest, ReadOnlySourceRefusesDataChangesByName)
{
    m_objects.m_connection.SetProperty(DSIConnPropertyKey(16), AttributeData::MakeNewUInt32AttributeData(0));
    DSIExtDataEngineContext writable(&m_objects.m_statement);
    // This first check also makes the context read the property, which the repeated check after
    // the change depends on.
    EXPECT_EQ("nothing thrown", Thrown([&] { AEUtils::CheckReadOnly(&writable, orvex_wstring("INSERT")); }));

    m_objects.m_connection.SetProperty(DSIConnPropertyKey(16), AttributeData::MakeNewUInt32AttributeData(1));
    // A context keeps what it read first.
    EXPECT_EQ("nothing thrown", Thrown([&] { AEUtils::CheckReadOnly(&writable, orvex_wstring("INSERT")); }));
    // Built after the change, so this context sees the value 1 and refuses.
    DSIExtDataEngineContext readOnly(&m_objects.m_statement);
    // Thrown cannot serve here: it drops the last parameter as a line, but this error's only
    // parameter is the statement name.
    try
    {
        AEUtils::CheckReadOnly(&readOnly, orvex_wstring("DROP TABLE"));
        // Reached only when nothing was thrown, which would otherwise let the test pass unnoticed.
        FAIL();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ("InvalidOpDriverReadOnly", e.GetMessageKeyOrText().GetAsUTF8());
        // The size is asserted first because the next line reads element 0.
        ASSERT_EQ(1u, e.GetMessageParams().size());
        EXPECT_EQ("DROP TABLE", e.GetMessageParams()[0].GetAsUTF8());
    }
}

} // namespace
