/*
 * Checks how a scalar-function call from the algebraic layer becomes an execution node. Call
 * assembles the algebraic node and matching scripted arguments, FactoryContext supplies the
 * connection whose properties DATABASE and USER read, and ETScalarFnFactory::MakeNewScalarFn
 * receives both. Two tables drive much of the checking: one gives the class and template instance
 * expected for a function and its types, the other the exact error for a call that is refused. The
 * remaining tests use nodes built this way to check unsigned arguments, the NULL probe of IFNULL,
 * when properties are read, and cleanup after a failed construction.
 */
#include "../../AETree/AEValueTestNodes.h"
#include "../../ThrownError.h"
#include "ScalarFnTestSupport.h"

#include "DSI/Metadata/MetadataTestSupport.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/Value/ETScalarFnFactory.h"
#include "SQLEngine/ETree/Value/ETScalarFnTable.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSpaceFn.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace SE = Orvex::SQLEngine;
using Orvex::DSI::DSIConnPropertyKey;
using Orvex::Support::AttributeData;
using Orvex::Support::AutoPtr;
using Orvex::Support::orvex_wstring;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlTypeMetadata;
using SE::ETScalarFn;
using SE::SEScalarFnID;
using WString = Orvex::Support::orvex_wstring;
using Orvex::Support::TDWExactNumericType;

namespace {

// The SQL type code does not tell signed from unsigned: INT8 and UINT8 are both SQL_TINYINT and
// differ in the flag alone. The flag is what separates, say, ETSignFn<int> from ETSignFn<unsigned
// int>.
struct TypeSpec
{
    short sqlType;
    bool isUnsigned;
};

const TypeSpec VARCHAR{SQL_VARCHAR, false};
const TypeSpec CHAR{SQL_CHAR, false};
const TypeSpec LONGVARCHAR{SQL_LONGVARCHAR, false};
const TypeSpec WCHAR{SQL_WCHAR, false};
const TypeSpec WVARCHAR{SQL_WVARCHAR, false};
const TypeSpec WLONGVARCHAR{SQL_WLONGVARCHAR, false};
const TypeSpec VARBINARY{SQL_VARBINARY, false};
const TypeSpec BIT{SQL_BIT, false};
const TypeSpec INT8{SQL_TINYINT, false};
const TypeSpec UINT8{SQL_TINYINT, true};
const TypeSpec INT16{SQL_SMALLINT, false};
const TypeSpec UINT16{SQL_SMALLINT, true};
const TypeSpec INT32{SQL_INTEGER, false};
const TypeSpec UINT32{SQL_INTEGER, true};
const TypeSpec INT64{SQL_BIGINT, false};
const TypeSpec UINT64{SQL_BIGINT, true};
const TypeSpec REAL{SQL_REAL, false};
const TypeSpec FLOAT{SQL_FLOAT, false};
const TypeSpec DOUBLE{SQL_DOUBLE, false};
const TypeSpec DECIMAL{SQL_DECIMAL, false};
const TypeSpec NUMERIC{SQL_NUMERIC, false};
const TypeSpec DATE{SQL_TYPE_DATE, false};
const TypeSpec TIME{SQL_TYPE_TIME, false};
const TypeSpec TIMESTAMP{SQL_TYPE_TIMESTAMP, false};
const TypeSpec GUID{SQL_GUID, false};
const TypeSpec INTERVAL_DAY{SQL_INTERVAL_DAY, false};

// One scalar-function call as the algebraic layer hands it over: its result type, one expected
// type per argument and, for the argument nodes themselves, their own types (the expected ones
// unless given), with one scripted execution argument per expected type.
class Call
{
public:
    // expected feeds two things, the type list of the algebraic call and the number of scripted
    // arguments. argumentNodes changes just the types of the algebraic argument nodes, which
    // matters for LENGTH, where the instance follows the node's own type and not the expected one.
    Call(SEScalarFnID id, TypeSpec result, const std::vector<TypeSpec>& expected,
        const std::vector<TypeSpec>& argumentNodes = {})
    {
        std::vector<SqlTypeMetadata*> expectedTypes;
        for (const TypeSpec& type : expected)
        {
            expectedTypes.push_back(AETestNodes::MakeType(type.sqlType, type.isUnsigned));
        }
        const std::vector<TypeSpec>& nodeTypes = argumentNodes.empty() ? expected : argumentNodes;
        // Stays null for a call without arguments, so the algebraic node gets no list at all
        // instead of an empty one.
        AutoPtr<SE::AEValueList> aeArguments;
        if (!nodeTypes.empty())
        {
            aeArguments = AutoPtr<SE::AEValueList>(new SE::AEValueList());
            for (const TypeSpec& type : nodeTypes)
            {
                auto* value = new AETestNodes::FakeValue(SE::AE_NT_COLUMN, "arg");
                // Takes ownership before the node is set up, so the node is released if a later
                // step throws.
                SharedPtr<SE::AEValueExpr> held(value);
                value->SetType(type.sqlType, type.isUnsigned);
                aeArguments->AddNode(held);
            }
        }
        m_call.reset(new SE::AEScalarFn(orvex_wstring("FN"), id,
            AutoPtr<SqlTypeMetadata>(AETestNodes::MakeType(result.sqlType, result.isUnsigned)),
            AutoPtr<Orvex::DSI::DSIColumnMetadata>(), std::move(aeArguments), expectedTypes));
        // Counted by expected and not by nodeTypes. A test that needs more arguments than expected
        // types has to bring its own list.
        for (std::size_t k = 0; k < expected.size(); ++k)
        {
            m_nodes.push_back(SharedPtr<ETTestSupport::ETScriptedValueExpr>(new ETTestSupport::ETScriptedValueExpr()));
        }
    }

