/*
 * Compares the columns built by the output column factory for table ids 0 to 14 with hand-written
 * lists. Expected and actual columns are both flattened to one line of text by Describe, so a
 * mismatch can be read directly. Lengths that depend on the connection are written as words in the
 * lists; CONNECTION_LENGTHS translates them and also supplies the answers the fixture installs on
 * the test connection. Further tests cover changing lengths, a null statement and an unknown id.
 */
#include "DSI/DSIException.h"
#include "DSI/Metadata/DSIOutputMetadataColumn.h"
#include "DSI/Metadata/DSIOutputMetadataColumnFactory.h"
#include "MetadataTestSupport.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace Orvex::DSI;
using Orvex::DSI::Test::CatalogObjects;
using Orvex::DSI::Test::CatchError;
using Orvex::DSI::Test::KeyOf;
using Orvex::DSI::Test::ParamsOf;
using Orvex::Support::orvex_wstring;

// One row of a column table as the catalog documentation gives it: name,
// type ("5 unsigned" marks an unsigned type), nullable, length, tag.
struct GoldenColumn
{
    const char* name;
    // Compared with the number from GetSqlType, written as text.
    const char* type;
    // Only the exact text "yes" counts as nullable; anything else is read as not nullable.
    const char* nullable;
    // Either a key of CONNECTION_LENGTHS, a fixed number, or empty for an expected length of 0. A
    // misspelt key is not detected as such: it is taken as literal text and the comparison fails.
    const char* length;
    // Identifies the value independently of the column's name and position: tag 0 is TABLE_CAT in
    // one list and PROCEDURE_CAT in another.
    int tag;
};

// Shared by five entries of LISTS, ids 0 to 3 and 14. Their derivedIds are matched by position, so
// a column added or moved here affects those lists too.
const std::vector<GoldenColumn> TABLES = {
    { "TABLE_CAT", "-9", "yes", "catalog length", 0 },
    { "TABLE_SCHEM", "-9", "yes", "schema length", 1 },
    { "TABLE_NAME", "-9", "yes", "table length", 2 },
    { "TABLE_TYPE", "-9", "yes", "32", 3 },
    { "REMARKS", "-9", "yes", "254", 4 },
};

// GRANTOR may be null while GRANTEE may not, though both take their length from the user length.
const std::vector<GoldenColumn> TABLE_PRIVILEGES = {
    { "TABLE_CAT", "-9", "yes", "catalog length", 0 },
    { "TABLE_SCHEM", "-9", "yes", "schema length", 1 },
    { "TABLE_NAME", "-9", "yes", "table length", 2 },
    { "GRANTOR", "-9", "yes", "user length", 11 },
    { "GRANTEE", "-9", "no", "user length", 12 },
    { "PRIVILEGE", "-9", "no", "32", 13 },
    { "IS_GRANTABLE", "-9", "yes", "3", 14 },
};

// Tags do not follow column order: REMARKS keeps its shared tag 4 between tags 21 and 22.
const std::vector<GoldenColumn> COLUMNS = {
    { "TABLE_CAT", "-9", "yes", "catalog length", 0 },
    { "TABLE_SCHEM", "-9", "yes", "schema length", 1 },
    { "TABLE_NAME", "-9", "yes", "table length", 2 },
    { "COLUMN_NAME", "-9", "no", "column-name length", 10 },
    { "DATA_TYPE", "5", "no", "", 15 },
    { "TYPE_NAME", "-9", "no", "128", 16 },
    { "COLUMN_SIZE", "4", "yes", "", 17 },
    { "BUFFER_LENGTH", "4", "yes", "", 18 },
    { "DECIMAL_DIGITS", "5", "yes", "", 19 },
    { "NUM_PREC_RADIX", "5", "yes", "", 20 },
    { "NULLABLE", "5", "no", "", 21 },
    { "REMARKS", "-9", "yes", "254", 4 },
    { "COLUMN_DEF", "-9", "yes", "4000", 22 },
    { "SQL_DATA_TYPE", "5", "no", "", 23 },
    { "SQL_DATETIME_SUB", "5", "yes", "", 24 },
    { "CHAR_OCTET_LENGTH", "4", "yes", "", 25 },
    { "ORDINAL_POSITION", "4", "no", "", 26 },
    { "IS_NULLABLE", "-9", "yes", "254", 27 },
    { "USER_DATA_TYPE", "5 unsigned", "no", "", 72 },
};

