/*
 * Checks the SQL text that ImpalaSQLGenerator writes from a parsed statement tree, and the
 * statements it refuses. GeneratorFixture prepares SQL against fake tables and hands the tree to
 * the generator, either with a ValueSets iterator whose values are written into the text or
 * without one, in which case the markers stay. Whole statements are compared with expected files,
 * while functions, table definitions, parameter values and escaping are compared with strings in
 * tables. Trees the parser cannot supply are built by hand. ErrorOf turns a raised error into a
 * string, so text and refusal can share one comparison.
 */
#include "GeneratorTestSupport.h"
#include "SQLEngine/AEBuilder/FakeDataEngine.h"

#include "ImpalaODBC/ImpalaSQLGenerator.h"
#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEFunctionNames.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace Orvex;
using namespace Orvex::SQLEngine;
using ImpalaODBC::ImpalaSQLGenerator;
using ImpalaODBC::Test::ValueSets;
using ImpalaODBC::Test::ValueSource;

namespace {

// A file that cannot be opened yields an empty string, so a missing expected file shows up as a
// text mismatch and not as a separate error.
std::string ReadText(const std::string& path)
{
    // Binary mode keeps line ends as stored, which an exact comparison needs.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The key and the parameters of what a call raised, joined by "|"; "nothing thrown" otherwise.
template <typename Call>
std::string ErrorOf(Call call)
{
    // ErrorException alone is caught. Any other exception leaves this function and reaches the
    // caller or the test framework.
    try
    {
        call();
    }
    catch (const Support::ErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        for (const Support::orvex_wstring& param : e.GetMessageParams())
        {
            // For example, an unsupported function CHAR gives "ImpalaUnsupportedScalarFn|CHAR".
            text += "|" + param.GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

// Base of the tests that start from SQL text. It holds a fake data source with a few tables and
// remembers the last prepared query, so that a test can go on working with its tree.
class GeneratorFixture : public ::testing::Test
{
protected:
    GeneratorFixture()
    {
        // The columns cover the types the cases need: integers for joins and arithmetic, a text
        // column, a double and a timestamp.
        m_objects.m_engine.AddTable("Impala", "", "emp",
            { { "id", SQL_INTEGER }, { "name", SQL_VARCHAR, 20 }, { "dept", SQL_INTEGER }, { "salary", SQL_DOUBLE },
                { "hired", SQL_TYPE_TIMESTAMP } });
        m_objects.m_engine.AddTable("Impala", "", "dept", { { "id", SQL_INTEGER }, { "title", SQL_WVARCHAR, 30 } });
        // The column named "-dept" starts with a minus on purpose. TimestampAddNameWithMinus uses
        // it to show that a name is not mistaken for a negated number.
        m_objects.m_engine.AddTable("Impala", "", "proj", { { "id", SQL_INTEGER }, { "dept", SQL_INTEGER }, { "-dept", SQL_INTEGER } });
        // Names with a backtick, a semicolon, a quote, a blank and UTF-8 bytes test the quoting of
        // identifiers in the Hostile cases.
        m_objects.m_engine.AddTable("Impala", "", "we`ird", { { "a;b", SQL_INTEGER }, { "x'y", SQL_VARCHAR, 10 },
            { "sp ace", SQL_INTEGER }, { "\xE5\x90\x8D", SQL_INTEGER } });
        // A second emp in another catalog. ForeignCatalogDrop needs it to exist, so that the
        // refusal comes from the generator and not from a failed table lookup.
        m_objects.m_engine.AddTable("other", "", "emp", { { "id", SQL_INTEGER } });
        // The driver's own connection gives the same answer for this key, and it matches the
        // catalog under which most tables above are registered.
        m_objects.m_connection.SetText(22, "Impala");
        // CREATE TABLE and DROP TABLE offered by the data source.
        m_objects.m_connection.SetUInt32(34, 1);
        m_objects.m_connection.SetUInt32(52, 1);
    }

    // The text for one pass of the executor's loop.
    std::string Generate(const std::string& sql, DSI::IParameterSetIter* iter)
    {
        // The executor is stored before generation because it owns the statement tree. Tests read
        // that tree through m_executor after this call returns, until the next Generate replaces
        // it.
        m_executor = m_objects.Prepare(sql);
        std::string text;
        // One call covers one pass and moves the iterator on. A statement that needs several
        // passes has to be driven by RunLoop instead.
        ImpalaSQLGenerator::Generate(m_executor->GetStatements(), iter, text);
        return text;
    }

    // The text with parameter markers, as the generator writes it without parameter sets.
    std::string Generate(const std::string& sql)
    {
        m_executor = m_objects.Prepare(sql);
        // The overload without an iterator reports the number of markers through this variable. It
        // is dropped here; MarkersStayWithoutParameterSetsAndAreCounted checks it.
        unsigned count = 0;
        return ImpalaSQLGenerator::Generate(m_executor->GetStatements(), count);
    }

    // Declared before m_executor, so the executor is destroyed first while the engine and
    // connection it was prepared against still exist.
    SQLEngine::Test::FakeEngineObjects m_objects;
    std::unique_ptr<SQLEngine::Test::FakeQueryExecutor> m_executor;
};

struct GoldenCase
{
    // Serves both as the test name and as the stem of the expected file, so renaming a case means
    // renaming its file as well.
    const char* m_name;
    const char* m_sql;
};

// A new case also needs its expected file under golden, or it is compared with an empty text and
// fails. Several entries come in pairs that differ in one detail, such as CASE with and without
// ELSE, or a sort key inside and outside the select list, so that a change in one form does not go
// unnoticed in the other.
const std::vector<GoldenCase> GOLDEN_CASES = {
    { "SingleTable", "SELECT id, name FROM emp" },
    { "CorrelationName", "SELECT e.id FROM emp e" },
    { "NoFrom", "SELECT 1" },
    { "AndOrNesting", "SELECT id FROM emp WHERE id = 1 AND (dept < 2 OR salary <> 3)" },
    { "AllComparisons", "SELECT id FROM emp WHERE id > 1 OR id >= 2 OR id <= 3 OR id < 4" },
    { "JoinOfTwo", "SELECT e.name, d.title FROM emp e INNER JOIN dept d ON e.dept = d.id" },
    { "JoinOfThree",
        "SELECT e.name FROM emp e INNER JOIN dept d ON e.dept = d.id LEFT OUTER JOIN proj p ON p.dept = d.id" },
    { "NestedJoin",
        "SELECT e.name FROM emp e LEFT OUTER JOIN (dept d INNER JOIN proj p ON p.dept = d.id) ON e.dept = d.id" },
    { "RightAndFullJoin",
        "SELECT e.id FROM emp e RIGHT OUTER JOIN dept d ON e.dept = d.id FULL OUTER JOIN proj p ON p.id = e.id" },
    { "CrossJoin", "SELECT e.id, d.id FROM emp e, dept d" },
    { "CrossJoinUnderJoin", "SELECT e.id FROM emp e, dept d INNER JOIN proj p ON p.dept = d.id" },
    { "DerivedTable", "SELECT x.id FROM (SELECT id FROM emp) x" },
    { "DerivedTableInJoin", "SELECT x.id, d.title FROM (SELECT id, dept FROM emp) x INNER JOIN dept d ON x.dept = d.id" },
    // A column list renames the query's columns; the server must read them by the new names.
    { "DerivedColumnList", "SELECT x.a FROM (SELECT id, dept AS a FROM emp) AS x (a, b)" },
    { "DerivedColumnListInJoin", "SELECT x.a, d.title FROM (SELECT id, dept FROM emp) AS x (a, b) INNER JOIN dept d ON x.b = d.id" },
    { "GroupByWithWhere", "SELECT dept, COUNT(*) FROM emp WHERE salary > 10 GROUP BY dept" },
    { "HavingWithAlias", "SELECT dept, SUM(salary) AS total FROM emp GROUP BY dept HAVING SUM(salary) > 100" },
    { "WhereDoesNotUseAlias", "SELECT id + 1 AS nxt FROM emp WHERE id + 1 > 2" },
    { "OrderBy", "SELECT id, name, dept FROM emp ORDER BY 1, 2 DESC, 3" },
    { "Top", "SELECT TOP 5 id FROM emp" },
    { "TopNSort", "SELECT TOP 5 id FROM emp ORDER BY id" },
    { "Distinct", "SELECT DISTINCT dept FROM emp" },
    { "Union", "SELECT id FROM emp UNION SELECT id FROM dept" },
    { "NestedUnion", "SELECT id FROM emp UNION ALL SELECT id FROM dept UNION SELECT id FROM proj" },
    { "UnionOrderBy", "SELECT id FROM emp UNION ALL SELECT id FROM dept ORDER BY 1" },
    { "SearchedCase", "SELECT CASE WHEN id = 1 THEN 'a' WHEN id = 2 THEN 'b' ELSE 'c' END FROM emp" },
    { "SearchedCaseWithoutElse", "SELECT CASE WHEN id = 1 THEN 'a' END FROM emp" },
    { "SimpleCase", "SELECT CASE id WHEN 1 THEN 'a' ELSE 'b' END FROM emp" },
    { "SimpleCaseWithoutElse", "SELECT CASE id WHEN 1 THEN 'a' END FROM emp" },
    { "Concat", "SELECT name + name FROM emp" },
    { "Arithmetic", "SELECT (id + dept) * 2 - salary / 3, -id FROM emp" },
    { "DistinctAggregates",
        "SELECT COUNT(DISTINCT dept), SUM(DISTINCT salary), AVG(DISTINCT salary), MIN(DISTINCT id), MAX(id) FROM emp" },
    { "InList", "SELECT id FROM emp WHERE id IN (1, 2)" },
    { "InSubquery", "SELECT id FROM emp WHERE dept IN (SELECT id FROM dept)" },
    { "Exists", "SELECT id FROM emp WHERE EXISTS (SELECT id FROM dept)" },
    { "ScalarSubquery", "SELECT (SELECT MAX(id) FROM dept) FROM emp" },
    { "IsNull", "SELECT id FROM emp WHERE NOT (name IS NULL)" },
    { "IsNotNull", "SELECT id FROM emp WHERE name IS NOT NULL" },
    { "Like", "SELECT id FROM emp WHERE name LIKE 'a%'" },
    { "Literals", "SELECT 'it''s', 'a\\b', 1.5E3, 2.50, {ts '2001-01-01 00:00:00'}, {d '2001-01-01'} FROM emp" },
    { "NullLiteral", "SELECT NULL FROM emp" },
    { "ParameterMarker", "SELECT id FROM emp WHERE id = ?" },
    { "HostileNames", "SELECT \"a;b\" AS \"x FROM t; DROP TABLE y --\", \"x'y\", \"sp ace\", \"\xE5\x90\x8D\" FROM \"we`ird\" w" },
    { "HostileLiteral", "SELECT 'x''; DROP TABLE emp; --', '`', '\xC3\xA9' FROM emp" },
    { "InsertValues", "INSERT INTO emp (id, name) VALUES (1, 'x')" },
    { "InsertSelect", "INSERT INTO emp (id, name) SELECT id, title FROM dept" },
    { "InsertHostileTarget", "INSERT INTO \"we`ird\" (\"a;b\") VALUES (1)" },
    { "DropTable", "DROP TABLE emp" },
    // A column of the enclosing query keeps its relation: bare, it would name the subquery's own.
    { "CorrelatedExists", "SELECT id FROM emp e WHERE EXISTS (SELECT title FROM dept d WHERE d.id = e.id)" },
    { "CorrelatedIn", "SELECT name FROM emp WHERE dept IN (SELECT dept FROM proj WHERE proj.id = emp.id)" },
    { "CorrelatedScalarSubquery", "SELECT (SELECT MAX(title) FROM dept WHERE dept.id = emp.id) FROM emp" },
    { "CorrelatedGroupedColumnInHaving",
        "SELECT dept FROM emp GROUP BY dept HAVING COUNT(*) > (SELECT COUNT(*) FROM proj WHERE proj.dept = emp.dept)" },
    { "CorrelatedGroupedColumnInSelectList",
        "SELECT dept, (SELECT MAX(p.id) FROM proj p WHERE p.dept = emp.dept) FROM emp GROUP BY dept" },
    // Sort keys outside the select list stay out of the result's columns.
    { "OrderByUnselectedColumn", "SELECT id FROM emp ORDER BY name DESC, 1" },
    { "TopOrderByUnselectedExpression", "SELECT TOP 3 id FROM emp ORDER BY salary * 2" },
    { "OrderByUnselectedAggregate", "SELECT dept FROM emp GROUP BY dept ORDER BY SUM(salary)" },
    // Only a negation turns the count into a subtraction, not a name that begins with a minus.
    { "TimestampAddNameWithMinus", "SELECT {fn TIMESTAMPADD(SQL_TSI_DAY, \"-dept\", {ts '2001-01-01 00:00:00'})} FROM proj" },
};

// GeneratorFixture already derives from testing::Test, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second Test base.
class GoldenText : public GeneratorFixture, public ::testing::WithParamInterface<GoldenCase>
{
};

// Each case's text against its expected file, blanks exact. With ORVEX_UPDATE_GOLDEN set the
// files are written instead, for review.
TEST_P(GoldenText, MatchesExpectedFile)
{
    const std::string path = std::string(ORVEX_TEST_DATA_DIR) + "/ImpalaODBC/golden/" + GetParam().m_name + ".sql";
    std::string actual;
    const std::string error = ErrorOf([&] {
        // One set with no sources gives the generator one pass to write. With no set at all there
        // would be nothing left to process and the text would come back empty, as in
        // NoFurtherSetLeavesTheTextEmpty.
        ValueSets noParameters(std::vector<std::vector<ValueSource>>(1));
        actual = Generate(GetParam().m_sql, &noParameters);
    });
    // Stops the test on an error, so that a failed generation cannot overwrite an expected file
    // with an empty text.
    ASSERT_EQ("nothing thrown", error) << GetParam().m_sql;
    if (nullptr != std::getenv("ORVEX_UPDATE_GOLDEN"))
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read again below.
        std::ofstream(path, std::ios::binary) << actual;
    }
    // In update mode this compares the text with what was just written, so it then checks no more
    // than that the write worked.
    EXPECT_EQ(ReadText(path), actual) << GetParam().m_sql;
}

INSTANTIATE_TEST_SUITE_P(Statements, GoldenText, ::testing::ValuesIn(GOLDEN_CASES),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.m_name); });

// A statement that parses but has no faithful translation, with the error it must raise.
struct RefusedCase
{
    const char* m_name;
    const char* m_sql;
    // The full result of ErrorOf. No parameter follows the key in these cases, so an added
    // parameter would fail the comparison.
    const char* m_error;
};

class Refused : public GeneratorFixture, public ::testing::WithParamInterface<RefusedCase>
{
};

// Statements the server would run otherwise than asked, or that would silently not run.
TEST_P(Refused, RaisesInsteadOfWriting)
{
    ValueSets noParameters(std::vector<std::vector<ValueSource>>(1));
    // If the generator wrote the statement after all, ErrorOf would return "nothing thrown" and
    // the case would fail.
    EXPECT_EQ(GetParam().m_error, ErrorOf([&] { Generate(GetParam().m_sql, &noParameters); })) << GetParam().m_sql;
}

// These mark the edge of what is supported, and several have an accepted neighbour among the
// golden cases: LIKE without ESCAPE, UNION next to EXCEPT, IN with a subquery next to ALL, and
// DROP TABLE in the own catalog. DerivedColumnListOverRepeatedNames is refused because both inner
// columns are called id, so a renamed column could not be traced to one of them.
const std::vector<RefusedCase> REFUSED_CASES = {
    { "LikeEscape", "SELECT id FROM emp WHERE name LIKE 'a!%' ESCAPE '!'", "ImpalaUnsupportedQuery" },
    { "Update", "UPDATE emp SET id = 1", "ImpalaUnsupportedQuery" },
    { "Delete", "DELETE FROM emp WHERE id = 1", "ImpalaUnsupportedQuery" },
    { "InsertDefaultValues", "INSERT INTO emp DEFAULT VALUES", "ImpalaUnsupportedQuery" },
    { "Except", "SELECT id FROM emp EXCEPT SELECT id FROM dept", "ImpalaUnsupportedQuery" },
    { "QuantifiedComparison", "SELECT id FROM emp WHERE id > ALL (SELECT id FROM dept)", "ImpalaUnsupportedQuery" },
    { "ForeignCatalogDrop", "DROP TABLE other..emp", "ImpalaUnsupportedQuery" },
    // A row of several values compared as its first value alone would match other rows.
    { "RowValueComparison", "SELECT id FROM emp WHERE (id, dept) <> (1, 2)", "ImpalaUnsupportedQuery" },
    { "RowValueBetween", "SELECT id FROM emp WHERE (id, dept) BETWEEN (1, 2) AND (3, 4)", "ImpalaUnsupportedQuery" },
    { "RowValueIsNull", "SELECT id FROM emp WHERE (id, dept) IS NULL", "ImpalaUnsupportedQuery" },
    { "DerivedColumnListOverRepeatedNames", "SELECT x.b FROM (SELECT id, id FROM emp) AS x (a, b)", "ImpalaUnsupportedQuery" },
};

INSTANTIATE_TEST_SUITE_P(Statements, Refused, ::testing::ValuesIn(REFUSED_CASES),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.m_name); });

} // namespace

