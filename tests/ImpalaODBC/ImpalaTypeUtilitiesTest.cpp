/*
 * Checks the translation between Impala types and ODBC SQL types in both directions, and the
 * result columns built from it. Type ids and type names are mapped to SQL types by two
 * parameterized suites, whose tables mark a rejected entry with SQL type 0; the way back, the
 * parsing of decimal parameters and the column metadata are checked by loops over local cases.
 * Rejections go through ErrorKeyOf, which turns a thrown error into its key followed by its
 * parameters, so one comparison covers both.
 */
#include "ImpalaODBC/ImpalaTestObjects.h"
#include "ImpalaODBC/ImpalaTypeUtilities.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

namespace Orvex::ImpalaODBC::Test {
namespace {

// One Thrift type id and the SQL type it has to give.
struct TypeIdCase
{
    // Held as a plain number, which also serves for the test name and the expected error
    // parameter; the test casts it to the Thrift enum.
    int id;
    short sqlType;  // 0: unsupported
};

// Ids 7 and 14 both end as SQL_VARCHAR, and 8 gives the ODBC 3 code SQL_TYPE_TIMESTAMP. The gap
// from 9 to 13 and the ids listed after 15 have to be refused rather than fall back to some
// default type.
const std::vector<TypeIdCase> TYPE_ID_CASES = {
    { 0, SQL_BIT }, { 1, SQL_TINYINT }, { 2, SQL_SMALLINT }, { 3, SQL_INTEGER }, { 4, SQL_BIGINT },
    { 5, SQL_REAL }, { 6, SQL_DOUBLE }, { 7, SQL_VARCHAR }, { 8, SQL_TYPE_TIMESTAMP }, { 9, 0 }, { 10, 0 },
    { 11, 0 }, { 12, 0 }, { 13, 0 }, { 14, SQL_VARCHAR }, { 15, SQL_DECIMAL }, { 16, 0 }, { 17, 0 }, { 18, 0 },
    { 19, 0 }, { 20, 0 }, { 31, 0 },
};

class TypeIdTest : public testing::TestWithParam<TypeIdCase>
{
};

TEST_P(TypeIdTest, MapsOrRejectsWithTheId)
{
    const TypeIdCase& c = GetParam();
    const auto id = static_cast<HS2::TTypeId::type>(c.id);
    if (0 != c.sqlType)
    {
        EXPECT_EQ(c.sqlType, ImpalaTypeUtilities::MapImpalaTypeIdToSqlType(id));
    }
    else
    {
        // The error names the id in decimal: id 9 gives { "ImpalaUnsupportedType", "9" }. The
        // vector stands in parentheses because the macro would otherwise split its arguments at
        // the comma inside the braces.
        EXPECT_EQ((std::vector<std::string>{ "ImpalaUnsupportedType", std::to_string(c.id) }),
            ErrorKeyOf([&] { ImpalaTypeUtilities::MapImpalaTypeIdToSqlType(id); }));
    }
}

INSTANTIATE_TEST_SUITE_P(AllIds, TypeIdTest, testing::ValuesIn(TYPE_ID_CASES),
    [](const testing::TestParamInfo<TypeIdCase>& info) {
        return "Id" + std::to_string(info.param.id);
    });

struct TypeNameCase
{
    // Stands in for the name in the test's name, where characters such as the parentheses of
    // "decimal(10,2)" are not allowed. It has to be unique in the table.
    std::string label;
    std::string name;
    short sqlType;  // 0: unsupported
};

// "Int" and "INTEGER" map just as "int" does, but decimal is matched in lower case only, with or
// without parameters: "decimal(10,2)" gives SQL_DECIMAL, "DECIMAL(10,2)" and "Decimal" are
// refused. So is varchar(10), although string maps to SQL_VARCHAR.
const std::vector<TypeNameCase> TYPE_NAME_CASES = {
    { "int", "int", SQL_INTEGER },
    { "MixedInt", "Int", SQL_INTEGER },
    { "INTEGER", "INTEGER", SQL_INTEGER },
    { "boolean", "boolean", SQL_BIT },
    { "tinyint", "tinyint", SQL_TINYINT },
    { "smallint", "smallint", SQL_SMALLINT },
    { "bigint", "bigint", SQL_BIGINT },
    { "float", "float", SQL_REAL },
    { "double", "double", SQL_DOUBLE },
    { "string", "string", SQL_VARCHAR },
    { "timestamp", "timestamp", SQL_TYPE_TIMESTAMP },
    { "decimal_10_2", "decimal(10,2)", SQL_DECIMAL },
    { "decimal_bare_lower", "decimal", SQL_DECIMAL },
    { "DECIMAL_10_2", "DECIMAL(10,2)", 0 },
    { "DECIMAL", "DECIMAL", 0 },
    { "Decimal", "Decimal", 0 },
    { "varchar_10", "varchar(10)", 0 },
    { "empty", "", 0 },
};

class TypeNameTest : public testing::TestWithParam<TypeNameCase>
{
};

TEST_P(TypeNameTest, MapsOrRejectsWithTheName)
{
    const TypeNameCase& c = GetParam();
    // The query and the mapping have to agree: IsImpalaType is true for exactly those names of the
    // table which the mapping accepts.
    EXPECT_EQ(0 != c.sqlType, ImpalaTypeUtilities::IsImpalaType(c.name));
    if (0 != c.sqlType)
    {
        EXPECT_EQ(c.sqlType, ImpalaTypeUtilities::MapImpalaTypeNameToSqlType(c.name));
    }
    else
    {
        // The name comes back as it was passed, with its case and parameters unchanged.
        EXPECT_EQ((std::vector<std::string>{ "ImpalaUnsupportedType", c.name }),
            ErrorKeyOf([&] { ImpalaTypeUtilities::MapImpalaTypeNameToSqlType(c.name); }));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, TypeNameTest, testing::ValuesIn(TYPE_NAME_CASES),
    [](const testing::TestParamInfo<TypeNameCase>& info) { return info.param.label; });

// Both results are output parameters, and parsing runs from left to right: "decimal(5,x)" yields
// precision 5 and no scale, while "decimal(x,2)" yields neither, so a scale is not reported
// without a precision. A missing scale, as in "decimal(10)", or a missing closing parenthesis
// leaves both as they were.
TEST(ImpalaTypeUtilitiesTest, DecimalPrecisionAndScaleOnlyWhenComplete)
{
    struct Case
    {
        const char* name;
        short precision;
        short scale;
    };
    const Case cases[] = {
        { "decimal(38,10)", 38, 10 },
        { "decimal(10,2)", 10, 2 },
        { "decimal(5,x)", 5, -1 },
        { "decimal(10)", -1, -1 },
        { "decimal", -1, -1 },
        { "decimal(10,2", -1, -1 },
        { "DECIMAL(10,2)", -1, -1 },
        { "decimal(x,2)", -1, -1 },
    };
    for (const Case& c : cases)
    {
        // Set anew for each case to a value that no case parses to, so -1 afterwards means that
        // nothing was found, and no result carries over from the case before.
        short precision = -1;
        short scale = -1;
        ImpalaTypeUtilities::GetDecimalPrecisionAndScale(c.name, precision, scale);
        EXPECT_EQ(c.precision, precision) << c.name;
        EXPECT_EQ(c.scale, scale) << c.name;
    }
}

TEST(ImpalaTypeUtilitiesTest, SqlTypesToImpalaNames)
{
    struct Case
    {
        short sqlType;
        const char* sqlName;
        const char* impala;
    };
    // SQL_FLOAT is double precision in ODBC and so becomes DOUBLE, while SQL_REAL becomes FLOAT.
    // Both timestamp codes share one name, and the six character types, narrow and wide, all
    // become STRING. The lower-case "sql_integer" shows that the lookup by name accepts another
    // case.
    const Case cases[] = {
        { SQL_BIT, "SQL_BIT", "BOOLEAN" }, { SQL_TINYINT, "SQL_TINYINT", "TINYINT" },
        { SQL_SMALLINT, "SQL_SMALLINT", "SMALLINT" }, { SQL_INTEGER, "sql_integer", "INT" },
        { SQL_BIGINT, "SQL_BIGINT", "BIGINT" }, { SQL_DOUBLE, "SQL_DOUBLE", "DOUBLE" },
        { SQL_REAL, "SQL_REAL", "FLOAT" }, { SQL_FLOAT, "SQL_FLOAT", "DOUBLE" },
        { SQL_TIMESTAMP, "SQL_TIMESTAMP", "TIMESTAMP" }, { SQL_TYPE_TIMESTAMP, "SQL_TYPE_TIMESTAMP", "TIMESTAMP" },
        { SQL_LONGVARCHAR, "SQL_LONGVARCHAR", "STRING" }, { SQL_VARCHAR, "SQL_VARCHAR", "STRING" },
        { SQL_CHAR, "SQL_CHAR", "STRING" }, { SQL_WLONGVARCHAR, "SQL_WLONGVARCHAR", "STRING" },
        { SQL_WVARCHAR, "SQL_WVARCHAR", "STRING" }, { SQL_WCHAR, "SQL_WCHAR", "STRING" },
        { SQL_DECIMAL, "SQL_DECIMAL", "DECIMAL" },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.impala, ImpalaTypeUtilities::MapSqlTypeToImpalaTypeName(c.sqlType)) << c.sqlType;
        EXPECT_EQ(c.impala, ImpalaTypeUtilities::MapSqlTypeNameToImpalaTypeName(c.sqlName)) << c.sqlName;
    }
    // SQL_NUMERIC is refused although SQL_DECIMAL maps. In this direction the error has another
    // key, "ImpalaUnsupportedQuery", and no parameters, as the vector of one element shows.
    for (const short unsupported : { SQL_NUMERIC, SQL_BINARY, SQL_TYPE_DATE, SQL_GUID, SQL_INTERVAL_DAY })
    {
        EXPECT_EQ(std::vector<std::string>{ "ImpalaUnsupportedQuery" },
            ErrorKeyOf([&] { ImpalaTypeUtilities::MapSqlTypeToImpalaTypeName(unsupported); }));
    }
    EXPECT_EQ(std::vector<std::string>{ "ImpalaUnsupportedQuery" },
        ErrorKeyOf([] { ImpalaTypeUtilities::MapSqlTypeNameToImpalaTypeName("SQL_NUMERIC"); }));
}

class CreateColumnTest : public testing::Test
{
protected:
    // The singletons have to be in place before CreateColumn makes the type metadata of a column.
    static void SetUpTestSuite() { Support::TypedDataTest::EnsureTypedDataSingletons(); }
};

TEST_F(CreateColumnTest, DescribesTheColumnWithImpalaNames)
{
    struct Case
    {
        short sqlType;
        short precision;
        short scale;
        const char* typeName;
        std::uintptr_t columnSize;
    };
    // Every call passes 32767 as the string length, but only STRING takes it as its column size.
    // DECIMAL takes its precision, 10, and the others have a fixed size: 29 for TIMESTAMP is 19
    // characters up to the seconds, a point and nine fraction digits.
    const Case cases[] = {
        { SQL_VARCHAR, 0, 0, "STRING", 32767 },
        { SQL_TYPE_TIMESTAMP, 0, 0, "TIMESTAMP", 29 },
        { SQL_DECIMAL, 10, 2, "DECIMAL", 10 },
        { SQL_INTEGER, 0, 0, "INT", 10 },
        { SQL_BIT, 0, 0, "BOOLEAN", 1 },
        { SQL_REAL, 0, 0, "FLOAT", 7 },
    };
    for (const Case& c : cases)
    {
        // The column is held by the AutoPtr; type and meta below are borrowed from it and are used
        // only while it lives.
        Support::AutoPtr<DSI::DSIResultSetColumn> column =
            ImpalaTypeUtilities::CreateColumn(L"Impala", L"db", L"t", "c1", c.sqlType, 32767, c.precision, c.scale);
        Support::SqlTypeMetadata* type = column->GetMetadata();
        EXPECT_EQ(c.typeName, type->GetTypeName().GetAsUTF8()) << c.sqlType;
        EXPECT_EQ(c.typeName, type->GetLocalTypeName().GetAsUTF8()) << c.sqlType;
        EXPECT_EQ(c.columnSize, column->GetColumnSize()) << c.sqlType;
        if (SQL_INTEGER == c.sqlType || SQL_REAL == c.sqlType)
        {
            EXPECT_FALSE(type->IsUnsigned()) << c.sqlType;
        }
        DSI::DSIColumnMetadata* meta = column->GetColumnMetadata();
        EXPECT_EQ("c1", meta->m_name.GetAsUTF8());
        EXPECT_EQ("c1", meta->m_label.GetAsUTF8());
        EXPECT_EQ("Impala", meta->m_catalogName.GetAsUTF8());
        EXPECT_EQ("db", meta->m_schemaName.GetAsUTF8());
        EXPECT_EQ("t", meta->m_tableName.GetAsUTF8());
        EXPECT_EQ(DSI::DSI_NULLABLE, meta->m_nullable);
        EXPECT_FALSE(meta->m_unnamed);
    }

    Support::AutoPtr<DSI::DSIResultSetColumn> timestamp =
        ImpalaTypeUtilities::CreateColumn(L"Impala", L"", L"", "ts", SQL_TYPE_TIMESTAMP, 32767, 0, 0);
    // The precision passed was 0, so the 9 comes from the type: the fraction digits counted in the
    // size of 29.
    EXPECT_EQ(9, timestamp->GetMetadata()->GetPrecision());
    Support::AutoPtr<DSI::DSIResultSetColumn> decimal =
        ImpalaTypeUtilities::CreateColumn(L"Impala", L"", L"", "d", SQL_DECIMAL, 32767, 10, 2);
    EXPECT_EQ(10, decimal->GetMetadata()->GetPrecision());
    EXPECT_EQ(2, decimal->GetMetadata()->GetScale());
    Support::AutoPtr<DSI::DSIResultSetColumn> text =
        ImpalaTypeUtilities::CreateColumn(L"Impala", L"", L"", "s", SQL_VARCHAR, 300, 0, 0);
    // A length other than 32767 shows that the size follows the argument and is not a constant.
    EXPECT_EQ(300u, text->GetColumnSize());
    EXPECT_EQ(Support::TDW_BUFFER_ATTACHED, text->GetMetadata()->GetBufferOwnership());

    // A type without an Impala name fails with the same error as the name mapping, even when its
    // precision and scale are valid.
    EXPECT_EQ(std::vector<std::string>{ "ImpalaUnsupportedQuery" },
        ErrorKeyOf([] { ImpalaTypeUtilities::CreateColumn(L"Impala", L"", L"", "n", SQL_NUMERIC, 32767, 10, 2); }));
}

} // namespace
} // namespace Orvex::ImpalaODBC::Test