// The table privilege columns with COLUMN_NAME inserted in fourth place.
const std::vector<GoldenColumn> COLUMN_PRIVILEGES = {
    { "TABLE_CAT", "-9", "yes", "catalog length", 0 },
    { "TABLE_SCHEM", "-9", "yes", "schema length", 1 },
    { "TABLE_NAME", "-9", "yes", "table length", 2 },
    { "COLUMN_NAME", "-9", "no", "column-name length", 10 },
    { "GRANTOR", "-9", "yes", "user length", 11 },
    { "GRANTEE", "-9", "no", "user length", 12 },
    { "PRIVILEGE", "-9", "no", "32", 13 },
    { "IS_GRANTABLE", "-9", "yes", "3", 14 },
};

// Primary and foreign key sides have separate tags, so both tables can be described in one row.
// FK_NAME with tag 41 comes before PK_NAME with tag 33, so sorting by tag would give the wrong
// order.
const std::vector<GoldenColumn> FOREIGN_KEYS = {
    { "PKTABLE_CAT", "-9", "yes", "catalog length", 29 },
    { "PKTABLE_SCHEM", "-9", "yes", "schema length", 30 },
    { "PKTABLE_NAME", "-9", "no", "table length", 31 },
    { "PKCOLUMN_NAME", "-9", "no", "column-name length", 32 },
    { "FKTABLE_CAT", "-9", "yes", "catalog length", 34 },
    { "FKTABLE_SCHEM", "-9", "yes", "schema length", 35 },
    { "FKTABLE_NAME", "-9", "no", "table length", 36 },
    { "FKCOLUMN_NAME", "-9", "no", "column-name length", 37 },
    { "KEY_SEQ", "5", "no", "", 38 },
    { "UPDATE_RULE", "5", "yes", "", 39 },
    { "DELETE_RULE", "5", "yes", "", 40 },
    { "FK_NAME", "-9", "yes", "column-name length", 41 },
    { "PK_NAME", "-9", "yes", "column-name length", 33 },
    { "DEFERRABILITY", "5", "yes", "", 42 },
};

// The names look like those of TABLES, but the tags are those of the primary key side of
// FOREIGN_KEYS: TABLE_CAT is 29 here, not 0.
const std::vector<GoldenColumn> PRIMARY_KEYS = {
    { "TABLE_CAT", "-9", "yes", "catalog length", 29 },
    { "TABLE_SCHEM", "-9", "yes", "schema length", 30 },
    { "TABLE_NAME", "-9", "no", "table length", 31 },
    { "COLUMN_NAME", "-9", "no", "column-name length", 32 },
    { "KEY_SEQ", "5", "no", "", 38 },
    { "PK_NAME", "-9", "yes", "column-name length", 33 },
};

// Has no catalog, schema or table columns; the tags 65 and 66 at the two ends appear in no other
// list.
const std::vector<GoldenColumn> SPECIAL_COLUMNS = {
    { "SCOPE", "5", "yes", "", 65 },
    { "COLUMN_NAME", "-9", "no", "column-name length", 10 },
    { "DATA_TYPE", "5", "no", "", 15 },
    { "TYPE_NAME", "-9", "no", "128", 16 },
    { "COLUMN_SIZE", "4", "yes", "", 17 },
    { "BUFFER_LENGTH", "4", "yes", "", 18 },
    { "DECIMAL_DIGITS", "5", "yes", "", 19 },
    { "PSEUDO_COLUMN", "5", "yes", "", 66 },
};

// Shared tags do not imply a shared definition. TABLE_NAME is not nullable here but is in TABLES,
// and ORDINAL_POSITION is a nullable type 5 here but a non-nullable type 4 in COLUMNS, with tag 26
// in both.
const std::vector<GoldenColumn> STATISTICS = {
    { "TABLE_CAT", "-9", "yes", "catalog length", 0 },
    { "TABLE_SCHEM", "-9", "yes", "schema length", 1 },
    { "TABLE_NAME", "-9", "no", "table length", 2 },
    { "NON_UNIQUE", "5", "yes", "", 43 },
    { "INDEX_QUALIFIER", "-9", "yes", "identifier length", 44 },
    { "INDEX_NAME", "-9", "yes", "column-name length", 45 },
    { "TYPE", "5", "no", "", 46 },
    { "ORDINAL_POSITION", "5", "yes", "", 26 },
    { "COLUMN_NAME", "-9", "yes", "column-name length", 10 },
    { "ASC_OR_DESC", "-8", "yes", "1", 47 },
    { "CARDINALITY", "4", "yes", "", 48 },
    { "PAGES", "4", "yes", "", 49 },
    { "FILTER_CONDITION", "-9", "yes", "column-name length", 50 },
};