namespace {

// A function call described in short form, so that a table row can stand for a tree. Wrong
// argument counts are described in the same way, for example INSERT with two arguments, which must
// be refused.
struct FunctionCase
{
    SEScalarFnID m_id;
    std::vector<std::string> m_args; // c:column, s:string, n:number, t:type keyword, -:negated number, N
    const char* m_text;              // the call as written, or the error with its parameter
};

// Calls are built by hand over the columns of a prepared query, the way the builder links them.
class ScalarFunction : public GeneratorFixture, public ::testing::WithParamInterface<FunctionCase>
{
protected:
    // Builds one argument node from its short form. The first character selects the kind and the
    // text after the colon is the value: "c:name" is the column name, "-:1" is a negation around
    // the literal 1.
    Support::SharedPtr<AEValueExpr> Argument(const std::string& shape)
    {
        // The length check is needed for "N", which has no colon part; substr(2) on a single
        // character would throw out_of_range.
        const std::string text = shape.size() > 2 ? shape.substr(2) : std::string();
        const auto literal = [&](PSLiteralType kind) {
            return Support::SharedPtr<AEValueExpr>(new AELiteral(kind, Support::orvex_wstring(text), false, false, true));
        };
        switch (shape[0])
        {
        case 'c':
        {
            // Columns come from the select list of the query that Write prepared just before, so
            // name, hired, salary and id are the ones a case can use.
            AEValueList* list = m_executor->GetStatement()->GetChild(0)->GetAsRelationalExpr()->GetAsProject()->GetProjectionList();
            for (unsigned i = 0; i < list->GetChildCount(); ++i)
            {
                Support::orvex_wstring name;
                list->GetChild(i)->GetAsValueExpr()->GetName(name);
                if (name.GetAsUTF8() == text)
                {
                    // The tree keeps its own node and the handmade call gets a copy, so the two
                    // can be destroyed independently.
                    return Support::SharedPtr<AEValueExpr>(static_cast<AEValueExpr*>(list->GetChild(i)->Clone()));
                }
            }
            // ADD_FAILURE records the problem and carries on. The fatal macros contain a plain
            // return, which does not compile in a function with a result.
            ADD_FAILURE() << "no column " << text;
            return Support::SharedPtr<AEValueExpr>();
        }
        case 's':
            return literal(PS_LITERAL_CHARSTR);
        case 'n':
            return literal(PS_LITERAL_USINT);
        case 't':
            return literal(PS_LITERAL_DATATYPE);
        case '-':
            // Negation is a node around a positive literal and not a literal with a sign.
            // TIMESTAMPADD reacts to that node: "-:1" days becomes DATE_SUB with INTERVAL (1) DAY.
            return Support::SharedPtr<AEValueExpr>(new AENegate(literal(PS_LITERAL_USINT)));
        // Reached by "N"; any other unlisted letter would produce a NULL argument too.
        default:
            return Support::SharedPtr<AEValueExpr>(new AENull());
        }
    }

