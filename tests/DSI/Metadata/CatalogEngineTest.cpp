// A small in-memory catalog (three schemas, four tables, TABLE_CAT NULL on
// every row) answered through the data engine's MakeNewMetadataResult.

#include "DSI/DSIDataEngine.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "DSI/Metadata/BasicFilteredMetadataResult.h"
#include "DSI/Metadata/DSIEmptyMetadataSource.h"
#include "DSI/Metadata/DSIIdentifierQuoter.h"
#include "DSI/Metadata/DSIMetadataFilterFactory.h"
#include "DSI/Metadata/DSIMetadataRestrictionGenerator.h"
#include "DSI/Metadata/DSIOutputMetadataColumn.h"
#include "DSI/Metadata/DSIOutputMetadataColumnFactory.h"
#include "DSI/Metadata/DSITableTypeOnlyMetadataSource.h"
#include "DSI/Metadata/NullColumnsMetadataResult.h"
#include "MetadataTestSupport.h"
#include "Support/Variant.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Orvex::DSI;
using namespace Orvex::DSI::Test;
using Orvex::Support::orvex_wstring;
using Orvex::Support::Variant;

// One row of the catalog. There is no field for the catalog name, so TableRow never sets TABLE_CAT
// and column 0 of a tables result reads as NULL.
struct Table
{
    const char* schema;
    const char* name;
    const char* type;
    const char* remarks;  // null: a NULL cell
};

// The tests expect the rows in this order. The one table with remarks stands between tables
// without, which NullRemarksAfterValuesStayNull needs.
const Table CATALOG[] = {
    { "default", "t1", "TABLE", nullptr },
    { "sales", "orders", "TABLE", "all orders" },
    { "sales", "order_view", "VIEW", nullptr },
    { "hr", "staff", "TABLE", nullptr },
};

// A null remarks pointer leaves the tag out of the row, and the result then reports NULL for that
// column.
Row TableRow(const Table& table)
{
    Row row;
    row[DSI_TABLE_SCHEM_TAG] = table.schema;
    row[DSI_TABLE_NAME_TAG] = table.name;
    row[DSI_TABLE_TYPE_TAG] = table.type;
    if (table.remarks)
    {
        row[DSI_REMARKS_TAG] = table.remarks;
    }
    return row;
}

// The engine a data source supplies: the rows of each request, narrowed by
// the restriction map. Where a real source would send "USE <schema>", it
// records the statement, built only through the identifier quoter.
class CatalogEngine : public DSIDataEngine
{
public:
    using DSIDataEngine::DSIDataEngine;

    IQueryExecutor* Prepare(const orvex_wstring&) override { return nullptr; }

    // Builds a new source for the requested table and keeps no pointer to it. Only the schema
    // restriction is applied here; name and type arguments are left to the filters of the result
    // built around the source.
    DSIMetadataSource* MakeNewMetadataTable(DSIMetadataTableID id, const DSIMetadataRestrictionMap& restrictions,
        const orvex_wstring&, const orvex_wstring& quote, bool) override
    {
        // Kept as a copy so that a test can check, after the request, which arguments reached the
        // source.
        m_restrictions = restrictions;
        std::vector<Row> rows;
        switch (id)
        {
            case DSI_TABLES_METADATA:
            {
                orvex_wstring schema;
                // A statement is recorded only when QuoteRestriction returns true; schema then
                // holds the quoted name, as in USE `sales` for the argument sales.
                if (DSIIdentifierQuoter::QuoteRestriction(restrictions, DSI_TABLE_SCHEM_TAG, quote, schema))
                {
                    m_statements.push_back("USE " + schema.GetAsUTF8());
                }
                for (const Table& table : CATALOG)
                {
                    const auto exact = restrictions.find(DSI_TABLE_SCHEM_TAG);
                    // The end check comes first because exact is dereferenced last. With filtering
                    // off the map can hold a raw pattern such as sal%, which equals no schema, so
                    // the comparison must be skipped or every row would be lost. The false
                    // argument makes it ignore case: SALES finds sales.
                    if ((restrictions.end() == exact) || !ShouldPerformFiltering() ||
                        exact->second.IsEqual(orvex_wstring(table.schema), false))
                    {
                        rows.push_back(TableRow(table));
                    }
                }
                return new InMemorySource(restrictions, rows);
            }
            case DSI_SCHEMAONLY_METADATA:
                // The restrictions do not narrow this list: a request that names the catalog
                // impala still gets the three schemas.
                for (const char* schema : { "default", "sales", "hr" })
                {
                    rows.push_back(Row{ { DSI_TABLE_SCHEM_TAG, Cell(schema) } });
                }
                return new InMemorySource(restrictions, rows);
            case DSI_TABLETYPEONLY_METADATA:
                return new DSITableTypeOnlyMetadataSource(restrictions);
            case DSI_TYPE_INFO_METADATA:
                // TypeInfoTypesFollowTheOdbcVersion expects 9 to become 91 and 93 to become 11.
                // Neither 9 nor 93 has a row here, so an argument passed on unchanged would find
                // nothing.
                for (const std::int16_t type : { 91, 11, 12, 4 })
                {
                    rows.push_back(Row{ { DSI_DATA_TYPE_TAG, Cell(type) }, { DSI_TYPE_NAME_TAG, Cell("T") } });
                }
                return new InMemorySource(restrictions, rows);
            default:
                // The result is still expected to have its columns, as
                // NoSourceGivesAnEmptyResultWithItsColumns checks with id 5.
                return nullptr;
        }
    }