// Catalog and schema reuse tags 0 and 1, while the procedure name has its own tag 5 and its own
// length property.
const std::vector<GoldenColumn> PROCEDURES = {
    { "PROCEDURE_CAT", "-9", "yes", "catalog length", 0 },
    { "PROCEDURE_SCHEM", "-9", "yes", "schema length", 1 },
    { "PROCEDURE_NAME", "-9", "no", "procedure length", 5 },
    { "NUM_INPUT_PARAMS", "4", "yes", "", 6 },
    { "NUM_OUTPUT_PARAMS", "4", "yes", "", 7 },
    { "NUM_RESULT_SETS", "4", "yes", "", 8 },
    { "REMARKS", "-9", "yes", "254", 4 },
    { "PROCEDURE_TYPE", "5", "yes", "", 9 },
};

// PROCEDURE_NAME is nullable here although PROCEDURES has it as not nullable. The blanks in IS
// RESULT SET COLUMN are part of the expected name.
const std::vector<GoldenColumn> PROCEDURE_COLUMNS = {
    { "PROCEDURE_CAT", "-9", "yes", "catalog length", 0 },
    { "PROCEDURE_SCHEM", "-9", "yes", "schema length", 1 },
    { "PROCEDURE_NAME", "-9", "yes", "procedure length", 5 },
    { "COLUMN_NAME", "-9", "no", "column-name length", 10 },
    { "COLUMN_TYPE", "5", "no", "", 28 },
    { "DATA_TYPE", "5", "no", "", 15 },
    { "TYPE_NAME", "-9", "no", "128", 16 },
    { "COLUMN_SIZE", "4", "yes", "", 17 },
    { "BUFFER_LENGTH", "4", "yes", "", 18 },
    { "DECIMAL_DIGITS", "5", "yes", "", 19 },
    { "NUM_PREC_RADIX", "5", "yes", "", 20 },
    { "NULLABLE", "5", "no", "", 21 },
    { "REMARKS", "-9", "yes", "254", 4 },
    { "COLUMN_DEF", "-9", "yes", "4000", 22 },
    { "SQL_DATA_TYPE", "5", "no", "", 23 },
    { "SQL_DATETIME_SUB", "5", "yes", "", 24 },
    { "CHAR_OCTET_LENGTH", "4", "yes", "", 25 },
    { "ORDINAL_POSITION", "4", "no", "", 26 },
    { "IS_NULLABLE", "-9", "yes", "254", 27 },
    { "IS RESULT SET COLUMN", "5 unsigned", "no", "", 71 },
    { "USER_DATA_TYPE", "5 unsigned", "no", "", 72 },
};

// No length here depends on the connection, which fits the test below that builds this list with a
// null statement. NUM_PREC_RADIX is type 4 here and type 5 in COLUMNS under the same tag 20.
const std::vector<GoldenColumn> TYPE_INFO = {
    { "TYPE_NAME", "-9", "no", "128", 16 },
    { "DATA_TYPE", "5", "no", "", 15 },
    { "COLUMN_SIZE", "4", "yes", "", 17 },
    { "LITERAL_PREFIX", "-9", "yes", "32", 53 },
    { "LITERAL_SUFFIX", "-9", "yes", "32", 54 },
    { "CREATE_PARAMS", "-9", "yes", "32", 55 },
    { "NULLABLE", "5", "no", "", 21 },
    { "CASE_SENSITIVE", "5", "no", "", 56 },
    { "SEARCHABLE", "5", "no", "", 57 },
    { "UNSIGNED_ATTRIBUTE", "5", "yes", "", 58 },
    { "FIXED_PREC_SCALE", "5", "no", "", 59 },
    { "AUTO_UNIQUE_VALUE", "5", "yes", "", 60 },
    { "LOCAL_TYPE_NAME", "-9", "yes", "128", 61 },
    { "MINIMUM_SCALE", "5", "yes", "", 62 },
    { "MAXIMUM_SCALE", "5", "yes", "", 63 },
    { "SQL_DATA_TYPE", "5", "no", "", 23 },
    { "SQL_DATETIME_SUB", "5", "yes", "", 24 },
    { "NUM_PREC_RADIX", "4", "yes", "", 20 },
    { "INTERVAL_PRECISION", "5", "yes", "", 64 },
    { "USER_DATA_TYPE", "5 unsigned", "no", "", 72 },
};

struct GoldenList
{
    const char* name;
    DSIMetadataTableID id;
    // Points at one of the file-scope lists above, which outlive every test, so several entries
    // can share TABLES without copying it.
    const std::vector<GoldenColumn>* columns;
    // If not empty, it needs one entry per column, because the test indexes it by column position
    // without a bounds check.
    std::vector<int> derivedIds;  // empty: 200 for every column
};