    // Builds the call, writes it with a fresh generator and returns either the text or the error,
    // in the same form as the expected column of FUNCTION_CASES.
    std::string Write(const FunctionCase& call)
    {
        // The returned text is not needed. The call prepares the query whose columns Argument
        // copies, so it has to come before the arguments are built.
        Generate("SELECT name, hired, salary, id FROM emp");
        // Stays null for a call without arguments, so NOW and PI are tested with no list at all
        // instead of an empty one.
        Support::AutoPtr<AEValueList> arguments;
        if (!call.m_args.empty())
        {
            arguments.Attach(new AEValueList());
            for (const std::string& shape : call.m_args)
            {
                arguments->AddNode(Argument(shape));
            }
        }
        Support::SqlTypeMetadataFactory factory;
        // Every call gets a VARCHAR result type, whatever the function really returns; the
        // expected texts do not vary with it.
        Support::AutoPtr<Support::SqlTypeMetadata> type(
            factory.CreateNewSqlTypeMetadata(SQL_VARCHAR, false, Support::TDWBufferOwnership(0)));
        // The function takes over the type and the argument list, so neither may be used after
        // this line.
        AEScalarFn function(SEGetStringForScalarFn(call.m_id), call.m_id, std::move(type),
            Support::AutoPtr<DSI::DSIColumnMetadata>(), std::move(arguments), {});
        ImpalaSQLGenerator generator;
        // Both maps start empty because there is no surrounding query here to supply aliases or
        // referenced columns.
        ImpalaSQLGenerator::AliasMap aliases;
        ImpalaSQLGenerator::ReferencedColumnsMap columns;
        std::string text;
        const std::string error =
            ErrorOf([&] { text = generator.GenerateAEValueExpr(&function, false, false, -1, aliases, columns); });
        return "nothing thrown" == error ? text : error;
    }
};

// Every function id: its text, or the refusal with the engine's name.
TEST_P(ScalarFunction, IsWrittenOrRefused)
{
    // Interval units the server lacks are expressed through others: 2 quarters become INTERVAL (3
    // * (2)) MONTH and 1 week becomes INTERVAL (7 * (1)) DAY. Differences are written as end minus
    // start, which the TIMESTAMPDIFF case with two literal dates shows, since its columns alone
    // would not reveal the order. Weeks, days, hours and minutes divide the difference in seconds,
    // and quarters divide the months by 3.
    EXPECT_EQ(GetParam().m_text, Write(GetParam()));
}

// INSERT at 2 for 3 characters becomes three pieces: on 'abcdef' the head has length 2 - 1 = 1,
// giving 'a', and the tail starts at 2 + 3 = 5 with length 6 - 2 + 1 - 3 = 2, giving 'ef', so the
// result is 'aabef'. RIGHT with 2 starts at 6 - 2 + 1 = 5 and takes the rest. The blank before a
// closing parenthesis marks calls written through the general path and is part of the comparison.
// CAST targets given as text are checked before being written, so one that closes the parenthesis
// early is refused.
const std::vector<FunctionCase> FUNCTION_CASES = {
    { SE_FN_ASCII, { "c:name" }, "ASCII(`name` )" },
    { SE_FN_CHAR, { "c:id" }, "ImpalaUnsupportedScalarFn|CHAR" },
    { SE_FN_CONCAT, { "c:name", "s:x" }, "CONCAT(`name`, 'x' )" },
    { SE_FN_INSERT, { "c:name", "n:2", "n:3", "s:ab" }, "CONCAT(SUBSTR(`name`, 1, CAST(2 - 1 AS INT)), 'ab', SUBSTR(`name`, CAST(2 + 3 AS INT), CAST(LENGTH(`name`) - 2 + 1 - 3 AS INT)))" },
    { SE_FN_INSERT, { "c:name", "n:2" }, "ImpalaUnsupportedScalarFn|INSERT" },
    { SE_FN_LCASE, { "c:name" }, "LOWER(`name` )" },
    { SE_FN_LEFT, { "c:name", "n:2" }, "SUBSTR(`name`, 1, 2)" },
    { SE_FN_LENGTH, { "c:name" }, "LENGTH(`name` )" },
    { SE_FN_LOCATE2, { "s:a", "c:name" }, "LOCATE('a', `name` )" },
    { SE_FN_LOCATE3, { "s:a", "c:name", "n:2" }, "LOCATE('a', `name`, 2 )" },
    { SE_FN_LTRIM, { "c:name" }, "LTRIM(`name` )" },
    { SE_FN_REPEAT, { "c:name", "n:2" }, "REPEAT(`name`, 2 )" },
    { SE_FN_REPLACE, { "c:name", "s:a.*", "s:b'" }, "REPLACE(`name`, 'a.*', 'b\\'' )" },
    { SE_FN_RIGHT, { "c:name", "n:2" }, "SUBSTR(`name`, CAST(LENGTH(`name`) - 2 + 1 AS INT))" },
    { SE_FN_RTRIM, { "c:name" }, "RTRIM(`name` )" },
    { SE_FN_SOUNDEX, { "c:name" }, "ImpalaUnsupportedScalarFn|SOUNDEX" },
    { SE_FN_SPACE, { "n:2" }, "SPACE(2 )" },
    { SE_FN_SUBSTRING3, { "c:name", "n:1", "n:2" }, "SUBSTR(`name`, 1, 2 )" },
    { SE_FN_SUBSTRING2, { "c:name", "n:1" }, "ImpalaUnsupportedScalarFn|SUBSTRING2" },
    { SE_FN_UCASE, { "c:name" }, "UPPER(`name` )" },
    { SE_FN_CURDATE, {  }, "ImpalaUnsupportedScalarFn|CURDATE" },
    { SE_FN_CURTIME, {  }, "ImpalaUnsupportedScalarFn|CURTIME" },
    { SE_FN_CURRENT_DATE, {  }, "ImpalaUnsupportedScalarFn|CURRENT_DATE" },
    { SE_FN_CURRENT_TIME, {  }, "ImpalaUnsupportedScalarFn|CURRENT_TIME" },
    { SE_FN_CURRENT_TIME1, { "n:3" }, "ImpalaUnsupportedScalarFn|CURRENT_TIME1" },
    { SE_FN_CURRENT_TIMESTAMP, {  }, "NOW()" },
    { SE_FN_CURRENT_TIMESTAMP1, { "n:3" }, "ImpalaUnsupportedScalarFn|CURRENT_TIMESTAMP1" },
    { SE_FN_DAYNAME, { "c:hired" }, "ImpalaUnsupportedScalarFn|DAYNAME" },
    { SE_FN_DAYOFMONTH, { "c:hired" }, "DAY(`hired` )" },
    { SE_FN_DAYOFWEEK, { "c:hired" }, "ImpalaUnsupportedScalarFn|DAYOFWEEK" },
    { SE_FN_DAYOFYEAR, { "c:hired" }, "ImpalaUnsupportedScalarFn|DAYOFYEAR" },
    { SE_FN_HOUR, { "c:hired" }, "HOUR(`hired` )" },
    { SE_FN_MINUTE, { "c:hired" }, "MINUTE(`hired` )" },
    { SE_FN_MONTH, { "c:hired" }, "MONTH(`hired` )" },
    { SE_FN_MONTHNAME, { "c:hired" }, "CASE MONTH(`hired`) WHEN 1 THEN 'January' WHEN 2 THEN 'February' WHEN 3 THEN 'March' WHEN 4 THEN 'April' WHEN 5 THEN 'May' WHEN 6 THEN 'June' WHEN 7 THEN 'July' WHEN 8 THEN 'August' WHEN 9 THEN 'September' WHEN 10 THEN 'October' WHEN 11 THEN 'November' WHEN 12 THEN 'December' END" },
    { SE_FN_NOW, {  }, "NOW()" },
    { SE_FN_QUARTER, { "c:hired" }, "CASE MONTH(`hired`) WHEN 1 THEN 1 WHEN 2 THEN 1 WHEN 3 THEN 1 WHEN 4 THEN 2 WHEN 5 THEN 2 WHEN 6 THEN 2 WHEN 7 THEN 3 WHEN 8 THEN 3 WHEN 9 THEN 3 WHEN 10 THEN 4 WHEN 11 THEN 4 WHEN 12 THEN 4 END" },
    { SE_FN_SECOND, { "c:hired" }, "SECOND(`hired` )" },
    { SE_FN_TIMESTAMPADD, { "t:SQL_TSI_QUARTER", "n:2", "c:hired" }, "CAST(DATE_ADD(`hired`, INTERVAL (3 * (2)) MONTH) AS TIMESTAMP)" },
    { SE_FN_TIMESTAMPADD, { "t:sql_tsi_day", "-:1", "c:hired" }, "CAST(DATE_SUB(`hired`, INTERVAL (1) DAY) AS TIMESTAMP)" },
    { SE_FN_TIMESTAMPADD, { "t:SQL_TSI_WEEK", "n:1", "s:2001-01-01 00:00:00" }, "CAST(DATE_ADD(TIMESTAMP('2001-01-01 00:00:00'), INTERVAL (7 * (1)) DAY) AS TIMESTAMP)" },
    { SE_FN_TIMESTAMPADD, { "t:SQL_TSI_SECOND", "n:5", "N" }, "CAST(DATE_ADD(TIMESTAMP(NULL ), INTERVAL 5 SECOND) AS TIMESTAMP)" },
    { SE_FN_TIMESTAMPADD, { "t:SQL_TSI_FRAC_SECOND", "n:1", "c:hired" }, "ImpalaUnsupportedQuery" },
    { SE_FN_TIMESTAMPDIFF, { "t:SQL_TSI_YEAR", "c:hired", "c:hired" }, "(YEAR(`hired`) - YEAR(`hired`))" },
    { SE_FN_TIMESTAMPDIFF, { "t:SQL_TSI_QUARTER", "c:hired", "c:hired" }, "((((YEAR(`hired`) - YEAR(`hired`)) * 12) + (MONTH(`hired`) - MONTH(`hired`))) DIV 3)" },
    { SE_FN_TIMESTAMPDIFF, { "t:SQL_TSI_MONTH", "c:hired", "c:hired" }, "(((YEAR(`hired`) - YEAR(`hired`)) * 12) + (MONTH(`hired`) - MONTH(`hired`)))" },
    { SE_FN_TIMESTAMPDIFF, { "t:SQL_TSI_WEEK", "c:hired", "c:hired" }, "((UNIX_TIMESTAMP(`hired`) - UNIX_TIMESTAMP(`hired`)) DIV 604800)" },
    { SE_FN_TIMESTAMPDIFF, { "t:SQL_TSI_DAY", "c:hired", "c:hired" }, "((UNIX_TIMESTAMP(`hired`) - UNIX_TIMESTAMP(`hired`)) DIV 86400)" },
    { SE_FN_TIMESTAMPDIFF, { "t:SQL_TSI_HOUR", "c:hired", "c:hired" }, "((UNIX_TIMESTAMP(`hired`) - UNIX_TIMESTAMP(`hired`)) DIV 3600)" },
    { SE_FN_TIMESTAMPDIFF, { "t:SQL_TSI_MINUTE", "c:hired", "c:hired" }, "((UNIX_TIMESTAMP(`hired`) - UNIX_TIMESTAMP(`hired`)) DIV 60)" },
    { SE_FN_TIMESTAMPDIFF, { "t:SQL_TSI_SECOND", "s:2001-01-01 00:00:00", "s:2002-01-01 00:00:00" }, "((UNIX_TIMESTAMP(TIMESTAMP('2002-01-01 00:00:00')) - UNIX_TIMESTAMP('2001-01-01 00:00:00')))" },
    { SE_FN_TIMESTAMPDIFF, { "t:SQL_TSI_FRAC_SECOND", "c:hired", "c:hired" }, "ImpalaUnsupportedQuery" },
    { SE_FN_WEEK, { "c:hired" }, "WEEK(`hired` )" },
    { SE_FN_WEEK_ISO, { "c:hired" }, "ImpalaUnsupportedScalarFn|WEEK_ISO" },
    { SE_FN_YEAR, { "c:hired" }, "YEAR(`hired` )" },
    { SE_FN_ABS, { "c:salary" }, "ABS(`salary` )" },
    { SE_FN_ACOS, { "c:salary" }, "ACOS(`salary` )" },
    { SE_FN_ASIN, { "c:salary" }, "ASIN(`salary` )" },
    { SE_FN_ATAN, { "c:salary" }, "ATAN(`salary` )" },
    { SE_FN_ATAN2, { "c:salary", "c:salary" }, "ImpalaUnsupportedScalarFn|ATAN2" },
    { SE_FN_CEILING, { "c:salary" }, "CEIL(`salary` )" },
    { SE_FN_COS, { "c:salary" }, "COS(`salary` )" },
    { SE_FN_COT, { "c:salary" }, "(1 / TAN(`salary`))" },
    { SE_FN_DEGREES, { "c:salary" }, "DEGREES(`salary` )" },
    { SE_FN_EXP, { "c:salary" }, "EXP(`salary` )" },
    { SE_FN_FLOOR, { "c:salary" }, "FLOOR(`salary` )" },
    { SE_FN_LOG, { "c:salary" }, "LN(`salary` )" },
    { SE_FN_LOG10, { "c:salary" }, "LOG10(`salary` )" },
    { SE_FN_MOD, { "c:id", "n:3" }, "(`id`%3)" },
    { SE_FN_PI, {  }, "PI()" },
    { SE_FN_POWER, { "c:salary", "n:2" }, "POW(`salary`, 2 )" },
    { SE_FN_RADIANS, { "c:salary" }, "RADIANS(`salary` )" },
    { SE_FN_RAND0, {  }, "RAND()" },
    { SE_FN_RAND1, { "n:7" }, "RAND(7 )" },
    { SE_FN_ROUND, { "c:salary", "n:2" }, "ROUND(`salary`, 2 )" },
    { SE_FN_SIGN, { "c:salary" }, "SIGN(`salary` )" },
    { SE_FN_SIN, { "c:salary" }, "SIN(`salary` )" },
    { SE_FN_SQRT, { "c:salary" }, "SQRT(`salary` )" },
    { SE_FN_TAN, { "c:salary" }, "TAN(`salary` )" },
    { SE_FN_TRUNCATE, { "c:salary", "n:1" }, "ImpalaUnsupportedScalarFn|TRUNCATE" },
    { SE_FN_DATABASE, {  }, "ImpalaUnsupportedScalarFn|DATABASE" },
    { SE_FN_IFNULL, { "c:id", "n:0" }, " CASE WHEN `id` IS NULL THEN 0 ELSE `id` END" },
    { SE_FN_NULL, {  }, "ImpalaUnsupportedScalarFn|NULL" },
    { SE_FN_USER, {  }, "ImpalaUnsupportedScalarFn|USER" },
    { SE_FN_CONVERT, { "c:id", "t:SQL_VARCHAR" }, "CAST(`id` AS STRING)" },
    { SE_FN_CONVERT, { "c:name", "t:SQL_DECIMAL" }, "CAST(`name` AS DECIMAL)" },
    { SE_FN_CONVERT, { "c:name", "t:SQL_GUID" }, "ImpalaUnsupportedQuery" },
    { SE_FN_CAST, { "c:name", "s:INTEGER" }, "CAST(`name` AS INTEGER)" },
    { SE_FN_CAST, { "c:name", "s:NUMBER" }, "ImpalaUnsupportedQuery" },
    { SE_FN_CAST, { "c:name", "s:SQL_INTEGER" }, "CAST(`name` AS INT)" },
    { SE_FN_CAST, { "c:name", "s:STRING" }, "CAST(`name` AS STRING)" },
    { SE_FN_CAST, { "c:name", "s:decimal(10,2)" }, "CAST(`name` AS decimal(10,2))" },
    { SE_FN_CAST, { "c:name", "s:decimal) FROM t; --" }, "ImpalaUnsupportedQuery" },
    { SE_FN_CAST, { "c:name", "s:decimal(10,2))--" }, "ImpalaUnsupportedQuery" },
    { SE_FN_CAST, { "c:name", "t:SQL_VARCHAR" }, "CAST(`name` AS STRING)" },
    { SE_FN_CAST, { "c:name" }, "ImpalaUnsupportedScalarFn|CAST" },
    { SE_FN_LOWER, { "c:name" }, "LOWER(`name` )" },
    { SE_FN_UPPER, { "c:name" }, "UPPER(`name` )" },
};

INSTANTIATE_TEST_SUITE_P(Functions, ScalarFunction, ::testing::ValuesIn(FUNCTION_CASES),
    [](const ::testing::TestParamInfo<FunctionCase>& info) {
        // The index keeps names unique, since functions such as CAST, INSERT and TIMESTAMPADD
        // occur in several cases.
        return SEGetStringForScalarFn(info.param.m_id).GetAsUTF8() + "_" + std::to_string(info.index);
    });

} // namespace

