/*
 * Checks the helpers behind the ODBC catalog functions and then the statement call that uses them.
 * Case tables feed arguments to the null, length and optional-feature checks, to the recognition
 * of the special SQLTables forms, and to the escaping of the current catalog; the fake
 * connection's properties supply the data source's limits and abilities. The last group runs whole
 * catalog calls with a replaced query manager maker that records the function id and arguments it
 * gets, so the tests can see what passes the checks and in which form.
 */
#include "ODBC/Fakes/StatementCallFixture.h"
#include "ODBC/Statement/CatalogFunctionInfo.h"
#include "ODBC/Statement/CatalogFunctionUtilities.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"

#include <functional>
#include <string>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;
using Orvex::Support::AttributeData;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;
using Orvex::Support::Variant;

namespace
{
// A catalog argument as a case table writes it: nullptr is the null
// string, "#" a numeric argument (identifier type, scope, flags).
typedef std::vector<const char*> ArgumentTexts;

// Keeps the order of the texts, because the checks find the catalog, schema and other names by
// position.
std::vector<Variant> MakeArguments(const ArgumentTexts& texts)
{
    std::vector<Variant> arguments;
    for (const char* text : texts)
    {
        // Has to come first: building or comparing a std::string from a null pointer is undefined.
        if (nullptr == text)
        {
            // A default-constructed string is null, which differs from the empty string made from
            // "". Several checks accept one and refuse the other.
            arguments.emplace_back(orvex_wstring());
        }
        else if (std::string("#") == text)
        {
            // The checks under test need a numeric argument to be present in its position, so one
            // value serves for identifier types, scopes and flags alike.
            arguments.emplace_back(static_cast<std::int16_t>(1));
        }
        else
        {
            arguments.emplace_back(orvex_wstring(text));
        }
    }
    return arguments;
}

// "" when call passes, else the key of the ErrorException it throws.
std::string KeyOf(const std::function<void()>& call, Orvex::Support::DiagState* state = nullptr)
{
    try
    {
        call();
    }
    catch (const ErrorException& error)
    {
        // The state is written on a throw and otherwise left alone, so a caller must initialise it
        // to whatever it expects for a passing call.
        if (nullptr != state)
        {
            *state = error.GetStateKey();
        }
        return error.GetMessageKeyOrText().GetAsUTF8();
    }
    return "";
}

// Information keys of the DSI connection the checks read.
constexpr int CATALOG_NAME_KEY = 9;
constexpr int CURRENT_CATALOG_KEY = 22;
constexpr int MAX_CATALOG_NAME_KEY = 66;
constexpr int MAX_COLUMN_NAME_KEY = 68;
constexpr int MAX_PROCEDURE_NAME_KEY = 78;
constexpr int MAX_SCHEMA_NAME_KEY = 81;
constexpr int MAX_TABLE_NAME_KEY = 83;
constexpr int SCHEMA_USAGE_KEY = 100;
constexpr int SEARCH_PATTERN_ESCAPE_KEY = 151;

// Shares the setup of data source properties among the catalog tests. The checks read these
// properties from the connection, so a test must set them before it makes the call.
class CatalogChecks : public StatementCallFixture
{
protected:
    FakeDSIConnection& Source() { return Fake(m_connection); }

    // Every name limit at length, 0 meaning none.
    void SetNameLimits(std::uint16_t length)
    {
        // One limit is used for all five kinds of name, so a failing row has to identify the
        // offending name by its error key and not by the limit.
        for (int key : {MAX_CATALOG_NAME_KEY, MAX_COLUMN_NAME_KEY, MAX_PROCEDURE_NAME_KEY, MAX_SCHEMA_NAME_KEY, MAX_TABLE_NAME_KEY})
        {
            Source().SetPropertyValue(key, AttributeData::MakeNewUInt16AttributeData(length));
        }
    }

    void SetText(int key, const char* value)
    {
        Source().SetPropertyValue(key, AttributeData::MakeNewWStringAttributeData(orvex_wstring(value)));
    }