    DSIMetadataRestrictionMap m_restrictions;
    std::vector<std::string> m_statements;
};

// Request runs one catalog function against a new CatalogEngine, Read turns the result into text
// rows, and a test then looks at what the engine recorded.
class CatalogThroughEngine : public testing::Test
{
protected:
    std::unique_ptr<IResult> Request(int id, const std::vector<Variant>& arguments, bool metadataId = false)
    {
        // A new engine starts without statements or restrictions, so checks on m_engine concern
        // the latest request and must run before the next one.
        m_engine.reset(new CatalogEngine(&m_objects.m_statement));
        return std::unique_ptr<IResult>(m_engine->MakeNewMetadataResult(
            DSIMetadataTableID(id), arguments, orvex_wstring(L"\\"), orvex_wstring(L"`"), metadataId));
    }

    // The given result columns of every row, "|"-separated.
    static std::vector<std::string> Read(IResult& result, std::vector<std::uint16_t> columns)
    {
        std::vector<std::string> rows;
        // One holder serves every cell of every row, so a NULL that did not reset it would show up
        // as the text of an earlier cell.
        TextHolder holder;
        while (result.Move(DIR_NEXT, 0))
        {
            std::string row;
            for (std::uint16_t column : columns)
            {
                result.RetrieveData(column, holder.Get(), 0, -1);
                row += (row.empty() ? "" : "|") + holder.Text();
            }
            rows.push_back(row);
        }
        return rows;
    }

    static Variant Text(const char* value) { return Variant(orvex_wstring(value)); }

    // Declared before m_engine, which is given a pointer to the statement in here and so has to be
    // destroyed first.
    CatalogObjects m_objects;
    std::unique_ptr<CatalogEngine> m_engine;
};

TEST_F(CatalogThroughEngine, TablesOfOneSchemaAndType)
{
    // The engine narrows the rows to orders and order_view by schema; the type list then removes
    // order_view, which is a VIEW.
    auto result = Request(0, { Variant(), Text("sales"), Text("%"), Text("'TABLE'") });
    EXPECT_EQ(5, result->GetSelectColumns()->GetColumnCount());
    EXPECT_EQ((std::vector<std::string>{ "NULL|sales|orders|TABLE|all orders" }), Read(*result, { 0, 1, 2, 3, 4 }));
    // Neither the % name nor the type list becomes a restriction while the result does the
    // filtering.
    EXPECT_EQ((std::map<DSIOutputMetadataColumnTag, orvex_wstring>{ { DSI_TABLE_SCHEM_TAG, orvex_wstring(L"sales") } }),
        m_engine->m_restrictions);
    EXPECT_EQ(std::vector<std::string>{ "USE `sales`" }, m_engine->m_statements);
}

TEST_F(CatalogThroughEngine, NullRemarksAfterValuesStayNull)
{
    auto result = Request(0, { Variant(), Text("%"), Text("%"), Variant() });
    EXPECT_EQ((std::vector<std::string>{ "t1|NULL", "orders|all orders", "order_view|NULL", "staff|NULL" }),
        Read(*result, { 2, 4 }));
}

TEST_F(CatalogThroughEngine, EmptyCatalogMeansTablesWithoutCatalog)
{
    // Every row has a NULL catalog, which is compared as empty text: the argument "" keeps all
    // four tables, impala keeps none.
    EXPECT_EQ(4u, Read(*Request(0, { Text(""), Variant(), Variant(), Variant() }), { 2 }).size());
    EXPECT_TRUE(Read(*Request(0, { Text("impala"), Variant(), Variant(), Variant() }), { 2 }).empty());
}