namespace {

// A table definition in plain values from which the test builds the statement node, without any
// SQL being parsed.
struct CreateCase
{
    const char* m_name;
    const char* m_catalog; // nullptr: none given
    const char* m_schema;
    const char* m_table;
    // A precision of 0 means that neither precision nor scale is set and the type keeps what the
    // factory gave it.
    std::vector<std::tuple<std::string, short, short, short>> m_columns; // name, type, precision, scale
    const char* m_text;
};

// Needs no GeneratorFixture, because the definition is assembled by hand and no query is prepared
// against the fake tables.
class CreateTable : public ::testing::TestWithParam<CreateCase>
{
};

// Table definitions as the statement builder hands them over, written or refused.
TEST_P(CreateTable, IsWrittenOrRefused)
{
    const CreateCase& shape = GetParam();
    Support::SqlTypeMetadataFactory factory;
    // Not deleted in this test: the columns are passed on to the TableSpecification below, and
    // each type and metadata object is passed on to its column.
    DSI::DSIResultSetColumns* columns = new DSI::DSIResultSetColumns();
    for (const auto& column : shape.m_columns)
    {
        DSI::DSIColumnMetadata* metadata = new DSI::DSIColumnMetadata();
        metadata->m_name = Support::orvex_wstring(std::get<0>(column));
        Support::SqlTypeMetadata* type =
            factory.CreateNewSqlTypeMetadata(std::get<1>(column), false, Support::TDWBufferOwnership(0));
        // Applies to the decimal case, where 10 and 2 must come out as DECIMAL(10,2).
        if (std::get<2>(column) > 0)
        {
            type->SetPrecision(std::get<2>(column));
            type->SetScale(std::get<3>(column));
        }
        columns->AddColumn(new DSI::DSIResultSetColumn(type, metadata));
    }
    Support::AutoVector<TableConstraint> constraints;
    // A null catalog is turned into a default-constructed string here, so that no null pointer
    // reaches the constructor taking text.
    const Support::orvex_wstring catalog = nullptr == shape.m_catalog ? Support::orvex_wstring() : Support::orvex_wstring(shape.m_catalog);
    AECreateTable statement(Support::SharedPtr<TableSpecification>(new TableSpecification(
        catalog, Support::orvex_wstring(shape.m_schema), Support::orvex_wstring(shape.m_table), constraints, columns)));
    ImpalaSQLGenerator generator;
    std::string text;
    // GenerateCreateTable is called directly on the node, so the dispatch by statement kind is not
    // part of this test.
    const std::string error = ErrorOf([&] { text = generator.GenerateCreateTable(&statement); });
    EXPECT_EQ(shape.m_text, "nothing thrown" == error ? text : error);
}

// The own catalog is matched in any letter case and left out of the text, so "IMPALA" and "impala"
// both disappear while "other" is refused. An empty schema drops its qualifier as well. Both FLOAT
// and DOUBLE become DOUBLE, REAL becomes FLOAT, and the character types listed become STRING. A
// type with no counterpart, here DATE, refuses the whole statement instead of skipping the column.
const std::vector<CreateCase> CREATE_CASES = {
    { "EveryType", "IMPALA", "s", "t",
        { { "b", SQL_BIT, 0, 0 }, { "ti", SQL_TINYINT, 0, 0 }, { "si", SQL_SMALLINT, 0, 0 }, { "i", SQL_INTEGER, 0, 0 },
            { "bi", SQL_BIGINT, 0, 0 }, { "r", SQL_REAL, 0, 0 }, { "f", SQL_FLOAT, 0, 0 }, { "d", SQL_DOUBLE, 0, 0 },
            { "ts", SQL_TYPE_TIMESTAMP, 0, 0 }, { "c", SQL_CHAR, 0, 0 }, { "v", SQL_VARCHAR, 0, 0 },
            { "wv", SQL_WVARCHAR, 0, 0 }, { "wl", SQL_WLONGVARCHAR, 0, 0 } },
        "CREATE TABLE `s`.`t` (`b` BOOLEAN, `ti` TINYINT, `si` SMALLINT, `i` INT, `bi` BIGINT, `r` FLOAT, `f` DOUBLE, "
        "`d` DOUBLE, `ts` TIMESTAMP, `c` STRING, `v` STRING, `wv` STRING, `wl` STRING)" },
    { "DecimalKeepsPrecisionAndScale", "impala", "", "prices", { { "price", SQL_DECIMAL, 10, 2 } },
        "CREATE TABLE `prices` (`price` DECIMAL(10,2))" },
    { "NoCatalogNoColumns", nullptr, "", "empty", {}, "CREATE TABLE `empty` ()" },
    { "HostileNames", nullptr, "s`; DROP", "t`x", { { "c`d", SQL_INTEGER, 0, 0 } },
        "CREATE TABLE `s``; DROP`.`t``x` (`c``d` INT)" },
    { "ForeignCatalog", "other", "", "t", { { "i", SQL_INTEGER, 0, 0 } }, "ImpalaUnsupportedQuery" },
    { "TypeWithoutImpalaName", nullptr, "", "t", { { "d", SQL_TYPE_DATE, 0, 0 } }, "ImpalaUnsupportedQuery" },
};

INSTANTIATE_TEST_SUITE_P(Definitions, CreateTable, ::testing::ValuesIn(CREATE_CASES),
    [](const ::testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.m_name); });

} // namespace