    void SetUIntNative(SQLINTEGER attribute, SQLULEN value)
    {
        // Set through the public ODBC entry point, so a catalog call sees the attribute just as it
        // would from an application.
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(attribute, AsPointer(value), 0));
    }
};

// One call to the argument checks and the first failure it must report. The rows vary null names,
// names one unit too long, and whether the names are identifiers or patterns, because the same
// null can be fine in one function and an error in another.
struct ValidationCase
{
    const char* name;
    // A plain integer instead of the enumeration, so that a row can also name a function that does
    // not exist, such as 14.
    int id;
    // True when names are identifiers, as with SQL_ATTR_METADATA_ID. A null table name then fails
    // in SQLTables, where it would otherwise be a pattern that restricts nothing. Some functions,
    // such as SQLPrimaryKeys, refuse a null table either way.
    bool metadataId;
    // The layout depends on the function. SQLForeignKeys takes two groups of catalog, schema and
    // table, while SQLSpecialColumns starts with a number, which moves its catalog to the second
    // position.
    ArgumentTexts arguments;
    // The data source's SQL_CATALOG_NAME and its name limits (0: none).
    const char* catalogs;
    // Counted in UTF-16 units, not in bytes. The row Tables_LengthInUtf16Units has eight
    // characters of two UTF-8 bytes each: 16 bytes but 8 units, so it passes a limit of 8.
    std::uint16_t limit;
    // "" when the arguments pass.
    const char* key;
    // Rows that pass hold DIAG_HY000, the value the test starts from, since no error overwrites
    // it.
    Orvex::Support::DiagState state;
};

using Orvex::Support::DIAG_HY000;
using Orvex::Support::DIAG_HY009;
using Orvex::Support::DIAG_HY090;