// The lists that narrow TABLES differ only in derived ids: 200 stands at the columns the list is
// about and 201 elsewhere. SchemaList has 200 in second place, at TABLE_SCHEM, and
// CatalogSchemaList has it in the first two.
const GoldenList LISTS[] = {
    { "Tables", DSIMetadataTableID(0), &TABLES, {} },
    { "CatalogList", DSIMetadataTableID(1), &TABLES, { 200, 201, 201, 201, 201 } },
    { "SchemaList", DSIMetadataTableID(2), &TABLES, { 201, 200, 201, 201, 201 } },
    { "TableTypeList", DSIMetadataTableID(3), &TABLES, { 201, 201, 201, 200, 201 } },
    { "TablePrivileges", DSIMetadataTableID(4), &TABLE_PRIVILEGES, {} },
    { "Columns", DSIMetadataTableID(5), &COLUMNS, {} },
    { "ColumnPrivileges", DSIMetadataTableID(6), &COLUMN_PRIVILEGES, {} },
    { "ForeignKeys", DSIMetadataTableID(7), &FOREIGN_KEYS, {} },
    { "PrimaryKeys", DSIMetadataTableID(8), &PRIMARY_KEYS, {} },
    { "SpecialColumns", DSIMetadataTableID(9), &SPECIAL_COLUMNS, {} },
    { "Statistics", DSIMetadataTableID(10), &STATISTICS, {} },
    { "Procedures", DSIMetadataTableID(11), &PROCEDURES, {} },
    { "ProcedureColumns", DSIMetadataTableID(12), &PROCEDURE_COLUMNS, {} },
    { "TypeInfo", DSIMetadataTableID(13), &TYPE_INFO, {} },
    { "CatalogSchemaList", DSIMetadataTableID(14), &TABLES, { 200, 200, 201, 201, 201 } },
};

// Distinct answers per kind of name, so that a length taken from the wrong
// property shows; the schema length answers 0, which means 1024.
const std::map<std::string, std::pair<int, std::uint16_t>> CONNECTION_LENGTHS = {
    { "catalog length", { 66, 128 } },
    { "schema length", { 81, 0 } },
    { "table length", { 83, 130 } },
    { "column-name length", { 68, 131 } },
    { "procedure length", { 78, 132 } },
    { "user length", { 85, 133 } },
    { "identifier length", { 76, 134 } },
};

// Resolves the length text of a column. "table length" gives 130, "schema length" is answered with
// 0 and so gives 1024, "254" is no key and is returned unchanged, and an empty text gives 0.
std::string ExpectedLength(const GoldenColumn& column)
{
    const auto found = CONNECTION_LENGTHS.find(column.length);
    if (CONNECTION_LENGTHS.end() == found)
    {
        return *column.length ? column.length : "0";
    }
    return std::to_string(0 == found->second.second ? 1024 : found->second.second);
}

// Builds the common text form of both sides. The first column of TABLES becomes "TABLE_CAT | -9 |
// yes | 128 | 0 | 200".
std::string Describe(const std::string& name, const std::string& type, bool nullable, const std::string& length, int tag, int derived)
{
    std::ostringstream text;
    text << name << " | " << type << " | " << (nullable ? "yes" : "no") << " | " << length << " | " << tag << " | "
         << derived;
    return text.str();
}

class OutputColumnGolden : public testing::TestWithParam<GoldenList>
{
protected:
    OutputColumnGolden()
    {
        // Each entry holds the property number and then its answer. They must be installed before
        // the factory runs, because it reads the lengths while building the columns.
        for (const auto& entry : CONNECTION_LENGTHS)
        {
            m_objects.SetConnectionLength(entry.second.first, entry.second.second);
        }
    }

    ~OutputColumnGolden() override
    {
        // The factory hands over raw pointers that the fixture owns. Freeing them here covers a
        // test body that ends early, and it happens while m_objects still exists, since members
        // are destroyed after this body.
        for (DSIOutputMetadataColumn* column : m_columns)
        {
            delete column;
        }
    }

    CatalogObjects m_objects;
    std::vector<DSIOutputMetadataColumn*> m_columns;
};