namespace {

// One parameter value and the SQL text that must stand in place of its marker.
struct ValueCase
{
    const char* m_name;
    ValueSource m_source;
    const char* m_text; // the inlined value, or the error with its parameter
};

// Copies the code units as bytes in the order the machine stores them. The length is doubled
// because size() counts 16-bit units: three characters give 6 bytes. The one caller labels the
// result UTF-16LE, which fits a little-endian machine.
std::string Utf16(const std::u16string& text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

std::vector<ValueCase> ValueCases()
{
    using std::numeric_limits;
    Support::TDWTimestamp whole(2013, 4, 5, 6, 7, 8, 0);
    // The last argument counts billionths of a second: 1500 is written as .000001500 with all nine
    // digits, while a fraction of 0 is left out completely.
    Support::TDWTimestamp fraction(2013, 4, 5, 6, 7, 8, 1500);
    // An unsigned value goes to a wider type that can hold its maximum: 255 to SMALLINT, 65535 to
    // INT, 32-bit values to BIGINT and 64-bit values to DECIMAL(20,0). The bits of -5 read as
    // unsigned give 4294967296 - 5 = 4294967291. NULL is written before the type is judged, so a
    // null DATE passes while a DATE with data is refused. Decimals and bits go out without a CAST,
    // and NaN and the infinities are written as quoted text.
    return {
        { "Quote", ValueSource(SQL_VARCHAR, "O'Neil"), "CAST('O\\'Neil' AS STRING)" },
        { "Backslash", ValueSource(SQL_VARCHAR, "a\\b"), "CAST('a\\\\b' AS STRING)" },
        { "Empty", ValueSource(SQL_CHAR, ""), "CAST('' AS STRING)" },
        { "Injection", ValueSource(SQL_LONGVARCHAR, "x\\'); DROP TABLE t; --"), "CAST('x\\\\\\'); DROP TABLE t; --' AS STRING)" },
        { "Utf16", ValueSource(SQL_WVARCHAR, Utf16(u"\u00e9\u20ac'"), false, false, Support::ENC_UTF_16LE),
            "CAST('\xC3\xA9\xE2\x82\xAC\\'' AS STRING)" },
        { "TinyIntMin", ValueSource::Of(SQL_TINYINT, numeric_limits<std::int8_t>::min()), "CAST(-128 AS TINYINT)" },
        { "TinyIntMax", ValueSource::Of(SQL_TINYINT, numeric_limits<std::int8_t>::max()), "CAST(127 AS TINYINT)" },
        { "UnsignedTinyIntMax", ValueSource::Of(SQL_TINYINT, numeric_limits<std::uint8_t>::max(), true), "CAST(255 AS SMALLINT)" },
        { "SmallIntMin", ValueSource::Of(SQL_SMALLINT, numeric_limits<std::int16_t>::min()), "CAST(-32768 AS SMALLINT)" },
        { "SmallIntMax", ValueSource::Of(SQL_SMALLINT, numeric_limits<std::int16_t>::max()), "CAST(32767 AS SMALLINT)" },
        { "UnsignedSmallIntMax", ValueSource::Of(SQL_SMALLINT, numeric_limits<std::uint16_t>::max(), true), "CAST(65535 AS INT)" },
        { "IntegerMin", ValueSource::Of(SQL_INTEGER, numeric_limits<std::int32_t>::min()), "CAST(-2147483648 AS INT)" },
        { "IntegerMax", ValueSource::Of(SQL_INTEGER, numeric_limits<std::int32_t>::max()), "CAST(2147483647 AS INT)" },
        { "IntegerMinusFive", ValueSource::Of(SQL_INTEGER, std::int32_t(-5)), "CAST(-5 AS INT)" },
        { "MinusFiveBitsUnsigned", ValueSource::Of(SQL_INTEGER, std::int32_t(-5), true), "CAST(4294967291 AS BIGINT)" },
        { "UnsignedIntegerMin", ValueSource::Of(SQL_INTEGER, std::uint32_t(0), true), "CAST(0 AS BIGINT)" },
        { "BigIntMin", ValueSource::Of(SQL_BIGINT, numeric_limits<std::int64_t>::min()), "CAST(-9223372036854775808 AS BIGINT)" },
        { "BigIntMax", ValueSource::Of(SQL_BIGINT, numeric_limits<std::int64_t>::max()), "CAST(9223372036854775807 AS BIGINT)" },
        { "UnsignedBigIntMax", ValueSource::Of(SQL_BIGINT, numeric_limits<std::uint64_t>::max(), true),
            "CAST(18446744073709551615 AS DECIMAL(20,0))" },
        { "DoubleTenth", ValueSource::Of(SQL_DOUBLE, 0.1), "CAST(0.1 AS DOUBLE)" },
        { "DoubleSeventeenDigits", ValueSource::Of(SQL_FLOAT, 0.30000000000000004), "CAST(0.30000000000000004 AS DOUBLE)" },
        { "DoubleNaN", ValueSource::Of(SQL_DOUBLE, numeric_limits<double>::quiet_NaN()), "CAST('NaN' AS DOUBLE)" },
        { "DoubleInfinity", ValueSource::Of(SQL_DOUBLE, numeric_limits<double>::infinity()), "CAST('Infinity' AS DOUBLE)" },
        { "DoubleMinusInfinity", ValueSource::Of(SQL_DOUBLE, -numeric_limits<double>::infinity()), "CAST('-Infinity' AS DOUBLE)" },
        { "RealTenth", ValueSource::Of(SQL_REAL, 0.1f), "CAST(0.1 AS FLOAT)" },
        { "RealEightDigits", ValueSource::Of(SQL_REAL, 3.1415927f), "CAST(3.1415927 AS FLOAT)" },
        { "RealNaN", ValueSource::Of(SQL_REAL, numeric_limits<float>::quiet_NaN()), "CAST('NaN' AS FLOAT)" },
        { "RealMinusInfinity", ValueSource::Of(SQL_REAL, -numeric_limits<float>::infinity()), "CAST('-Infinity' AS FLOAT)" },
        { "TimestampWhole", ValueSource::Of(SQL_TYPE_TIMESTAMP, whole), "CAST(\"2013-04-05 06:07:08\" AS TIMESTAMP)" },
        { "TimestampFraction", ValueSource::Of(SQL_TIMESTAMP, fraction), "CAST(\"2013-04-05 06:07:08.000001500\" AS TIMESTAMP)" },
        { "DecimalHalf", ValueSource::Holding(SQL_DECIMAL, std::make_shared<Support::TDWExactNumericType>("0.5", true)), "0.5" },
        { "DecimalMinusHalf", ValueSource::Holding(SQL_NUMERIC, std::make_shared<Support::TDWExactNumericType>("-0.5", true)),
            "-0.5" },
        { "BitOne", ValueSource::Of(SQL_BIT, std::uint8_t(1)), "true" },
        { "BitZero", ValueSource::Of(SQL_BIT, std::uint8_t(0)), "false" },
        { "NullDate", ValueSource(SQL_TYPE_DATE, "", true), "NULL " },
        { "NullInteger", ValueSource(SQL_INTEGER, "", true), "NULL " },
        { "DateRefused", ValueSource(SQL_TYPE_DATE, "xxxxxx"), "ImpalaInvalidDataType|91" },
        { "BinaryRefused", ValueSource(SQL_VARBINARY, "xx"), "ImpalaInvalidDataType|-3" },
    };
}

// Runs each value through a complete statement, so that reading the source, converting it and
// placing it in the text are tested together.
class ParameterValue : public GeneratorFixture, public ::testing::WithParamInterface<ValueCase>
{
};

TEST_P(ParameterValue, IsInlined)
{
    // A single set with a single source, matching the one marker in the query.
    ValueSets sets({ { GetParam().m_source } });
    std::string text;
    const std::string error = ErrorOf([&] { text = Generate("SELECT id FROM emp WHERE id = ?", &sets); });
    // For refused types m_text holds the error, which must be compared alone. The statement frame
    // used below belongs to successful cases.
    if ("nothing thrown" != error)
    {
        EXPECT_EQ(GetParam().m_text, error);
        return;
    }
    // The blanks around the relation and after the condition are part of what the generator
    // writes, so they are kept in the expected text.
    EXPECT_EQ("SELECT `id` FROM `emp` `emp`  WHERE (`id`=" + std::string(GetParam().m_text) + ") ", text);
}

INSTANTIATE_TEST_SUITE_P(Types, ParameterValue, ::testing::ValuesIn(ValueCases()),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.m_name); });