    // A null list for a call without arguments, as the materializer passes it.
    AutoPtr<SE::ETValueList> List() const
    {
        AutoPtr<SE::ETValueList> list;
        if (!m_nodes.empty())
        {
            list = AutoPtr<SE::ETValueList>(new SE::ETValueList());
            for (const auto& node : m_nodes)
            {
                list->AddNode(SharedPtr<SE::ETValueExpr>(node.Get()));
            }
        }
        return list;
    }

    // The algebraic node is lent and stays with this object; the list is given away, and the new
    // execution node belongs to the caller.
    std::unique_ptr<ETScalarFn> Make(SE::DSIExtDataEngineContext* context) const
    {
        return std::unique_ptr<ETScalarFn>(SE::ETScalarFnFactory::MakeNewScalarFn(m_call.get(), context, List()));
    }

    SE::AEScalarFn& Get() { return *m_call; }
    // Gives access to a scripted argument, to set its value before the function is opened or to
    // read its recorded requests afterwards.
    ETTestSupport::ETScriptedValueExpr& Node(std::size_t k) const { return *m_nodes[k]; }

private:
    std::unique_ptr<SE::AEScalarFn> m_call;
    std::vector<SharedPtr<ETTestSupport::ETScriptedValueExpr>> m_nodes;
};

// The connection behind the data-engine context, with a catalog and a user name.
class FactoryContext
{
public:
    FactoryContext()
    {
        // These two keys come back through DATABASE and USER in the tests below: key 22 as the
        // catalog, key 139 as the user name.
        SetText(22, "Impala");
        SetText(139, "alice");
        // The context is built on a statement inside m_objects, which is declared first and
        // therefore destroyed last.
        m_context.reset(new SE::DSIExtDataEngineContext(&m_objects.m_statement));
    }

    // Can be called again later to replace a value, which is how a test tells reading at
    // construction from reading at fetch.
    void SetText(int key, const char* value)
    {
        m_objects.m_connection.SetProperty(
            DSIConnPropertyKey(key), AttributeData::MakeNewWStringAttributeData(orvex_wstring(value)));
    }