TEST_P(OutputColumnGolden, MatchesTheDocumentedList)
{
    const GoldenList& list = GetParam();
    DSIOutputMetadataColumnFactory::PopulateDSIOutputMetadataColumnList(&m_objects.m_statement, list.id, m_columns);

    std::vector<std::string> expected;
    // Expected lines are built in list order, so position matters in the comparison below.
    for (std::size_t i = 0; i < list.columns->size(); ++i)
    {
        const GoldenColumn& column = (*list.columns)[i];
        // Wrapping "yes" in a std::string makes this compare characters; two plain char pointers
        // would compare addresses.
        expected.push_back(Describe(column.name, column.type, std::string("yes") == column.nullable,
            ExpectedLength(column), column.tag, list.derivedIds.empty() ? 200 : list.derivedIds[i]));
    }
    std::vector<std::string> actual;
    for (DSIOutputMetadataColumn* column : m_columns)
    {
        orvex_wstring name;
        column->GetName(name);
        const Orvex::Support::SqlTypeMetadata* type = column->GetMetadata();
        // The unsigned mark is added for type 5 only, matching the "5 unsigned" spelling in the
        // lists; for other types IsUnsigned does not affect the text.
        const std::string typeText =
            std::to_string(type->GetSqlType()) + (type->IsUnsigned() && (5 == type->GetSqlType()) ? " unsigned" : "");
        actual.push_back(Describe(name.GetAsUTF8(), typeText, DSI_NULLABLE == column->IsNullable(),
            std::to_string(column->GetColumnMetadata()->m_columnLength), column->GetColumnTag(),
            column->GetDerivedColumnID()));

        // What every factory column shares.
        orvex_wstring label;
        column->GetLabel(label);
        EXPECT_EQ(name, label);
        EXPECT_EQ(0, column->GetSearchable());
        EXPECT_EQ(0, column->GetUpdatable());
        EXPECT_FALSE(column->IsUnnamed());
        EXPECT_FALSE(column->IsAutoUnique());
        EXPECT_FALSE(column->IsCaseSensitive());
    }
    // Comparing whole vectors also catches missing, extra and reordered columns.
    EXPECT_EQ(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(EveryCatalogFunction, OutputColumnGolden, testing::ValuesIn(LISTS),
    [](const testing::TestParamInfo<GoldenList>& info) { return std::string(info.param.name); });

TEST(OutputColumnFactory, LengthsFollowTheConnectionsCurrentAnswers)
{
    CatalogObjects objects;
    // Property 66 is the catalog length, used by the first column of table id 0. An answer of 0
    // must turn into 1024.
    objects.SetConnectionLength(66, 0);
    std::vector<DSIOutputMetadataColumn*> columns;
    DSIOutputMetadataColumnFactory::PopulateDSIOutputMetadataColumnList(&objects.m_statement, DSIMetadataTableID(0), columns);
    EXPECT_EQ(1024u, columns[0]->GetColumnMetadata()->m_columnLength);
    objects.SetConnectionLength(66, 128);
    // The same vector is passed again without clearing. The second call adds five more columns, so
    // index 5 is the new TABLE_CAT, built with the answer 128.
    DSIOutputMetadataColumnFactory::PopulateDSIOutputMetadataColumnList(&objects.m_statement, DSIMetadataTableID(0), columns);
    // Has to be fatal, because index 5 is read next and would be out of range in a shorter vector.
    ASSERT_EQ(10u, columns.size()) << "columns are appended";
    EXPECT_EQ(128u, columns[5]->GetColumnMetadata()->m_columnLength);
    for (DSIOutputMetadataColumn* column : columns)
    {
        delete column;
    }
}

TEST(OutputColumnFactory, TypeInfoNeedsNoStatement)
{
    // The singletons are set up explicitly because this test creates no CatalogObjects.
    Orvex::DSI::Test::EnsureCatalogSingletons();
    std::vector<DSIOutputMetadataColumn*> columns;
    DSIOutputMetadataColumnFactory::PopulateDSIOutputMetadataColumnList(nullptr, DSIMetadataTableID(13), columns);
    EXPECT_EQ(20u, columns.size());
    for (DSIOutputMetadataColumn* column : columns)
    {
        delete column;
    }
}

TEST(OutputColumnFactory, UnknownIdAppendsNothing)
{
    CatalogObjects objects;
    std::vector<DSIOutputMetadataColumn*> columns;
    const DSIException e = CatchError<DSIException>([&] {
        // 15 is one past the highest id in LISTS.
        DSIOutputMetadataColumnFactory::PopulateDSIOutputMetadataColumnList(&objects.m_statement, DSIMetadataTableID(15), columns);
    });
    EXPECT_EQ("InvalidMetadataTableID", KeyOf(e));
    EXPECT_EQ(std::vector<std::string>{ "15" }, ParamsOf(e));
    EXPECT_EQ(2, e.GetComponentId());
    // The failure leaves the caller's vector empty, so there is nothing to free.
    EXPECT_TRUE(columns.empty());
}

} // namespace