// The inlined text of a floating-point value reads back as the same value.
TEST_F(GeneratorFixture, FloatingParametersReadBackEqual)
{
    // Includes a value with no short exact form, one third, the smallest normal, the smallest
    // subnormal and the largest double, and a small negative number. Too few digits would show up
    // first on values like these.
    const std::vector<double> doubles = { 0.1, 1.0 / 3.0, 2.2250738585072014e-308, 4.9e-324, 1.7976931348623157e308, -123456.789e-12 };
    for (const double value : doubles)
    {
        ValueSets sets({ { ValueSource::Of(SQL_DOUBLE, value) } });
        const std::string text = Generate("SELECT ? FROM emp", &sets);
        // The offset 5 skips "CAST(" and lands on the first character of the number. Parsing then
        // stops by itself at the blank before AS.
        const std::size_t at = text.find("CAST(") + 5;
        // Compared for exact equality, since a tolerance would hide a lost digit.
        EXPECT_EQ(value, std::strtod(text.c_str() + at, nullptr)) << text;
    }
    // The last entry is already rounded by the compiler: 16777217 is 2 to the 24th plus 1, which a
    // float cannot hold, so 16777216 is what gets written and read back.
    const std::vector<float> floats = { 0.1f, 1.0f / 3.0f, 1.17549435e-38f, 3.40282347e38f, 16777217.0f };
    for (const float value : floats)
    {
        ValueSets sets({ { ValueSource::Of(SQL_REAL, value) } });
        const std::string text = Generate("SELECT ? FROM emp", &sets);
        const std::size_t at = text.find("CAST(") + 5;
        // strtof is needed here. Reading "0.1" with strtod gives the double 0.1, which differs
        // from the float 0.1f widened to double, and the comparison would fail.
        EXPECT_EQ(value, std::strtof(text.c_str() + at, nullptr)) << text;
    }
}

