#include "ValueBuilderTestSupport.h"

#include "SQLEngine/AEBuilder/AEScalarFnBuilder.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using namespace ValueBuilderTest;
using AETestNodes::ColumnDef;
namespace SE = Orvex::SQLEngine;

namespace {

class AEScalarFnBuilderTest : public ::testing::Test, public ValueBuilderFixture
{
protected:
    AEQueryScope& Scope()
    {
        AEQueryScope& scope = Top();
        if (0 == scope.GetTableSymbolCount())
        {
            AddTable(scope, "t", {ColumnDef{"a"}, ColumnDef{"s", SQL_VARCHAR, Orvex::DSI::DSI_NULLABLE, 40}});
            scope.SetCurrentClause(AE_QS_SELECT_LIST);
        }
        return scope;
    }

    // The call's identifier, result type and arguments as built, or the error.
    std::string Built(const std::string& call)
    {
        std::string text;
        const std::string error = EngineError([&] {
            AEValueExpr* value = BuildValue(Scope(), call);
            SE::AEScalarFn* fn = value->GetAsScalarFn();
            text = std::to_string(fn->GetScalarFnID()) + " type " + std::to_string(fn->GetMetadata()->GetSqlType());
            text += fn->GetArguments() ? " " + Dump(fn->GetArguments()) : " no list";
        });
        return "nothing thrown" == error ? text : error;
    }

    // CAST reads the data engine's type information, which asks the driver whether to filter it.
    void ReadTypeInformation(std::vector<std::pair<std::string, std::int16_t>> types)
    {
        m_objects.m_driver.Set(22, Orvex::Support::AttributeData::MakeNewUInt32AttributeData(0));
        m_objects.m_engine.m_typeInfo = std::move(types);
    }
};

struct BuildCase
{
    const char* m_call;
    const char* m_expected;
};

TEST_F(AEScalarFnBuilderTest, IdentifiesBuildsAndChecksInThatOrder)
{
    const std::vector<BuildCase> cases = {
        {"{fn ucase('a')}", "18 type -8 AEValueList(AELiteral: a; Character String Literal)"},
        {"{fn UCase(s)}", "18 type 1 AEValueList(AEColumn: C.t.s)"},
        {"{fn lower('a')}", "73 type -8 AEValueList(AELiteral: a; Character String Literal)"},
        {"{fn SUBSTRING('abc', 1)}", "17 type -8 AEValueList(AELiteral: abc; Character String Literal, AELiteral: 1; Unsigned Integer Literal)"},
        {"{fn SUBSTRING('abc', 1, 2)}", "16 type -8 AEValueList(AELiteral: abc; Character String Literal, AELiteral: 1; Unsigned Integer Literal, AELiteral: 2; Unsigned Integer Literal)"},
        {"{fn RAND()}", "59 type 8 no list"},
        {"{fn RAND(5)}", "60 type 8 AEValueList(AELiteral: 5; Unsigned Integer Literal)"},
        {"{fn CURRENT_TIMESTAMP(3)}", "25 type 93 AEValueList(AELiteral: 3; Unsigned Integer Literal)"},
        {"{fn CURDATE()}", "19 type 91 no list"},
        {"CONVERT(a, SQL_VARCHAR)", "71 type 12 AEValueList(AEColumn: C.t.a, AELiteral: SQL_VARCHAR; Character String Literal)"},
        // Identification comes first: a count that fits no form of LOCATE, before any argument is built.
        {"{fn LOCATE(nosuch)}", "InvalidScalarFnArgCount|LOCATE"},
        // Arguments are built before the name is looked up in the catalogue.
        {"{fn NOSUCHFN(nosuch)}", "ColumnNotFound|nosuch"},
        {"{fn NOSUCHFN(1)}", "InvalidScalarFnName|NOSUCHFN"},
        // The result maker's count check comes before the validator's literal check.
        {"{fn ABS('x', 1)}", "InvalidScalarFnArgCount|ABS"},
        {"{fn ABS('x')}", "ScalarFnLiteralConvError|x"},
        {"{fn CURDATE(1)}", "InvalidScalarFnArgCount|CURDATE"},
        {"CONVERT({d '2020-01-01'}, SQL_INTEGER)", "ConvertConversionNotSupported"},
        // Through the general call form any expression can stand second: a column reference gives its
        // column-name part, other expressions are refused before they are built.
        {"\"CONVERT\"(a, t.\"SQL_INTEGER\")", "71 type 4 AEValueList(AEColumn: C.t.a, AELiteral: SQL_INTEGER; Character String Literal)"},
        {"\"CONVERT\"(a, nosuch + 1)", "InvalidSecondArgForConvertFn"},
        {"\"CAST\"(a, ?)", "InvalidSecondArgForCastFn"},
        {"\"CAST\"(a)", "InvalidScalarFnArgCount|CAST"},
    };
    for (const BuildCase& c : cases)
    {
        EXPECT_EQ(c.m_expected, Built(c.m_call)) << c.m_call;
    }
}

// CAST asks the data engine's type names first; an engine without type information has none, so the
// standard names still work and an engine-only name is an engine error.
TEST_F(AEScalarFnBuilderTest, CastThroughAnEngineWithoutTypeInformation)
{
    ReadTypeInformation({});
    const std::vector<BuildCase> cases = {
        {"CAST(a AS INTEGER)", "72 type 4 AEValueList(AEColumn: C.t.a, AELiteral: INTEGER; Character String Literal)"},
        {"CAST(a AS STRING)", "InvalidSqlDataTypeSpecified|STRING"},
    };
    for (const BuildCase& c : cases)
    {
        EXPECT_EQ(c.m_expected, Built(c.m_call)) << c.m_call;
    }
}

TEST_F(AEScalarFnBuilderTest, CastThroughTheEngineTypeNames)
{
    ReadTypeInformation({{"STRING", SQL_WVARCHAR}});
    EXPECT_EQ("72 type -9 AEValueList(AEColumn: C.t.a, AELiteral: STRING; Character String Literal)",
        Built("CAST(a AS STRING)"));
    // CONVERT knows only the ODBC names, whatever the engine calls its types.
    EXPECT_EQ("InvalidSecondArgForConvertFn", Built("\"CONVERT\"(a, STRING)"));
}

TEST(AEScalarFnBuilderIdTest, NamesAreCaseBlindAndWhole)
{
    const struct
    {
        const char* m_name;
        unsigned int m_count;
        int m_id;
    } cases[] = {
        {"ucase", 1, SE::SE_FN_UCASE},
        {"Locate", 3, SE::SE_FN_LOCATE3},
        {"current_time", 0, SE::SE_FN_CURRENT_TIME},
        {"CURRENT_TIME", 1, SE::SE_FN_CURRENT_TIME1},
        {"week_iso", 1, SE::SE_FN_WEEK_ISO},
        {"UCASE ", 1, SE::SE_FN_UNKNOWN},
        {"UCAS", 1, SE::SE_FN_UNKNOWN},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_id, SE::AEScalarFnBuilder::GetScalarFnID(orvex_wstring(c.m_name), c.m_count)) << c.m_name;
    }
    EXPECT_EQ("InvalidScalarFnArgCount|CURRENT_TIMESTAMP",
        EngineError([] { SE::AEScalarFnBuilder::GetScalarFnID(orvex_wstring("current_timestamp"), 2); }));
}

} // namespace