// Names of nine characters are one over the limit of eight.
const ValidationCase VALIDATION_CASES[] = {
    {"Tables_NullTableIsAPattern", 0, false, {nullptr, nullptr, nullptr, nullptr}, "Y", 8, "", DIAG_HY000},
    {"Tables_NullTableAsIdentifier", 0, true, {"c", "s", nullptr, nullptr}, "Y", 8, "InvalidNullTableName", DIAG_HY009},
    {"Tables_NullCatalogAsIdentifier", 0, true, {nullptr, "s", "t", nullptr}, "Y", 8, "InvalidNullCatalogName", DIAG_HY009},
    {"Tables_NullCatalogWithoutCatalogs", 0, true, {nullptr, "s", "t", nullptr}, "N", 8, "", DIAG_HY000},
    {"Tables_NullSchemaAsIdentifier", 0, true, {"c", nullptr, "t", nullptr}, "Y", 8, "InvalidNullSchemaName", DIAG_HY009},
    {"Tables_CatalogBeforeTable", 0, true, {nullptr, "s", nullptr, nullptr}, "Y", 8, "InvalidNullCatalogName", DIAG_HY009},
    {"Tables_RequiredBeforeLength", 0, true, {"c23456789", "s", nullptr, nullptr}, "Y", 8, "InvalidNullTableName", DIAG_HY009},
    {"Tables_NamesAtTheLimit", 0, false, {"c2345678", "s2345678", "t2345678", nullptr}, "Y", 8, "", DIAG_HY000},
    {"Tables_CatalogTooLong", 0, false, {"c23456789", "s", "t", nullptr}, "Y", 8, "CatalogNameTooLong", DIAG_HY090},
    {"Tables_SchemaTooLong", 0, false, {"c", "s23456789", "t", nullptr}, "Y", 8, "SchemaNameTooLong", DIAG_HY090},
    {"Tables_TableTooLong", 0, false, {"c", "s", "t23456789", nullptr}, "Y", 8, "TableNameTooLong", DIAG_HY090},
    {"Tables_NoLimitWhenZero", 0, false, {"c23456789", "s23456789", "t23456789", nullptr}, "Y", 0, "", DIAG_HY000},
    {"Tables_LengthInUtf16Units", 0, false, {"c", "s", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", nullptr}, "Y", 8, "", DIAG_HY000},
    {"TablePrivileges_NullTableAsIdentifier", 4, true, {"c", "s", nullptr}, "Y", 8, "InvalidNullTableName", DIAG_HY009},
    {"Columns_NullTableIsAPattern", 5, false, {"c", "s", nullptr, nullptr}, "Y", 8, "", DIAG_HY000},
    {"Columns_NullTableAsIdentifier", 5, true, {"c", "s", nullptr, nullptr}, "Y", 8, "InvalidNullTableName", DIAG_HY009},
    {"Columns_NullColumnAsIdentifier", 5, true, {"c", "s", "t", nullptr}, "Y", 8, "InvalidNullColumnName", DIAG_HY009},
    {"Columns_ColumnTooLong", 5, false, {"c", "s", "t", "n23456789"}, "Y", 8, "ColumnNameTooLong", DIAG_HY090},
    {"ColumnPrivileges_NullTableAlways", 6, false, {"c", "s", nullptr, "n"}, "Y", 8, "InvalidNullTableName", DIAG_HY009},
    {"ColumnPrivileges_NullColumnIsAPattern", 6, false, {"c", "s", "t", nullptr}, "Y", 8, "", DIAG_HY000},
    {"ColumnPrivileges_NullColumnAsIdentifier", 6, true, {"c", "s", "t", nullptr}, "Y", 8, "InvalidNullColumnName", DIAG_HY009},
    {"ForeignKeys_BothTablesNull", 7, false, {"c", "s", nullptr, "c", "s", nullptr}, "Y", 8, "InvalidNullTableName", DIAG_HY009},
    {"ForeignKeys_OnlyPrimaryTable", 7, false, {"c", "s", "t", "c", "s", nullptr}, "Y", 8, "", DIAG_HY000},
    {"ForeignKeys_OnlyForeignTable", 7, false, {"c", "s", nullptr, "c", "s", "t"}, "Y", 8, "", DIAG_HY000},
    {"ForeignKeys_ForeignTableAsIdentifier", 7, true, {"c", "s", "t", "c", "s", nullptr}, "Y", 8, "InvalidNullTableName", DIAG_HY009},
    {"ForeignKeys_ForeignCatalogAsIdentifier", 7, true, {"c", "s", "t", nullptr, "s", "t"}, "Y", 8, "InvalidNullCatalogName", DIAG_HY009},
    {"ForeignKeys_PrimaryLengthsBeforeForeignNulls", 7, true, {"c23456789", "s", "t", nullptr, "s", "t"}, "Y", 8, "CatalogNameTooLong", DIAG_HY090},
    {"ForeignKeys_ForeignTableTooLong", 7, false, {"c", "s", "t", "c", "s", "t23456789"}, "Y", 8, "TableNameTooLong", DIAG_HY090},
    {"PrimaryKeys_NullTableAlways", 8, false, {"c", "s", nullptr}, "Y", 8, "InvalidNullTableName", DIAG_HY009},
    {"SpecialColumns_NullTableAlways", 9, false, {"#", "c", "s", nullptr, "#", "#"}, "Y", 8, "InvalidNullTableName", DIAG_HY009},
    {"SpecialColumns_NullCatalogAsIdentifier", 9, true, {"#", nullptr, "s", "t", "#", "#"}, "Y", 8, "InvalidNullCatalogName", DIAG_HY009},
    {"SpecialColumns_TableTooLong", 9, false, {"#", "c", "s", "t23456789", "#", "#"}, "Y", 8, "TableNameTooLong", DIAG_HY090},
    {"Statistics_NullTableAlways", 10, false, {"c", "s", nullptr, "#", "#"}, "Y", 8, "InvalidNullTableName", DIAG_HY009},
    {"Procedures_NullProcedureIsAPattern", 11, false, {"c", "s", nullptr}, "Y", 8, "", DIAG_HY000},
    {"Procedures_NullProcedureAsIdentifier", 11, true, {"c", "s", nullptr}, "Y", 8, "InvalidNullProcName", DIAG_HY009},
    {"Procedures_ProcedureTooLong", 11, false, {"c", "s", "p23456789"}, "Y", 8, "ProcNameTooLong", DIAG_HY090},
    {"ProcedureColumns_NullColumnAsIdentifier", 12, true, {"c", "s", "p", nullptr}, "Y", 8, "InvalidNullColumnName", DIAG_HY009},
    {"ProcedureColumns_ColumnTooLong", 12, false, {"c", "s", "p", "n23456789"}, "Y", 8, "ColumnNameTooLong", DIAG_HY090},
    {"TypeInfo_NothingChecked", 13, true, {"#"}, "Y", 8, "", DIAG_HY000},
    {"UnknownFunction", 14, false, {nullptr, nullptr, nullptr, nullptr}, "Y", 8, "InvalidCatalogFuncID", DIAG_HY000},
};

class CatalogValidation : public CatalogChecks, public ::testing::WithParamInterface<ValidationCase>
{
};

// Null checks run before length checks: a nine-character catalog with a null table reports the
// table. Within the null checks the catalog comes before the table. SQLForeignKeys finishes both
// kinds of check on the primary table before it looks at the foreign one, so a primary catalog
// that is too long hides a null foreign catalog.
TEST_P(CatalogValidation, ChecksInOrderAndStopsAtTheFirstFailure)
{
    const ValidationCase& c = GetParam();
    // The limits and the catalog support have to be in the connection before the validation, which
    // reads them from there.
    SetNameLimits(c.limit);
    SetText(CATALOG_NAME_KEY, c.catalogs);
    const std::vector<Variant> arguments = MakeArguments(c.arguments);
    Orvex::Support::DiagState state = DIAG_HY000;
    EXPECT_EQ(c.key, KeyOf([&]() {
        CatalogFunctionUtilities::ValidateParametersForCatalogFunction(
            m_statement.get(), static_cast<CatalogFunctionId>(c.id), arguments, c.metadataId);
    }, &state));
    EXPECT_EQ(c.state, state);
}

INSTANTIATE_TEST_SUITE_P(
    PerFunction, CatalogValidation, ::testing::ValuesIn(VALIDATION_CASES), [](const auto& info) { return std::string(info.param.name); });

// Names given to a data source that may lack catalogs or schemas, with the key of the refusal or
// "" when the call may go on.
struct FeatureCase
{
    const char* name;
    int id;
    ArgumentTexts arguments;
    // With "N" a real catalog name is refused, while a null string, an empty one and "%" still
    // pass, because none of them names a particular catalog.
    const char* catalogs;
    // A bit mask in which 0 means that schemas are not supported at all. The value 31 sets the
    // five SQL_SU_ bits of ODBC, from 1 to 16.
    std::uint32_t schemaUsage;
    const char* key;
};

// The foreign key rows put harmless values in the primary group and a real name in the foreign
// one, so they fail unless both groups are checked. When both features are missing, the catalog is
// reported before the schema. In SQLSpecialColumns the leading number must not be mistaken for a
// catalog.
const FeatureCase FEATURE_CASES[] = {
    {"Tables_CatalogWithoutCatalogs", 0, {"c", "s", "t", nullptr}, "N", 31, "CatalogNameNotSupported"},
    {"Tables_PercentCatalogWithoutCatalogs", 0, {"%", "s", "t", nullptr}, "N", 31, ""},
    {"Tables_EmptyCatalogWithoutCatalogs", 0, {"", "s", "t", nullptr}, "N", 31, ""},
    {"Tables_NullCatalogWithoutCatalogs", 0, {nullptr, "s", "t", nullptr}, "N", 31, ""},
    {"Tables_SchemaWithoutSchemas", 0, {"c", "s", "t", nullptr}, "Y", 0, "SchemaNotSupported"},
    {"Tables_PercentSchemaWithoutSchemas", 0, {"c", "%", "t", nullptr}, "Y", 0, ""},
    {"Tables_CatalogBeforeSchema", 0, {"c", "s", "t", nullptr}, "N", 0, "CatalogNameNotSupported"},
    {"Columns_SchemaWithoutSchemas", 5, {"c", "s", "t", nullptr}, "Y", 0, "SchemaNotSupported"},
    {"ForeignKeys_ForeignCatalogWithoutCatalogs", 7, {"%", "", "t", "c", "", "t"}, "N", 31, "CatalogNameNotSupported"},
    {"ForeignKeys_ForeignSchemaWithoutSchemas", 7, {"", "%", "t", "", "s", "t"}, "Y", 0, "SchemaNotSupported"},
    {"SpecialColumns_CatalogIsTheSecondArgument", 9, {"#", "c", "s", "t", "#", "#"}, "N", 31, "CatalogNameNotSupported"},
    {"SpecialColumns_IdentifierTypeIsNoCatalog", 9, {"#", "", "", "t", "#", "#"}, "N", 0, ""},
    {"TypeInfo_BookmarksOnly", 13, {"#"}, "N", 0, ""},
    {"UnknownFunction", 14, {"c", "s", "t", nullptr}, "Y", 31, "InvalidCatalogFuncID"},
};

class CatalogFeatures : public CatalogChecks, public ::testing::WithParamInterface<FeatureCase>
{
};

TEST_P(CatalogFeatures, RefuseWhatTheDataSourceLacks)
{
    const FeatureCase& c = GetParam();
    SetText(CATALOG_NAME_KEY, c.catalogs);
    Source().SetPropertyValue(SCHEMA_USAGE_KEY, AttributeData::MakeNewUInt32AttributeData(c.schemaUsage));
    const std::vector<Variant> arguments = MakeArguments(c.arguments);
    // Gives the variable a defined value for the rows that throw nothing; the state is then not
    // compared.
    Orvex::Support::DiagState state = DIAG_HY000;
    const std::string key = KeyOf([&]() {
        CatalogFunctionUtilities::CheckOptionalFeaturesSupportedForCatalogFunction(
            m_statement.get(), static_cast<CatalogFunctionId>(c.id), arguments);
    }, &state);
    EXPECT_EQ(c.key, key);
    // The unknown function 14 is left out because its failure is not a missing optional feature,
    // which is what HYC00 stands for.
    if (!key.empty() && (14 != c.id))
    {
        EXPECT_EQ(Orvex::Support::DIAG_HYC00, state);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PerFunction, CatalogFeatures, ::testing::ValuesIn(FEATURE_CASES), [](const auto& info) { return std::string(info.param.name); });

// Arguments of a catalog call and the function id that the recognition must return for them.
struct SpecialFormCase
{
    const char* name;
    int id;
    bool metadataId;
    ArgumentTexts arguments;
    // Ids 1, 2 and 3 are the lists of catalogs, schemas and table types. Any other result is the
    // id that went in: 0 for an ordinary SQLTables call, 5 for a different function.
    int expected;
};

// The table type plays no part in the catalog and schema lists, so "TABLE" beside a "%" catalog
// still gives 1. For the table type list it decides: three empty names with "%" give 3, but with
// "TABLE" they give 0. A null name does not count as empty, and with identifiers "%" loses its
// special meaning.
const SpecialFormCase SPECIAL_FORM_CASES[] = {
    {"Catalogs", 0, false, {"%", "", "", nullptr}, 1},
    {"CatalogsWhateverTheTableType", 0, false, {"%", "", "", "TABLE"}, 1},
    {"Schemas", 0, false, {"", "%", "", nullptr}, 2},
    {"SchemasWhateverTheTableType", 0, false, {"", "%", "", "%"}, 2},
    {"TableTypes", 0, false, {"", "", "", "%"}, 3},
    {"NullCatalogIsNotEmpty", 0, false, {nullptr, "", "", "%"}, 0},
    {"NullSchemaIsNotEmpty", 0, false, {"%", nullptr, "", nullptr}, 0},
    {"NullTableIsNotEmpty", 0, false, {"", "%", nullptr, nullptr}, 0},
    {"TwoPatterns", 0, false, {"%", "%", "", nullptr}, 0},
    {"TableTypesNeedTheType", 0, false, {"", "", "", "TABLE"}, 0},
    {"Ordinary", 0, false, {"c", "s", "t", "TABLE"}, 0},
    {"CatalogsAsIdentifiers", 0, true, {"%", "", "", nullptr}, 0},
    {"TableTypesAsIdentifiers", 0, true, {"", "", "", "%"}, 0},
    {"OnlySQLTables", 5, false, {"%", "", "", nullptr}, 5},
};

// Needs no statement or connection, since the recognition works on its three arguments alone.
class SQLTablesSpecialForms : public ::testing::TestWithParam<SpecialFormCase>
{
};

TEST_P(SQLTablesSpecialForms, AreRecognisedOnlyExactly)
{
    const SpecialFormCase& c = GetParam();
    EXPECT_EQ(c.expected, CatalogFunctionUtilities::CheckForSQLTablesSpecialCases(
                              static_cast<CatalogFunctionId>(c.id), MakeArguments(c.arguments), c.metadataId));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SQLTablesSpecialForms, ::testing::ValuesIn(SPECIAL_FORM_CASES), [](const auto& info) { return std::string(info.param.name); });

// A current catalog, the data source's escape character and the text that must come back.
struct CurrentCatalogCase
{
    const char* name;
    // nullptr: the data source has no current catalog.
    const char* current;
    // An empty text means that the data source has no escape character; the catalog then comes
    // back unescaped even when a pattern is wanted.
    const char* escape;
    // True when the result will be used as a search pattern, so that "_" and "%" in the catalog's
    // name must match themselves. When false, the name comes back as it is.
    bool asPattern;
    // nullptr: the null string.
    const char* expected;
};

// The order matters, as the third row shows. From x\_% the escape character is doubled first,
// giving x\\_%; then the percent sign, giving x\\_\%; then the underscore, giving x\\\_\%.
// Doubling last would also double the escapes that had just been added.
const CurrentCatalogCase CURRENT_CATALOG_CASES[] = {
    {"PercentAndUnderscore", "a_b%", "\\", true, "a\\_b\\%"},
    {"EscapeDoubledOnce", "a\\b", "\\", true, "a\\\\b"},
    {"AddedEscapesStaySingle", "x\\_%", "\\", true, "x\\\\\\_\\%"},
    {"OtherEscape", "a_b", "!", true, "a!_b"},
    {"NoEscapeCharacter", "a_b", "", true, "a_b"},
    {"UnescapedWhenNoPattern", "a_b%", "\\", false, "a_b%"},
    {"EmptyIsNull", "", "\\", true, nullptr},
    {"UnsetIsNull", nullptr, "\\", false, nullptr},
};

class CurrentCatalog : public CatalogChecks, public ::testing::WithParamInterface<CurrentCatalogCase>
{
};

TEST_P(CurrentCatalog, IsEscapedInTheOrderEscapePercentUnderscore)
{
    const CurrentCatalogCase& c = GetParam();
    // For a null entry the property is left unset, which is a different case from an empty text
    // even though both must give the null string.
    if (nullptr != c.current)
    {
        SetText(CURRENT_CATALOG_KEY, c.current);
    }
    SetText(SEARCH_PATTERN_ESCAPE_KEY, c.escape);
    const orvex_wstring current = CatalogFunctionUtilities::GetCurrentCatalog(m_statement.get(), c.asPattern);
    if (nullptr == c.expected)
    {
        // IsNull is asked directly because comparing with "" would not tell a null string from an
        // empty one.
        EXPECT_TRUE(current.IsNull());
    }
    else
    {
        EXPECT_EQ(c.expected, current.GetAsUTF8());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogs, CurrentCatalog, ::testing::ValuesIn(CURRENT_CATALOG_CASES), [](const auto& info) { return std::string(info.param.name); });

TEST(CatalogFunctionInfoTest, NamesAndTablesOfEveryFunction)
{
    // Indexed by function id, so the entries must stay in the order of the enumeration. The loop
    // runs up to CATALOG_FUNCTION_LAST, and a new function needs a name here too, or the loop
    // reads past the end of the array.
    const char* const names[] = {"SQLTables", "SQLTables (catalogs)", "SQLTables (schemas)", "SQLTables (table types)",
        "SQLTablePrivileges", "SQLColumns", "SQLColumnPrivileges", "SQLForeignKeys", "SQLPrimaryKeys", "SQLSpecialColumns",
        "SQLStatistics", "SQLProcedures", "SQLProcedureColumns", "SQLGetTypeInfo"};
    CatalogFunctionInfo* info = CatalogFunctionInfo::GetInstance();
    for (int id = 0; id <= CATALOG_FUNCTION_LAST; ++id)
    {
        const CatalogFunctionId function = static_cast<CatalogFunctionId>(id);
        EXPECT_STREQ(names[id], info->GetString(function));
        // The metadata table ids have the same numbers as the function ids, so a function added to
        // one enumeration without the other would fail here.
        EXPECT_EQ(id, static_cast<int>(info->GetDSIMetadataTableIdForCatalogFunctionId(function)));
    }
    // 14 is the first id after the last function and -1 lies below the first one. The two lookups
    // report an unknown id with different keys.
    EXPECT_EQ("InvalidCatalogFuncID", KeyOf([&]() { info->GetString(static_cast<CatalogFunctionId>(14)); }));
    EXPECT_EQ("MetadataTableIDNotFoundForCatalogFunctionId",
        KeyOf([&]() { info->GetDSIMetadataTableIdForCatalogFunctionId(static_cast<CatalogFunctionId>(-1)); }));
}

// What the statement hands the query manager of a catalog call.
struct CatalogRequest
{
    // Starts at -1, which is no function id, so a request that was never made can't be taken for
    // SQLTables, whose id is 0.
    int id = -1;
    std::vector<Variant> arguments;
    int calls = 0;
};

// A function-local static lets the makers below record a request without capturing the fixture. It
// outlives the single test, so the fixture has to reset it.
CatalogRequest& LastRequest()
{
    static CatalogRequest request;
    return request;
}

// Runs complete catalog calls on the statement. The query manager is a fake, so a test sees the id
// and arguments that remain after the checks and the rewriting.
class CatalogCall : public CatalogChecks
{
protected:
    void SetUp() override
    {
        CatalogChecks::SetUp();
        // Without this a test would start with the call count and arguments of the one before it.
        LastRequest() = CatalogRequest();
        QueryManager::SetMakers(
            [](Statement* statement, Orvex::DSI::IQueryExecutor* executor) -> QueryManager* {
                // Ordinary prepares keep following the script, which the test of the prepared flag
                // depends on.
                return new FakeQueryManager(statement, executor, Script().prepared);
            },
            [](Statement* statement, int id, const std::vector<Variant>& arguments) -> QueryManager* {
                // Recorded at the moment the statement asks for a query manager, which is after
                // the checks and after a special form has been replaced by its own id.
                LastRequest().id = id;
                LastRequest().arguments = arguments;
                ++LastRequest().calls;
                // The fake answers with a result set whatever the id, because a catalog call has
                // to leave the statement with an open cursor.
                return new FakeQueryManager(statement, new FakeDSIQueryExecutor(), QueryScript::RESULT_SET);
            });
    }

    SQLRETURN Call(int id, const ArgumentTexts& arguments)
    {
        return m_statement->ExecuteCatalogFunction(id, MakeArguments(arguments));
    }
};

TEST_F(CatalogCall, SchemaListAsksForTheCurrentCatalogsSchemas)
{
    // The underscore shows whether the name is escaped: as a pattern it would arrive with an
    // escape character in front of it.
    SetText(CURRENT_CATALOG_KEY, "a_b");
    ASSERT_EQ(SQL_SUCCESS, Call(0, {"", "%", "", nullptr}));
    // The call went in as SQLTables, id 0, and came out as the schema list. The empty catalog
    // argument was replaced by the current catalog on the way, while the "%" for the schema
    // stayed.
    EXPECT_EQ(2, LastRequest().id);
    ASSERT_EQ(4u, LastRequest().arguments.size());
    // Unescaped: the schema list is not filtered by a pattern.
    EXPECT_EQ("a_b", LastRequest().arguments[0].GetWStringValue().GetAsUTF8());
    EXPECT_EQ("%", LastRequest().arguments[1].GetWStringValue().GetAsUTF8());
    // State 5 is the ODBC state of an executed statement with an open cursor and nothing fetched
    // yet.
    EXPECT_EQ(5, m_statement->GetStateNumber());
}

TEST_F(CatalogCall, OtherFormsPassTheirArgumentsUnchanged)
{
    // A current catalog is set although it must not be used; if it were put in place of the "%"
    // argument, the last check would find "db".
    SetText(CURRENT_CATALOG_KEY, "db");
    ASSERT_EQ(SQL_SUCCESS, Call(0, {"%", "", "", nullptr}));
    EXPECT_EQ(1, LastRequest().id);
    EXPECT_EQ("%", LastRequest().arguments[0].GetWStringValue().GetAsUTF8());
}

TEST_F(CatalogCall, AFailedCheckAsksForNoResultAndKeepsTheState)
{
    // Makes the null table name below an error. With names as patterns the same SQLColumns call
    // would pass the null check.
    SetUIntNative(SQL_ATTR_METADATA_ID, SQL_TRUE);
    EXPECT_EQ(SQL_ERROR, Call(5, {"c", "s", nullptr, "n"}));
    EXPECT_EQ("HY009", State());
    // The count proves that the arguments are checked before a query manager is made, so a refused
    // call never reaches the data source.
    EXPECT_EQ(0, LastRequest().calls);
    // State 1 is the allocated statement with nothing prepared, the state it had before the call.
    EXPECT_EQ(1, m_statement->GetStateNumber());
}

TEST_F(CatalogCall, ClearsThePreparedFlag)
{
    // A statement prepared earlier is the precondition: the catalog call replaces its query, and a
    // flag left set would suggest that the old one can still be executed.
    PrepareResultSet();
    ASSERT_TRUE(m_statement->GetPreparedBySQLPrepare());
    ASSERT_EQ(SQL_SUCCESS, Call(5, {"c", "s", "t", nullptr}));
    EXPECT_FALSE(m_statement->GetPreparedBySQLPrepare());
    EXPECT_EQ(5, LastRequest().id);
}

TEST_F(CatalogCall, AFailureAfterTheChecksLeavesNoQueryManager)
{
    // The failure comes from the maker itself, at the point where the checks have passed but no
    // query manager exists yet. The maker for prepared queries is null because this test prepares
    // nothing.
    QueryManager::SetMakers(nullptr, [](Statement*, int, const std::vector<Variant>&) -> QueryManager* {
        throw ErrorException(Orvex::Support::DIAG_HY000, Orvex::Support::ODBC_COMPONENT_ID, orvex_wstring("GenErr"));
    });
    // Function 13, SQLGetTypeInfo, has no names to validate, so the error can't come from the
    // argument checks.
    EXPECT_EQ(SQL_ERROR, Call(13, {"#"}));
    // No query manager may remain and the state must be as before the call, so that the statement
    // can be used again after the error.
    EXPECT_EQ(nullptr, m_statement->GetQueryManager());
    EXPECT_EQ(1, m_statement->GetStateNumber());
}
}