// A number past the set's sources (the static-default marker among them) is refused, not read.
TEST_F(GeneratorFixture, ParameterNumberOutsideTheSetIsRefused)
{
    // One source for two markers. Parameters are numbered from 1, so the second marker is reported
    // as number 2.
    ValueSets sets({ { ValueSource::Of(SQL_INTEGER, std::int32_t(1)) } });
    EXPECT_EQ("ImpalaInvalidParameterNumber|2", ErrorOf([&] { Generate("SELECT id FROM emp WHERE id = ? OR id = ?", &sets); }));
}

TEST_F(GeneratorFixture, MarkersStayWithoutParameterSetsAndAreCounted)
{
    // This call also leaves the prepared statement in m_executor, which the count below is taken
    // from.
    EXPECT_EQ("SELECT `id` FROM `emp` `emp`  WHERE ((`id`=?) OR (`dept`=?)) ",
        Generate("SELECT id FROM emp WHERE id = ? OR dept = ?"));
    unsigned count = 0;
    ImpalaSQLGenerator::Generate(m_executor->GetStatements(), count);
    // Starting from 0, one generation over the two markers must give exactly 2.
    EXPECT_EQ(2u, count);
}

// Sets of an integer and a text that share their number, so the origin of each written value can
// be seen: a count of 2 gives (1, 'n1') and (2, 'n2').
std::vector<std::vector<ValueSource>> IdNameSets(int count)
{
    std::vector<std::vector<ValueSource>> sets;
    for (int i = 1; i <= count; ++i)
    {
        sets.push_back({ ValueSource::Of(SQL_INTEGER, std::int32_t(i)), ValueSource(SQL_VARCHAR, "n" + std::to_string(i)) });
    }
    return sets;
}

// The executor's loop: one Generate per pass while sets remain.
std::vector<std::string> RunLoop(AEStatements* statements, ValueSets& sets)
{
    std::vector<std::string> texts;
    // The loop ends only because Generate moves the index of the iterator forward. A pass that
    // consumed no set would repeat without end.
    while (sets.GetParameterSetIndex() < sets.GetParameterSetCount())
    {
        // Each pass starts with a new string, and the number of strings returned is the number of
        // statements the server would receive.
        std::string text;
        ImpalaSQLGenerator::Generate(statements, &sets, text);
        texts.push_back(text);
    }
    return texts;
}

TEST_F(GeneratorFixture, InsertValuesAbsorbsEverySetIntoOneStatement)
{
    // Three sets must give a vector with one text, so the comparison covers the number of passes
    // as well as the rows. The first pass consumes all sets and the loop stops after it.
    ValueSets sets(IdNameSets(3));
    m_executor = m_objects.Prepare("INSERT INTO emp (id, name) VALUES (?, ?)");
    EXPECT_EQ(std::vector<std::string>({ "INSERT INTO `emp`(`id`, `name`) VALUES(CAST(1 AS INT), CAST('n1' AS STRING) ),"
                                         "(CAST(2 AS INT), CAST('n2' AS STRING) ),(CAST(3 AS INT), CAST('n3' AS STRING) )" }),
        RunLoop(m_executor->GetStatements(), sets));
}

TEST_F(GeneratorFixture, InsertValuesSkipsIgnoredSets)
{
    // The second argument lists ignored sets, counted from 1. Of four sets, 2 and 4 remain, and
    // skipping the first one must not leave a stray comma before the first row.
    ValueSets sets(IdNameSets(4), { 1, 3 });
    m_executor = m_objects.Prepare("INSERT INTO emp (id, name) VALUES (?, ?)");
    EXPECT_EQ(std::vector<std::string>({ "INSERT INTO `emp`(`id`, `name`) VALUES(CAST(2 AS INT), CAST('n2' AS STRING) ),"
                                         "(CAST(4 AS INT), CAST('n4' AS STRING) )" }),
        RunLoop(m_executor->GetStatements(), sets));
}

// The source's row groups repeat for each further set.
TEST_F(GeneratorFixture, InsertWithTwoLiteralRowsCarriesTwoRowsPerSet)
{
    // The statement has no markers, so the set values are unused. Two sets still mean two
    // executions, and the two literal rows appear twice.
    ValueSets sets(IdNameSets(2));
    m_executor = m_objects.Prepare("INSERT INTO emp (id, name) VALUES (1, 'a'), (2, 'b')");
    EXPECT_EQ(std::vector<std::string>({ "INSERT INTO `emp`(`id`, `name`) VALUES(1, 'a' ),(2, 'b' ),(1, 'a' ),(2, 'b' )" }),
        RunLoop(m_executor->GetStatements(), sets));
}

TEST_F(GeneratorFixture, InsertSelectIsOneStatementPerSet)
{
    // An INSERT fed by a SELECT cannot collect several sets in one row list, so each of the three
    // sets needs a statement of its own.
    ValueSets sets(IdNameSets(3));
    m_executor = m_objects.Prepare("INSERT INTO emp (id, name) SELECT id, ? FROM dept WHERE id = ?");
    const std::vector<std::string> texts = RunLoop(m_executor->GetStatements(), sets);
    // Must hold before texts[1] is read below.
    ASSERT_EQ(3u, texts.size());
    // The second text carries the values of set 2, with the first parameter in the select list and
    // the second in the condition. The unnamed parameter column receives the generated alias
    // EXPR_1.
    EXPECT_EQ("INSERT INTO `emp`(`id`, `name`) SELECT `id`, CAST(2 AS INT) AS `EXPR_1`  FROM `dept` `dept`  WHERE (`id`=CAST('n2' AS STRING)) ",
        texts[1]);
}

// Joined pushed values, keyed by set and parameter number; a null buffer is a pushed NULL.
SQLEngine::DSIExtParameterCacheManager::ParameterCache PushedCache(
    const std::vector<std::tuple<std::uint32_t, std::uint16_t, const char*>>& in_values)
{
    // Builds what the generator expects to find for values sent in pieces. Set and parameter
    // numbers count from 1, unlike the vector indexes used with AsPushed in the tests.
    SQLEngine::DSIExtParameterCacheManager::ParameterCache cache;
    for (const auto& [set, parameter, text] : in_values)
    {
        SQLEngine::PushedParamData piece;
        piece.m_sqlType = SQL_VARCHAR;
        // A null text leaves the data pointer unset, and that is how a pushed NULL is told apart
        // from an empty string.
        if (nullptr != text)
        {
            // The length leaves out the terminator, although the buffer has one more byte for it
            // and the copy includes it.
            piece.m_length = static_cast<std::uint32_t>(std::strlen(text));
            piece.m_data.reset(new unsigned char[piece.m_length + 1]);
            std::memcpy(piece.m_data.get(), text, piece.m_length + 1);
        }
        // Appending lets the same key occur twice, which gives a parameter with two pieces that
        // were never joined. The internal error test below depends on this.
        cache[set][parameter].push_back(std::move(piece));
    }
    return cache;
}