TEST_F(CatalogThroughEngine, MetadataIdMatchesIdentifiersWithoutCase)
{
    // The engine yields the two tables of sales and the identifier filter picks order_view. The
    // name reaches the source in upper case, without its two trailing blanks.
    auto result = Request(0, { Variant(), Text("SALES"), Text("Order_View  "), Variant() }, true);
    EXPECT_EQ((std::vector<std::string>{ "sales|order_view|VIEW" }), Read(*result, { 1, 2, 3 }));
    EXPECT_EQ(orvex_wstring(L"ORDER_VIEW"), m_engine->m_restrictions.at(DSI_TABLE_NAME_TAG));
}

TEST_F(CatalogThroughEngine, ArgumentsCannotChangeTheStatement)
{
    // The backtick in the argument is doubled, so the whole text stays one identifier. No schema
    // has that name, hence no rows.
    auto result = Request(0, { Variant(), Text("x`; DROP TABLE t; --"), Variant(), Variant() });
    EXPECT_TRUE(Read(*result, { 2 }).empty());
    EXPECT_EQ(std::vector<std::string>{ "USE `x``; DROP TABLE t; --`" }, m_engine->m_statements);
}

TEST_F(CatalogThroughEngine, SchemaListAndTableTypeList)
{
    auto schemas = Request(2, { Text("impala"), Text("%"), Text("") });
    EXPECT_EQ((std::vector<std::string>{ "NULL|default|NULL", "NULL|sales|NULL", "NULL|hr|NULL" }),
        Read(*schemas, { 0, 1, 2 }));
    // Checked before the next request replaces the engine. The catalog is passed on as a
    // restriction although no row is dropped for it.
    EXPECT_EQ(orvex_wstring(L"impala"), m_engine->m_restrictions.at(DSI_TABLE_CAT_TAG));
    auto types = Request(3, { Text(""), Text(""), Text(""), Text("%") });
    EXPECT_EQ((std::vector<std::string>{ "TABLE", "SYSTEM TABLE", "VIEW" }), Read(*types, { 3 }));
}

TEST_F(CatalogThroughEngine, NoSourceGivesAnEmptyResultWithItsColumns)
{
    auto result = Request(5, { Variant(), Text("sales"), Text("orders"), Text("%") });
    EXPECT_EQ(19, result->GetSelectColumns()->GetColumnCount());
    EXPECT_FALSE(result->Move(DIR_NEXT, 0));
}

TEST_F(CatalogThroughEngine, TypeInfoTypesFollowTheOdbcVersion)
{
    EXPECT_EQ(std::vector<std::string>{ "T" }, Read(*Request(13, { Variant(std::int16_t(9)) }), { 0 }));
    EXPECT_EQ(orvex_wstring(L"91"), m_engine->m_restrictions.at(DSI_DATA_TYPE_TAG));
    // The environment outlives the engines, so this setting holds for both requests below; the
    // last one, with type 0, gets all four rows.
    m_objects.m_environment.SetProperty(
        DSIEnvPropertyKey(3), Orvex::Support::AttributeData::MakeNewInt32AttributeData(2));
    EXPECT_EQ(std::vector<std::string>{ "T" }, Read(*Request(13, { Variant(std::int16_t(93)) }), { 0 }));
    EXPECT_EQ(orvex_wstring(L"11"), m_engine->m_restrictions.at(DSI_DATA_TYPE_TAG));
    EXPECT_EQ(4u, Read(*Request(13, { Variant(std::int16_t(0)) }), { 0 }).size());
}

TEST_F(CatalogThroughEngine, WithoutDsiFilteringTheSourceGetsEveryValue)
{
    // Set before Request creates the engine. The name none matches no table, so four rows show
    // that the result applied no filter, and the pattern and the quoted type list arrive in the
    // map as they were given.
    m_objects.m_driver.Set(22, Orvex::Support::AttributeData::MakeNewUInt32AttributeData(0));
    auto result = Request(0, { Variant(), Text("sal%"), Text("none"), Text("'VIEW'") });
    EXPECT_EQ(4u, Read(*result, { 2 }).size()) << "the filters are left to the source";
    EXPECT_EQ(orvex_wstring(L"sal%"), m_engine->m_restrictions.at(DSI_TABLE_SCHEM_TAG));
    EXPECT_EQ(orvex_wstring(L"'VIEW'"), m_engine->m_restrictions.at(DSI_TABLE_TYPE_TAG));
}

} // namespace