    SE::DSIExtDataEngineContext* Get() { return m_context.get(); }

private:
    Orvex::DSI::Test::CatalogObjects m_objects;
    std::unique_ptr<SE::DSIExtDataEngineContext> m_context;
};

// The key and every parameter of what the action threw, "|"-separated.
template <typename F>
std::string Thrown(F&& action)
{
    try
    {
        action();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        for (std::size_t k = 0; k < e.GetMessageParams().size(); ++k)
        {
            // A space sets the key apart from the first parameter, and "|" separates the rest: key
            // LogicError with the parameters ETree/Value/ETScalarFnFactory and 224 becomes
            // "LogicError ETree/Value/ETScalarFnFactory|224".
            text += (0 == k ? " " : "|") + e.GetMessageParams()[k].GetAsUTF8();
        }
        return text;
    }
    // Returned as text, so a call that unexpectedly succeeds shows up as an ordinary mismatch.
    // Exceptions of other types are not caught and fail the test by themselves.
    return "nothing thrown";
}

// Tells template instances apart, which the log string cannot: ETLCaseFn<Narrow> and
// ETLCaseFn<WString> both log as "ETLCaseFn". Each instantiation is a plain function, so the table
// can hold its address.
template <typename FN>
bool Is(ETScalarFn* node)
{
    return nullptr != dynamic_cast<FN*>(node);
}

// One row of the table of calls that succeed. The character rows show which type picks the
// instance: LEFT goes by the result, so a VARCHAR result over a WVARCHAR argument is Narrow, while
// LOCATE and SOUNDEX go by the first argument. INSERT with a VARBINARY result falls back to
// WString, where LEFT with the same result is refused.
struct BuildCase
{
    const char* name;
    SEScalarFnID id;
    TypeSpec result;
    std::vector<TypeSpec> expected;
    // Points to an instance of Is, so a row names both the class and the character or number type
    // it expects.
    bool (*isBuilt)(ETScalarFn*);
    const char* logString;
    // Left empty where the argument nodes have the expected types. The LENGTH rows fill it:
    // VARCHAR expected over a WCHAR node gives the WString instance, and WVARCHAR over a
    // LONGVARCHAR node gives Narrow.
    std::vector<TypeSpec> argumentNodes;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure, not a
// dump of the struct's bytes.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class ScalarFnFactoryBuildTest : public ::testing::TestWithParam<BuildCase>
{
protected:
    FactoryContext m_context;
};

// Builds the node and looks at its dynamic type, log string and child count, without opening it. A
// row can thus use any type without having to script argument values.
TEST_P(ScalarFnFactoryBuildTest, BuildsTheClassAndInstanceOfTheCall)
{
    const BuildCase& c = GetParam();
    Call call(c.id, c.result, c.expected, c.argumentNodes);
    std::unique_ptr<ETScalarFn> node = call.Make(m_context.Get());
    // An ASSERT, since the checks that follow call methods on the node.
    ASSERT_NE(nullptr, node);
    EXPECT_TRUE(c.isBuilt(node.get()));
    EXPECT_EQ(c.logString, node->GetLogString().GetAsUTF8());
    // Shows that the list reached the node complete; for a function without arguments it must be
    // zero although the list was null.
    EXPECT_EQ(c.expected.size(), node->GetChildCount());
}

using namespace Orvex::SQLEngine;
using Narrow = std::string;

// clang-format off
const std::vector<BuildCase> BUILD_CASES = {
    {"AsciiWide", SE_FN_ASCII, INT32, {WVARCHAR}, &Is<ETAsciiFn<WString>>, "ETAsciiFn", {}},
    {"AsciiLongNarrow", SE_FN_ASCII, INT32, {LONGVARCHAR}, &Is<ETAsciiFn<Narrow>>, "ETAsciiFn", {}},
    {"Char", SE_FN_CHAR, CHAR, {INT32}, &Is<ETCharFn>, "ETCharFn", {}},
    {"Concat", SE_FN_CONCAT, WVARCHAR, {WVARCHAR, WVARCHAR}, &Is<ETConcatFn>, "ETConcatFn", {}},
    {"InsertNarrow", SE_FN_INSERT, CHAR, {CHAR, INT32, INT32, CHAR}, &Is<ETInsertFn<Narrow>>, "ETInsertFn", {}},
    {"InsertOtherTypeIsWide", SE_FN_INSERT, VARBINARY, {VARCHAR, INT32, INT32, VARCHAR}, &Is<ETInsertFn<WString>>, "ETInsertFn", {}},
    {"LCaseWide", SE_FN_LCASE, WCHAR, {WCHAR}, &Is<ETLCaseFn<WString>>, "ETLCaseFn", {}},
    {"LowerIsLCase", SE_FN_LOWER, VARCHAR, {VARCHAR}, &Is<ETLCaseFn<Narrow>>, "ETLCaseFn", {}},
    {"LeftByResultNotArgument", SE_FN_LEFT, VARCHAR, {WVARCHAR, INT32}, &Is<ETLeftFn<Narrow>>, "ETLeftFn", {}},
    {"LengthByArgumentNode", SE_FN_LENGTH, INT32, {VARCHAR}, &Is<ETLengthFn<WString>>, "ETLengthFn", {WCHAR}},
    {"LengthNarrowArgumentNode", SE_FN_LENGTH, INT32, {WVARCHAR}, &Is<ETLengthFn<Narrow>>, "ETLengthFn", {LONGVARCHAR}},
    {"LengthOtherTypeIsWide", SE_FN_LENGTH, INT32, {VARCHAR}, &Is<ETLengthFn<WString>>, "ETLengthFn", {INT32}},
    {"Locate2ByFirstArgument", SE_FN_LOCATE2, INT32, {WVARCHAR, VARCHAR}, &Is<ETLocate2Fn<WString>>, "ETLocate2Fn", {}},
    {"Locate3", SE_FN_LOCATE3, INT32, {VARCHAR, WVARCHAR, INT32}, &Is<ETLocate3Fn<Narrow>>, "ETLocate3Fn", {}},
    {"LTrimWide", SE_FN_LTRIM, WLONGVARCHAR, {WLONGVARCHAR}, &Is<ETLTrimFn<WString>>, "ETLTrimFn", {}},
    {"Repeat", SE_FN_REPEAT, VARCHAR, {VARCHAR, INT32}, &Is<ETRepeatFn>, "ETRepeatFn", {}},
    {"ReplaceByResult", SE_FN_REPLACE, WVARCHAR, {VARCHAR, VARCHAR, VARCHAR}, &Is<ETReplaceFn<WString>>, "ETReplaceFn", {}},
    {"Right", SE_FN_RIGHT, CHAR, {CHAR, INT32}, &Is<ETRightFn<Narrow>>, "ETRightFn", {}},
    {"RTrimWide", SE_FN_RTRIM, WVARCHAR, {WVARCHAR}, &Is<ETRTrimFn<WString>>, "ETRTrimFn", {}},
    {"SoundExByFirstArgument", SE_FN_SOUNDEX, VARCHAR, {WCHAR}, &Is<ETSoundExFn<WString>>, "ETSoundExFn", {}},
    {"Space", SE_FN_SPACE, WVARCHAR, {INT32}, &Is<ETSpaceFn>, "ETSpaceFn", {}},
    {"Substring3", SE_FN_SUBSTRING3, WVARCHAR, {VARCHAR, INT32, INT32}, &Is<ETSubstring3Fn<WString>>, "ETSubstring3Fn", {}},
    {"Substring2", SE_FN_SUBSTRING2, VARCHAR, {VARCHAR, INT32}, &Is<ETSubstring2Fn<Narrow>>, "ETSubstring2Fn", {}},
    {"UCase", SE_FN_UCASE, VARCHAR, {VARCHAR}, &Is<ETUCaseFn<Narrow>>, "ETUCaseFn", {}},
    {"UpperIsUCase", SE_FN_UPPER, WLONGVARCHAR, {WLONGVARCHAR}, &Is<ETUCaseFn<WString>>, "ETUCaseFn", {}},
    {"CurDate", SE_FN_CURDATE, DATE, {}, &Is<ETCurDateFn>, "ETCurDateFn", {}},
    {"CurTime", SE_FN_CURTIME, TIME, {}, &Is<ETCurTimeFn>, "ETCurTimeFn", {}},
    {"CurrentDateIsCurDate", SE_FN_CURRENT_DATE, DATE, {}, &Is<ETCurDateFn>, "ETCurDateFn", {}},
    {"CurrentTimeIsCurTime", SE_FN_CURRENT_TIME, TIME, {}, &Is<ETCurTimeFn>, "ETCurTimeFn", {}},
    {"CurrentTimeWithPrecision", SE_FN_CURRENT_TIME1, TIME, {INT32}, &Is<ETCurrentTime1Fn>, "ETCurrentTime1Fn", {}},
    {"CurrentTimestamp", SE_FN_CURRENT_TIMESTAMP, TIMESTAMP, {}, &Is<ETCurTimestampFn>, "ETCurTimestampFn", {}},
    {"CurrentTimestampWithPrecision", SE_FN_CURRENT_TIMESTAMP1, TIMESTAMP, {INT32}, &Is<ETCurTimestamp1Fn>, "ETCurTimestamp1Fn", {}},
    {"DayName", SE_FN_DAYNAME, VARCHAR, {TIMESTAMP}, &Is<ETDayNameFn>, "ETDayNameFn", {}},
    {"DayOfMonth", SE_FN_DAYOFMONTH, INT32, {TIMESTAMP}, &Is<ETDayOfMonthFn>, "ETDayOfMonthFn", {}},
    {"DayOfWeek", SE_FN_DAYOFWEEK, INT32, {TIMESTAMP}, &Is<ETDayOfWeekFn>, "ETDayOfWeekFn", {}},
    {"DayOfYear", SE_FN_DAYOFYEAR, INT32, {TIMESTAMP}, &Is<ETDayOfYearFn>, "ETDayOfYearFn", {}},
    {"Hour", SE_FN_HOUR, INT32, {TIMESTAMP}, &Is<ETHourFn>, "ETHourFn", {}},
    {"Minute", SE_FN_MINUTE, INT32, {TIMESTAMP}, &Is<ETMinuteFn>, "ETMinuteFn", {}},
    {"Month", SE_FN_MONTH, INT32, {TIMESTAMP}, &Is<ETMonthFn>, "ETMonthFn", {}},
    {"MonthName", SE_FN_MONTHNAME, VARCHAR, {TIMESTAMP}, &Is<ETMonthNameFn>, "ETMonthNameFn", {}},
    {"Now", SE_FN_NOW, TIMESTAMP, {}, &Is<ETNowFn>, "ETNowFn", {}},
    {"Quarter", SE_FN_QUARTER, INT32, {TIMESTAMP}, &Is<ETQuarterFn>, "ETQuarterFn", {}},
    {"Second", SE_FN_SECOND, INT32, {TIMESTAMP}, &Is<ETSecondFn>, "ETSecondFn", {}},
    {"TimestampAdd", SE_FN_TIMESTAMPADD, TIMESTAMP, {CHAR, INT64, TIMESTAMP}, &Is<ETTimestampAddFn>, "ETTimestampAddFn", {}},
    {"TimestampDiff", SE_FN_TIMESTAMPDIFF, INT64, {CHAR, TIMESTAMP, TIMESTAMP}, &Is<ETTimestampDiffFn>, "ETTimestampDiffFn", {}},
    {"Week", SE_FN_WEEK, INT32, {TIMESTAMP}, &Is<ETWeekFn>, "ETWeekFn", {}},
    {"WeekIso", SE_FN_WEEK_ISO, INT32, {TIMESTAMP}, &Is<ETWeekIsoFn>, "ETWeekIsoFn", {}},
    {"Year", SE_FN_YEAR, INT32, {TIMESTAMP}, &Is<ETYearFn>, "ETYearFn", {}},
    {"AbsReal", SE_FN_ABS, REAL, {REAL}, &Is<ETAbsFn<float>>, "ETAbsFn", {}},
    {"AbsFloat", SE_FN_ABS, FLOAT, {FLOAT}, &Is<ETAbsFn<double>>, "ETAbsFn", {}},
    {"AbsDouble", SE_FN_ABS, DOUBLE, {DOUBLE}, &Is<ETAbsFn<double>>, "ETAbsFn", {}},
    {"AbsDecimal", SE_FN_ABS, DECIMAL, {DECIMAL}, &Is<ETAbsFn<TDWExactNumericType>>, "ETAbsFn", {}},
    {"AbsUnsignedInteger", SE_FN_ABS, UINT32, {UINT32}, &Is<ETAbsFn<unsigned int>>, "ETAbsFn", {}},
    {"ACos", SE_FN_ACOS, DOUBLE, {DOUBLE}, &Is<ETACosFn>, "ETACosFn", {}},
    {"ASin", SE_FN_ASIN, DOUBLE, {DOUBLE}, &Is<ETASinFn>, "ETASinFn", {}},
    {"ATan", SE_FN_ATAN, DOUBLE, {DOUBLE}, &Is<ETATanFn>, "ETATanFn", {}},
    {"ATan2", SE_FN_ATAN2, DOUBLE, {DOUBLE, DOUBLE}, &Is<ETATan2Fn>, "ETATan2Fn", {}},
    {"CeilingTinyint", SE_FN_CEILING, INT8, {INT8}, &Is<ETCeilingFn<char>>, "ETCeilingFn", {}},
    {"CeilingNumeric", SE_FN_CEILING, NUMERIC, {NUMERIC}, &Is<ETCeilingFn<TDWExactNumericType>>, "ETCeilingFn", {}},
    {"Cos", SE_FN_COS, DOUBLE, {DOUBLE}, &Is<ETCosFn>, "ETCosFn", {}},
    {"Cot", SE_FN_COT, DOUBLE, {DOUBLE}, &Is<ETCotFn>, "ETCotFn", {}},
    {"Degrees", SE_FN_DEGREES, DOUBLE, {DOUBLE}, &Is<ETDegreesFn>, "ETDegreesFn", {}},
    {"Exp", SE_FN_EXP, DOUBLE, {DOUBLE}, &Is<ETExpFn>, "ETExpFn", {}},
    {"FloorUnsignedSmallint", SE_FN_FLOOR, UINT16, {UINT16}, &Is<ETFloorFn<unsigned short>>, "ETFloorFn", {}},
    {"FloorSmallint", SE_FN_FLOOR, INT16, {INT16}, &Is<ETFloorFn<short>>, "ETFloorFn", {}},
    {"Log", SE_FN_LOG, DOUBLE, {DOUBLE}, &Is<ETLogFn>, "ETLogFn", {}},
    {"Log10", SE_FN_LOG10, DOUBLE, {DOUBLE}, &Is<ETLog10Fn>, "ETLog10Fn", {}},
    {"ModUnsignedBigint", SE_FN_MOD, UINT64, {UINT64, UINT64}, &Is<ETModFn<unsigned long long>>, "ETModFn", {}},
    {"ModUnsignedTinyint", SE_FN_MOD, UINT8, {UINT8, UINT8}, &Is<ETModFn<unsigned char>>, "ETModFn", {}},
    {"Pi", SE_FN_PI, DOUBLE, {}, &Is<ETPiFn>, "ETPiFn", {}},
    {"Power", SE_FN_POWER, DOUBLE, {DOUBLE, INT32}, &Is<ETPowerFn>, "ETPowerFn", {}},
    {"Radians", SE_FN_RADIANS, DOUBLE, {DOUBLE}, &Is<ETRadiansFn>, "ETRadiansFn", {}},
    {"Rand0", SE_FN_RAND0, DOUBLE, {}, &Is<ETRand0Fn>, "ETRand0Fn", {}},
    {"Rand1", SE_FN_RAND1, DOUBLE, {INT32}, &Is<ETRand1Fn>, "ETRand1Fn", {}},
    {"RoundBigint", SE_FN_ROUND, INT64, {INT64, INT32}, &Is<ETRoundFn<long long>>, "ETRoundFn", {}},
    {"SignNumeric", SE_FN_SIGN, NUMERIC, {NUMERIC}, &Is<ETSignFn<TDWExactNumericType>>, "ETSignFn", {}},
    {"SignInteger", SE_FN_SIGN, INT32, {INT32}, &Is<ETSignFn<int>>, "ETSignFn", {}},
    {"SignReal", SE_FN_SIGN, REAL, {REAL}, &Is<ETSignFn<float>>, "ETSignFn", {}},
    {"SignFloat", SE_FN_SIGN, FLOAT, {FLOAT}, &Is<ETSignFn<double>>, "ETSignFn", {}},
    {"SignUnsignedTinyint", SE_FN_SIGN, UINT8, {UINT8}, &Is<ETSignFn<unsigned char>>, "ETSignFn", {}},
    {"SignUnsignedSmallint", SE_FN_SIGN, UINT16, {UINT16}, &Is<ETSignFn<unsigned short>>, "ETSignFn", {}},
    {"SignUnsignedInteger", SE_FN_SIGN, UINT32, {UINT32}, &Is<ETSignFn<unsigned int>>, "ETSignFn", {}},
    {"SignUnsignedBigint", SE_FN_SIGN, UINT64, {UINT64}, &Is<ETSignFn<unsigned long long>>, "ETSignFn", {}},
    {"Sin", SE_FN_SIN, DOUBLE, {DOUBLE}, &Is<ETSinFn>, "ETSinFn", {}},
    {"Sqrt", SE_FN_SQRT, DOUBLE, {DOUBLE}, &Is<ETSqrtFn>, "ETSqrtFn", {}},
    {"Tan", SE_FN_TAN, DOUBLE, {DOUBLE}, &Is<ETTanFn>, "ETTanFn", {}},
    {"TruncateNumeric", SE_FN_TRUNCATE, NUMERIC, {NUMERIC, INT32}, &Is<ETTruncateFn<TDWExactNumericType>>, "ETTruncateFn", {}},
    {"TruncateDouble", SE_FN_TRUNCATE, DOUBLE, {DOUBLE, INT32}, &Is<ETTruncateFn<double>>, "ETTruncateFn", {}},
    {"Database", SE_FN_DATABASE, WVARCHAR, {}, &Is<ETDatabaseFn>, "ETDatabaseFn", {}},
    {"IfNull", SE_FN_IFNULL, DATE, {DATE, DATE}, &Is<ETIfNullFn>, "ETIfNullFn", {}},
    {"Null", SE_FN_NULL, VARCHAR, {}, &Is<ETNullFn>, "ETNullFn", {}},
    {"User", SE_FN_USER, WVARCHAR, {}, &Is<ETUserFn>, "ETUserFn", {}},
};
// clang-format on

// Every id of the catalogue but CONVERT and CAST is built by some case above.
TEST(ScalarFnFactoryTest, EveryFunctionIdIsBuilt)
{
    // Works on the table and not on the factory: a function id added to the enumeration without a
    // row in BUILD_CASES fails here, with its number in the message.
    std::set<int> built;
    for (const BuildCase& c : BUILD_CASES)
    {
        built.insert(c.id);
    }
    for (int id = 0; id < SE_FN_UNKNOWN; ++id)
    {
        // Compares two truths, so it fails in both directions: for an ordinary id without a row,
        // and for CONVERT or CAST if one of them gets a row. Those two belong in the refusal
        // table.
        EXPECT_EQ((SE_FN_CONVERT != id) && (SE_FN_CAST != id), built.count(id) == 1) << "id " << id;
    }
}

// The row's name becomes part of the test name, so names must be unique and made of characters
// that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Calls, ScalarFnFactoryBuildTest, ::testing::ValuesIn(BUILD_CASES),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

// One row of the table of calls that must be refused, with the complete error text in the form
// that Thrown produces.
struct RefusalCase
{
    const char* name;
    // A plain integer and not the enumeration, so the table can hold values outside the catalogue
    // such as -1, 75 and 100000.
    std::int32_t id;
    TypeSpec result;
    std::vector<TypeSpec> expected;
    // For a type error the first parameter names the type that was turned down. LCASE with an
    // INTEGER result over a VARCHAR argument reports SQL_INTEGER, so the result is at fault there,
    // while ASCII and SOUNDEX report their argument.
    const char* thrown;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ScalarFnFactoryRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
protected:
    FactoryContext m_context;
};

TEST_P(ScalarFnFactoryRefusalTest, RaisesWithItsPlace)
{
    const RefusalCase& c = GetParam();
    // Built outside the action, so that an error while assembling the call is not mistaken for the
    // factory's refusal.
    Call call(static_cast<SEScalarFnID>(c.id), c.result, c.expected);
    EXPECT_EQ(c.thrown, Thrown([&] { call.Make(m_context.Get()); }));
}

// Adjacent string literals are joined, so "LogicError " PLACE "245" yields the text up to the last
// parameter plus 245. Aliases share their number: LCASE and LOWER both report 365, UCASE and UPPER
// both 562.
#define PLACE "ETree/Value/ETScalarFnFactory|"

// clang-format off
const std::vector<RefusalCase> REFUSAL_CASES = {
    {"IdPastTheCatalogue", 75, DOUBLE, {}, "InvalidArgument " PLACE "588"},
    {"NegativeId", -1, DOUBLE, {}, "InvalidArgument " PLACE "588"},
    {"LargeId", 100000, DOUBLE, {}, "InvalidArgument " PLACE "588"},
    {"Convert", SE_FN_CONVERT, VARCHAR, {VARCHAR, INT32}, "LogicError " PLACE "245"},
    {"Cast", SE_FN_CAST, VARCHAR, {VARCHAR}, "LogicError " PLACE "224"},
    {"AsciiOfBinary", SE_FN_ASCII, INT32, {VARBINARY}, "InvalidSqlDataType SQL_VARBINARY|" PLACE "198"},
    {"LCaseOfInteger", SE_FN_LCASE, INT32, {VARCHAR}, "InvalidSqlDataType SQL_INTEGER|" PLACE "365"},
    {"LowerOfInteger", SE_FN_LOWER, INT32, {VARCHAR}, "InvalidSqlDataType SQL_INTEGER|" PLACE "365"},
    {"LeftOfBinary", SE_FN_LEFT, VARBINARY, {VARCHAR, INT32}, "InvalidSqlDataType SQL_VARBINARY|" PLACE "370"},
    {"Locate2OfInteger", SE_FN_LOCATE2, INT32, {INT32, VARCHAR}, "InvalidSqlDataType SQL_INTEGER|" PLACE "387"},
    {"Locate3OfDate", SE_FN_LOCATE3, INT32, {DATE, VARCHAR, INT32}, "InvalidSqlDataType SQL_TYPE_DATE|" PLACE "392"},
    {"LTrimOfBit", SE_FN_LTRIM, BIT, {VARCHAR}, "InvalidSqlDataType SQL_BIT|" PLACE "407"},
    {"ReplaceOfGuid", SE_FN_REPLACE, GUID, {VARCHAR, VARCHAR, VARCHAR}, "InvalidSqlDataType SQL_GUID|" PLACE "476"},
    {"RightOfDouble", SE_FN_RIGHT, DOUBLE, {VARCHAR, INT32}, "InvalidSqlDataType SQL_DOUBLE|" PLACE "481"},
    {"RTrimOfBinary", SE_FN_RTRIM, VARBINARY, {VARCHAR}, "InvalidSqlDataType SQL_VARBINARY|" PLACE "491"},
    {"SoundExOfBinary", SE_FN_SOUNDEX, VARCHAR, {VARBINARY}, "InvalidSqlDataType SQL_VARBINARY|" PLACE "516"},
    {"Substring2OfInteger", SE_FN_SUBSTRING2, INT32, {VARCHAR, INT32}, "InvalidSqlDataType SQL_INTEGER|" PLACE "531"},
    {"Substring3OfInteger", SE_FN_SUBSTRING3, INT32, {VARCHAR, INT32, INT32}, "InvalidSqlDataType SQL_INTEGER|" PLACE "536"},
    {"UCaseOfDate", SE_FN_UCASE, DATE, {VARCHAR}, "InvalidSqlDataType SQL_TYPE_DATE|" PLACE "562"},
    {"UpperOfDate", SE_FN_UPPER, DATE, {VARCHAR}, "InvalidSqlDataType SQL_TYPE_DATE|" PLACE "562"},
    {"AbsOfBit", SE_FN_ABS, BIT, {BIT}, "InvalidSqlDataType SQL_BIT|" PLACE "193"},
    {"CeilingOfDate", SE_FN_CEILING, DATE, {DATE}, "InvalidSqlDataType SQL_TYPE_DATE|" PLACE "229"},
    {"FloorOfCharacter", SE_FN_FLOOR, VARCHAR, {VARCHAR}, "InvalidSqlDataType SQL_VARCHAR|" PLACE "332"},
    {"ModOfGuid", SE_FN_MOD, GUID, {GUID, GUID}, "InvalidSqlDataType SQL_GUID|" PLACE "417"},
    {"RoundOfInterval", SE_FN_ROUND, INTERVAL_DAY, {INTERVAL_DAY, INT32}, "InvalidSqlDataType SQL_INTERVAL_DAY|" PLACE "486"},
    {"SignOfBit", SE_FN_SIGN, BIT, {BIT}, "InvalidSqlDataType SQL_BIT|" PLACE "506"},
    {"TruncateOfTimestamp", SE_FN_TRUNCATE, TIMESTAMP, {TIMESTAMP, INT32}, "InvalidSqlDataType SQL_TYPE_TIMESTAMP|" PLACE "556"},
};
// clang-format on

#undef PLACE

INSTANTIATE_TEST_SUITE_P(Calls, ScalarFnFactoryRefusalTest, ::testing::ValuesIn(REFUSAL_CASES),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Copies the value's bytes in the machine's own order. The explicit length keeps zero bytes: a
// 32-bit 0 becomes a string of four bytes, not an empty one.
template <typename T>
std::string Bytes(T value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}

// SIGN of an unsigned value whose top bit is set is 1 (it would read as negative in the signed
// instance of its width), of 0 is 0.
struct UnsignedSignCase
{
    const char* name;
    TypeSpec type;
    // The raw bytes from Bytes. Their number is also the width of the result, which the test
    // relies on when it copies the result out.
    std::string value;
    long long expected;
};

void PrintTo(const UnsignedSignCase& c, std::ostream* os) { *os << c.name; }

class ScalarFnFactoryUnsignedSignTest : public ::testing::TestWithParam<UnsignedSignCase>
{
protected:
    FactoryContext m_context;
};

// Runs the whole path, from type to instance to computed value. The byte 200 read as a signed char
// would be -56 and give the sign -1; read as unsigned it is positive and gives 1.
TEST_P(ScalarFnFactoryUnsignedSignTest, ReadsTheArgumentAsUnsigned)
{
    const UnsignedSignCase& c = GetParam();
    Call call(SE_FN_SIGN, c.type, {c.type});
    // Scripts the argument before the function is opened and fetched, through the node that the
    // function's list shares.
    call.Node(0).SetValue(c.value);
    std::unique_ptr<ETScalarFn> node = call.Make(m_context.Get());
    node->Open();
    std::unique_ptr<SqlTypeMetadata> type(AETestNodes::MakeType(c.type.sqlType, c.type.isUnsigned));
    // The result has the argument's own type, as SIGN keeps it. The request is built from the raw
    // pointer, so type is declared first and outlives it.
    ETDataRequest result(type.get(), true);
    result.GetSqlData()->SetNull(false);
    EXPECT_FALSE(node->RetrieveData(result));
    ASSERT_FALSE(result.GetSqlData()->IsNull());
    // Starts at zero because the copy fills no more than the result's own width, one byte for
    // TINYINT. On a little-endian machine those are the low bytes, so the rest stays zero and the
    // number reads correctly.
    unsigned long long value = 0;
    std::memcpy(&value, result.GetSqlData()->GetBuffer(), c.value.size());
    // Both sides are unsigned. A sign of -1 in a TINYINT result would read as 255 here and not
    // match 1.
    EXPECT_EQ(static_cast<unsigned long long>(c.expected), value);
}

// The first four rows take one value with its top bit set for each width of 1, 2, 4 and 8 bytes;
// the last makes sure that zero is not reported as positive.
INSTANTIATE_TEST_SUITE_P(Types, ScalarFnFactoryUnsignedSignTest,
    ::testing::Values(UnsignedSignCase{"Tinyint200", UINT8, Bytes<std::uint8_t>(200), 1},
        UnsignedSignCase{"Smallint40000", UINT16, Bytes<std::uint16_t>(40000), 1},
        UnsignedSignCase{"Integer3000000000", UINT32, Bytes<std::uint32_t>(3000000000u), 1},
        UnsignedSignCase{"BigintTop", UINT64, Bytes<std::uint64_t>(std::numeric_limits<std::uint64_t>::max()), 1},
        UnsignedSignCase{"IntegerZero", UINT32, Bytes<std::uint32_t>(0), 0}),
    [](const ::testing::TestParamInfo<UnsignedSignCase>& info) { return std::string(info.param.name); });

// IFNULL probes its first argument with a request for no data and hands the caller's request to
// the argument it chose.
TEST(ScalarFnFactoryTest, IfNullProbesItsFirstArgumentWithoutData)
{
    FactoryContext context;
    Call call(SE_FN_IFNULL, VARCHAR, {VARCHAR, VARCHAR});
    // Only the second argument gets a value. The first is left as created, and IFNULL passes over
    // it to the fallback.
    call.Node(1).SetValue("fallback");
    std::unique_ptr<ETScalarFn> node = call.Make(context.Get());
    node->Open();
    // The last argument limits the fetch to 5, less than the eight characters of "fallback". That
    // is why RetrieveData returns true here, where the complete fetches in the other tests return
    // false.
    ScalarFnTestSupport::ResultRequest result(SQL_VARCHAR, Orvex::Support::ENC_UTF_8, 0, 5);
    EXPECT_TRUE(node->RetrieveData(result.Get()));
    // Exactly one request, of size 0: the first argument is asked whether it is NULL and not
    // fetched a second time.
    EXPECT_EQ((std::vector<std::intptr_t>{0}), call.Node(0).MaxSizes());
    // The caller's limit of 5 arrives unchanged, so the chosen argument writes straight into the
    // caller's request.
    EXPECT_EQ((std::vector<std::intptr_t>{5}), call.Node(1).MaxSizes());
}

TEST(ScalarFnFactoryTest, DatabaseAndUserReadTheirPropertiesWhenBuilt)
{
    FactoryContext context;
    Call database(SE_FN_DATABASE, WVARCHAR, {});
    Call user(SE_FN_USER, WVARCHAR, {});
    std::unique_ptr<ETScalarFn> databaseNode = database.Make(context.Get());
    std::unique_ptr<ETScalarFn> userNode = user.Make(context.Get());
    // Changed after both nodes exist but before either is fetched. A node that looked up its
    // property at fetch time would return "Later".
    context.SetText(22, "Later");
    context.SetText(139, "Later");
    ScalarFnTestSupport::ResultRequest catalog(SQL_WVARCHAR, Orvex::Support::ENC_UTF_16LE);
    ScalarFnTestSupport::ResultRequest name(SQL_WVARCHAR, Orvex::Support::ENC_UTF_16LE);
    // Neither node has been opened: the value was stored at construction, so a fetch works without
    // it.
    databaseNode->RetrieveData(catalog.Get());
    userNode->RetrieveData(name.Get());
    EXPECT_EQ("Impala", catalog.Shown());
    EXPECT_EQ("alice", name.Shown());
}

// An argument node that counts its own destruction.
class TrackedValue : public ETTestSupport::ETScriptedValueExpr
{
public:
    // Counts through a reference, so several nodes can share one counter and the counter must
    // outlive them. A count, unlike a flag, also shows a node that was never freed among others
    // that were.
    explicit TrackedValue(int& destroyed) : m_destroyed(destroyed) {}
    ~TrackedValue() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

// POWER's second argument has no expected type, so its request cannot be made: the error comes
// through and the list, with both argument nodes, is gone with the partly built node.
TEST(ScalarFnFactoryTest, ConstructionFailingOnTheSecondArgumentFreesEverything)
{
    FactoryContext context;
    // POWER takes two arguments but gets one expected type here. Call would therefore script a
    // single argument, so the test builds a list of two itself.
    Call call(SE_FN_POWER, DOUBLE, {DOUBLE});
    int destroyed = 0;
    AutoPtr<ETValueList> list(new ETValueList());
    list->AddNode(SharedPtr<ETValueExpr>(new TrackedValue(destroyed)));
    list->AddNode(SharedPtr<ETValueExpr>(new TrackedValue(destroyed)));
    EXPECT_EQ("InvalidArgument", SQLEngineTestSupport::ThrownKey([&] {
        // The unique_ptr would free the node if construction succeeded after all; the expected
        // outcome is that the factory throws before there is a node to return.
        std::unique_ptr<ETScalarFn>(ETScalarFnFactory::MakeNewScalarFn(&call.Get(), context.Get(), std::move(list)));
    }));
    // Ownership of the list passed to the factory for good, so the caller has nothing to clean up
    // after the error.
    EXPECT_TRUE(list.IsNull());
    // Two nodes, two destructions: the first argument, whose type was fine, is released just like
    // the second.
    EXPECT_EQ(2, destroyed);
}

} // namespace