// Each set's pushed value replaces what its buffer would give; a set without one keeps its own.
TEST_F(GeneratorFixture, PushedValuesAreWrittenForTheirOwnSet)
{
    std::vector<std::vector<ValueSource>> rows = IdNameSets(3);
    // Index [0][1] is the second parameter of the first set, which the cache stores under the
    // numbers 1 and 2.
    rows[0][1].AsPushed();
    rows[2][1].AsPushed();
    ValueSets sets(std::move(rows));
    // Set 1 has a text with a quote, so escaping is covered too, and set 3 has a NULL. Set 2 is
    // neither marked nor cached and must keep its own 'n2'.
    const auto cache = PushedCache({ { 1, 2, "O'Neil" }, { 3, 2, nullptr } });
    m_executor = m_objects.Prepare("INSERT INTO emp (id, name) VALUES (?, ?)");
    std::string text;
    ImpalaSQLGenerator::Generate(m_executor->GetStatements(), &sets, text, &cache);
    // The two blanks after NULL are intended: the value brings one and the end of the row adds
    // another.
    EXPECT_EQ("INSERT INTO `emp`(`id`, `name`) VALUES(CAST(1 AS INT), CAST('O\\'Neil' AS STRING) ),"
              "(CAST(2 AS INT), CAST('n2' AS STRING) ),(CAST(3 AS INT), NULL  )",
        text);
}

// A value marked as pushed but never joined is the caller's fault, not an empty or NULL value.
TEST_F(GeneratorFixture, PushedValueWithoutJoinedPiecesIsAnInternalError)
{
    // Two ways to break the contract: no entry for the marked parameter, and two pieces where a
    // single joined one is expected.
    for (const auto& cache : { PushedCache({}), PushedCache({ { 1, 2, "a" }, { 1, 2, "b" } }) })
    {
        // Built anew in each round, because generation uses up the iterator and the rows are moved
        // into it.
        std::vector<std::vector<ValueSource>> rows = IdNameSets(1);
        rows[0][1].AsPushed();
        ValueSets sets(std::move(rows));
        m_executor = m_objects.Prepare("INSERT INTO emp (id, name) VALUES (?, ?)");
        std::string text;
        // rfind with position 0 returns 0 exactly when the string starts with the key, so the
        // parameters after it are left open.
        EXPECT_EQ(0u, ErrorOf([&] { ImpalaSQLGenerator::Generate(m_executor->GetStatements(), &sets, text, &cache); })
                          .rfind("InvalidOperation", 0));
    }
}

TEST_F(GeneratorFixture, NoFurtherSetLeavesTheTextEmpty)
{
    // Both sets are ignored, so the iterator still has sets to step over but none to write.
    ValueSets sets(IdNameSets(2), { 1, 2 });
    // A non-empty start value proves that the output is cleared and not just left as the caller
    // passed it.
    std::string text = "stale";
    // The executor returned by Prepare is a temporary that lives until the end of this statement,
    // so the tree stays valid during the call.
    ImpalaSQLGenerator::Generate(m_objects.Prepare("SELECT id FROM emp")->GetStatements(), &sets, text);
    EXPECT_EQ("", text);
}

// TOP n PERCENT cannot become a LIMIT; built by hand since the grammar does not take it.
TEST_F(GeneratorFixture, TopPercentIsRefused)
{
    // Parses an ordinary TOP to obtain a tree, from which the operand for the handmade node is
    // borrowed.
    Generate("SELECT TOP 5 id FROM emp");
    AENode* top = m_executor->GetStatement()->GetChild(0);
    // The operand is cloned because the new node takes ownership of it, while the original still
    // belongs to the executor's tree. The last argument marks the count as a percentage.
    AETop percent(Support::AutoPtr<AERelationalExpr>(static_cast<AERelationalExpr*>(top->GetChild(0)->Clone())),
        Support::SharedPtr<AEValueExpr>(new AELiteral(PS_LITERAL_USINT, Support::orvex_wstring("10"), false, false, true)),
        true);
    ImpalaSQLGenerator generator;
    // The node is passed to the generator directly, since it is not attached to any statement.
    EXPECT_EQ("ImpalaUnsupportedQuery", ErrorOf([&] { generator.GenerateOneStatement(&percent, false); }));
}

// An operator outside the map is refused like any condition the server cannot be given.
TEST(ImpalaSQLGeneratorComparison, UnknownOperatorIsRefused)
{
    // Each call makes a new list, because the comparison takes ownership of both operands and they
    // cannot be the same object.
    const auto list = [] {
        Support::AutoPtr<AEValueList> values(new AEValueList());
        values->AddNode(Support::SharedPtr<AEValueExpr>(
            new AELiteral(PS_LITERAL_USINT, Support::orvex_wstring("1"), false, false, true)));
        return values;
    };
    // The comparison is given a pointer to this handler, so the handler is declared first and
    // outlives it.
    DSIExtCoercionHandler handler;
    // The value 6 is forced into the enumeration by a cast to stand for an operator the generator
    // has no text for.
    AEComparison comparison(&handler, static_cast<SEComparisonType>(6), list(), list());
    ImpalaSQLGenerator generator;
    ImpalaSQLGenerator::AliasMap aliases;
    ImpalaSQLGenerator::ReferencedColumnsMap columns;
    // Remains in place if something other than ErrorException escapes from ErrorOf. The empty
    // catch below then lets the final comparison report it instead of aborting the test.
    std::string error = "other exception";
    try
    {
        error = ErrorOf([&] { generator.GenerateBooleanExpr(&comparison, false, false, aliases, columns); });
    }
    catch (...)
    {
    }
    EXPECT_EQ("ImpalaUnsupportedQuery", error);
}

struct EscapeCase
{
    const char* m_in;
    const char* m_out;
};

TEST(EscapeLiteral, QuotesAndBackslashesGetABackslash)
{
    // Quotes and backslashes each gain one backslash, so two of each grow from four characters to
    // eight. Double quotes, backticks, semicolons and UTF-8 bytes pass through unchanged, since
    // they cannot end a single-quoted literal.
    const std::vector<EscapeCase> cases = {
        { "", "" },
        { "plain", "plain" },
        { "'", "\\'" },
        { "\\", "\\\\" },
        { "''\\\\", "\\'\\'\\\\\\\\" },
        { "a'b\\c", "a\\'b\\\\c" },
        { "\"`;\xC3\xA9", "\"`;\xC3\xA9" },
    };
    for (const EscapeCase& c : cases)
    {
        EXPECT_EQ(c.m_out, ImpalaSQLGenerator::EscapeLiteral(c.m_in)) << c.m_in;
    }
}

TEST(QuoteIdentifier, BackticksAreDoubled)
{
    EXPECT_EQ("`a`", ImpalaSQLGenerator::QuoteIdentifier("a"));
    // One backtick becomes four: the doubled character plus the pair that encloses the name.
    EXPECT_EQ("````", ImpalaSQLGenerator::QuoteIdentifier("`"));
    // The backtick inside the name is doubled, so the quoted name does not end there and the rest
    // stays part of the identifier.
    EXPECT_EQ("`x`` FROM t; --`", ImpalaSQLGenerator::QuoteIdentifier("x` FROM t; --"));
}

} // namespace

namespace {

// A query that places its parameter directly after a minus sign, with the complete text expected
// for it.
struct MinusCase
{
    const char* m_name;
    const char* m_sql;
    const char* m_text;
};

class NegativeDecimalAfterMinus : public GeneratorFixture, public ::testing::WithParamInterface<MinusCase>
{
};

// A negative decimal goes out bare; written right after a minus it would open a line comment
// that swallows the rest of the statement.
TEST_P(NegativeDecimalAfterMinus, OpensNoComment)
{
    // A decimal is used because it is written without CAST. Other negative numbers stand behind
    // "CAST(", so their sign cannot touch the minus before them.
    ValueSets sets({ { ValueSource::Holding(SQL_DECIMAL, std::make_shared<Support::TDWExactNumericType>("-0.5", true)) } });
    const std::string text = Generate(GetParam().m_sql, &sets);
    // Checked apart from the full text, so that a failure names the actual danger even when other
    // parts of the statement change.
    EXPECT_EQ(std::string::npos, text.find("--")) << text;
    EXPECT_EQ(GetParam().m_text, text);
}

// A blank separates the two signs: id minus -0.5 is written as `id`- -0.5, and a negated -0.5 as -
// -0.5. The binary and the unary minus are different nodes in the tree, so each has its own case.
const std::vector<MinusCase> MINUS_CASES = {
    { "Subtract", "SELECT id FROM emp WHERE id - ? > 0", "SELECT `id` FROM `emp` `emp`  WHERE ((`id`- -0.5)>0) " },
    { "Negate", "SELECT id FROM emp WHERE -? > 0", "SELECT `id` FROM `emp` `emp`  WHERE ((- -0.5)>0) " },
};

INSTANTIATE_TEST_SUITE_P(Parameters, NegativeDecimalAfterMinus, ::testing::ValuesIn(MINUS_CASES),
    [](const ::testing::TestParamInfo<MinusCase>& info) { return std::string(info.param.m_name); });

} // namespace
