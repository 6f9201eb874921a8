// The simple CASE: one equality condition per WHEN value built at construction through the
// comparison factory, conversions only where a clause's comparison type differs from the
// operand's, all over one cached operand that lives for one retrieval only, also when the
// retrieval fails; WHEN NULL as IS NULL; later clauses never evaluated.

#include "ETScriptedFailure.h"
#include "ETScriptedValueExpr.h"
#include "ETValueTestSupport.h"

#include "../AETree/AEEngineContextFixture.h"
#include "../ThrownError.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Value/ETNull.h"
#include "SQLEngine/ETree/Value/ETSimpleCase.h"
#include "SQLEngine/ETree/Value/ETSimpleWhenClause.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "Support/AttributeData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using ETTestSupport::ETScriptedValueExpr;
using Orvex::DSI::DSIColumnMetadata;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlTypeMetadata;

std::unique_ptr<SqlTypeMetadata> Type(short sqlType)
{
    ETTestSupport::EnsureTypeFactories();
    std::unique_ptr<SqlTypeMetadata> type(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, false, Orvex::Support::TDW_BUFFER_OWNED));
    type->SetEncoding(Orvex::Support::ENC_UTF_8);
    return type;
}

template <typename T>
std::string Bytes(T value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}

// The materializer the simple CASE reads its context and factories from.
class CaseMaterializer : public ETMaterializer
{
public:
    using ETMaterializer::ETMaterializer;
    ETStatement* Materialize(AEStatement*) override { return nullptr; }
};

// A data engine with the default factories and the chosen empty-string setting.
struct Engine
{
    explicit Engine(bool emptyStringIsNull)
    {
        m_engine.SetProperty(DSIExtDataEnginePropertyKey(0),
            Orvex::Support::AttributeData::MakeNewWStringAttributeData(
                Orvex::Support::orvex_wstring(emptyStringIsNull ? "Y" : "N")));
        m_executor.reset(new DSIExtExecutorContext(
            SharedPtr<DSIExtDataEngineContext>(new DSIExtDataEngineContext(&m_objects.m_statement, &m_engine)),
            nullptr));
        m_materializer.reset(new CaseMaterializer(m_executor.get()));
    }

    Orvex::DSI::Test::CatalogObjects m_objects;
    AETestNodes::PropertyEngine m_engine{&m_objects.m_statement, true};
    std::unique_ptr<DSIExtExecutorContext> m_executor;
    std::unique_ptr<CaseMaterializer> m_materializer;
};

// How a WHEN value is given: a value, a value node that delivers NULL, or the NULL literal.
struct When
{
    enum Kind { VALUE, NULL_VALUE, NULL_LITERAL } m_kind;
    std::string m_bytes;
};
When Value(std::string bytes)
{
    return {When::VALUE, std::move(bytes)};
}
const When NULL_VALUE{When::NULL_VALUE, {}};
const When NULL_LITERAL{When::NULL_LITERAL, {}};

// A simple CASE over a scripted operand and scripted WHEN values and results "r<i>", with one
// comparison type per clause; every scripted node stays reachable.
struct SimpleCase
{
    SimpleCase(Engine& engine, short operandType, const std::vector<When>& whens, const std::vector<short>& whenTypes,
        const std::optional<std::string>& elseValue)
        : m_operand(new ETScriptedValueExpr()), m_operandType(Type(operandType))
    {
        auto* list = new ETValueList();
        std::vector<SqlTypeMetadata*> comparisonTypes;
        std::vector<DSIColumnMetadata*> columns;
        for (std::size_t i = 0; i < whens.size(); ++i)
        {
            SharedPtr<ETValueExpr> whenOperand;
            if (When::NULL_LITERAL == whens[i].m_kind)
            {
                whenOperand = new ETNull();
                m_whens.push_back(nullptr);
            }
            else
            {
                m_whens.push_back(new ETScriptedValueExpr());
                if (When::VALUE == whens[i].m_kind)
                {
                    m_whens.back()->SetValue(whens[i].m_bytes);
                }
                whenOperand = m_whens.back();
            }
            m_results.push_back(new ETScriptedValueExpr());
            m_results.back()->SetValue("r" + std::to_string(i));
            list->AddNode(SharedPtr<ETValueExpr>(new ETSimpleWhenClause(whenOperand, m_results.back())));
            m_whenTypes.push_back(Type(whenTypes[i]));
            comparisonTypes.push_back(m_whenTypes.back().get());
            m_columns.emplace_back(new DSIColumnMetadata());
            columns.push_back(m_columns.back().get());
        }
        if (elseValue)
        {
            m_else = new ETScriptedValueExpr();
            m_else->SetValue(*elseValue);
        }
        m_node = new ETSimpleCase(m_operand, list, m_else, engine.m_materializer.get(), m_operandType.get(),
            comparisonTypes, columns);
    }

    ETSimpleCase& Node() { return *static_cast<ETSimpleCase*>(m_node.Get()); }

    // The value of the CASE for the operand as it stands now.
    std::string Read()
    {
        auto request = ETTestSupport::MakeRequest(SQL_VARCHAR);
        m_node->RetrieveData(*request);
        return ETTestSupport::Shown(*request);
    }

    SharedPtr<ETScriptedValueExpr> m_operand;
    std::unique_ptr<SqlTypeMetadata> m_operandType;
    std::vector<std::unique_ptr<SqlTypeMetadata>> m_whenTypes;
    std::vector<std::unique_ptr<DSIColumnMetadata>> m_columns;
    std::vector<SharedPtr<ETScriptedValueExpr>> m_whens;  // null for the NULL literal
    std::vector<SharedPtr<ETScriptedValueExpr>> m_results;
    SharedPtr<ETScriptedValueExpr> m_else;
    SharedPtr<ETValueExpr> m_node;
};

struct ChoiceCase
{
    const char* m_name;
    std::optional<int> m_operand;
    std::vector<When> m_whens;
    std::optional<std::string> m_else;
    std::string m_expected;
    std::size_t m_whensRead;  // WHEN values read, from the first; the rest throw if read
};

const std::vector<ChoiceCase> CHOICES = {
    {"SecondMatchesThirdNeverRead", 2, {Value(Bytes(1)), Value(Bytes(2)), Value(Bytes(2))}, "e", "r1", 2},
    {"NoMatchNoElseIsNull", 5, {Value(Bytes(1)), Value(Bytes(2))}, {}, "NULL", 2},
    {"NoMatchElse", 5, {Value(Bytes(1)), Value(Bytes(2))}, "e", "e", 2},
    {"UnknownSkipped", 2, {NULL_VALUE, Value(Bytes(2))}, {}, "r1", 2},
    {"NullOperandTakesWhenNull", {}, {Value(Bytes(1)), NULL_LITERAL}, "e", "r1", 1},
    {"NullOperandValuesOnlyGivesElse", {}, {Value(Bytes(1)), Value(Bytes(2))}, "e", "e", 0},
    {"ValueSkipsWhenNull", 1, {NULL_LITERAL, Value(Bytes(1))}, "e", "r1", 2},
    {"NoClausesGivesElse", 1, {}, "e", "e", 0},
};

class ETSimpleCaseChoiceTest : public testing::TestWithParam<ChoiceCase>
{
};

// Typed comparisons skip the WHEN value when the operand is NULL: a NULL operand reads none.
TEST_P(ETSimpleCaseChoiceTest, TakesTheFirstEqualWhenValue)
{
    const ChoiceCase& c = GetParam();
    Engine engine(false);
    SimpleCase simple(engine, SQL_INTEGER, c.m_whens, std::vector<short>(c.m_whens.size(), SQL_INTEGER), c.m_else);
    if (c.m_operand)
    {
        simple.m_operand->SetValue(Bytes(*c.m_operand));
    }
    for (std::size_t i = c.m_whensRead; i < simple.m_whens.size(); ++i)
    {
        if (!simple.m_whens[i].IsNull())
        {
            simple.m_whens[i]->FailOn("RetrieveData");
        }
    }
    EXPECT_EQ(c.m_expected, simple.Read());
    // However many clauses were tested, the operand was computed once.
    EXPECT_EQ(c.m_whens.empty() ? 0 : 1, simple.m_operand->Calls("RetrieveData"));
}

INSTANTIATE_TEST_SUITE_P(Choices, ETSimpleCaseChoiceTest, testing::ValuesIn(CHOICES),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.m_name); });

// A clause whose comparison type differs from the operand's compares through a conversion of its
// own; one whose type is the operand's reads the cached operand directly; both share one cache.
TEST(ETSimpleCaseTest, ConversionsOnlyForDifferingTypesOverOneCachedOperand)
{
    Engine engine(false);
    SimpleCase simple(engine, SQL_SMALLINT, {Value(Bytes(7)), Value(Bytes(short(8)))}, {SQL_INTEGER, SQL_SMALLINT}, "e");
    ETNode* converted = simple.Node().GetCondition(0).GetChild(0);
    ETNode* direct = simple.Node().GetCondition(1).GetChild(0);
    ASSERT_EQ(ET_NT_CONVERT, converted->GetNodeType());
    ASSERT_EQ(ET_NT_CACHED_VALUE_EXPR, direct->GetNodeType());
    EXPECT_EQ(direct, converted->GetChild(0));

    simple.m_operand->SetValue(Bytes(short(7)));
    EXPECT_EQ("r0", simple.Read());
    simple.m_operand->SetValue(Bytes(short(8)));
    EXPECT_EQ("r1", simple.Read());
    EXPECT_EQ(2, simple.m_operand->Calls("RetrieveData"));

    SimpleCase sameTypes(engine, SQL_SMALLINT, {Value(Bytes(short(7))), NULL_LITERAL}, {SQL_SMALLINT, SQL_SMALLINT}, {});
    EXPECT_EQ(ET_NT_CACHED_VALUE_EXPR, sameTypes.Node().GetCondition(0).GetChild(0)->GetNodeType());
}

// A failure in a condition or in the chosen result must not leave the row's operand behind for
// the next retrieval.
TEST(ETSimpleCaseTest, OperandCacheIsClearedWhenARetrievalFails)
{
    Engine engine(false);
    SimpleCase failingCondition(engine, SQL_INTEGER, {Value(Bytes(1)), Value(Bytes(9))}, {SQL_INTEGER, SQL_INTEGER}, "e");
    failingCondition.m_operand->SetValue(Bytes(5));
    failingCondition.m_whens[1]->FailOn("RetrieveData");
    EXPECT_THROW(failingCondition.Read(), ETTestSupport::ETScriptedFailure);
    failingCondition.m_whens[1]->FailOn("");
    failingCondition.m_operand->SetValue(Bytes(1));
    EXPECT_EQ("r0", failingCondition.Read());

    SimpleCase failingResult(engine, SQL_INTEGER, {Value(Bytes(1)), Value(Bytes(2))}, {SQL_INTEGER, SQL_INTEGER}, "e");
    failingResult.m_operand->SetValue(Bytes(1));
    failingResult.m_results[0]->FailOn("RetrieveData");
    EXPECT_THROW(failingResult.Read(), ETTestSupport::ETScriptedFailure);
    failingResult.m_results[0]->FailOn("");
    failingResult.m_operand->SetValue(Bytes(2));
    EXPECT_EQ("r1", failingResult.Read());
}

// The comparisons follow the data engine's empty-string setting; WHEN NULL never does.
TEST(ETSimpleCaseTest, EmptyStringSettingReachesComparisonsButNotWhenNull)
{
    struct Case
    {
        const char* m_name;
        bool m_emptyIsNull;
        std::optional<std::string> m_operand;
        When m_when;
        std::string m_expected;
    };
    const std::vector<Case> cases = {
        {"EmptyNotTakenByWhenNull", true, std::string(), NULL_LITERAL, "e"},
        {"NullOperandEqualsEmptyWhenEmptyIsNull", true, {}, Value(""), "r0"},
        {"NullOperandUnknownOtherwise", false, {}, Value(""), "e"},
        {"NullOperandTakenByWhenNull", true, {}, NULL_LITERAL, "r0"},
    };
    for (const Case& c : cases)
    {
        Engine engine(c.m_emptyIsNull);
        SimpleCase simple(engine, SQL_VARCHAR, {c.m_when}, {SQL_VARCHAR}, "e");
        if (c.m_operand)
        {
            simple.m_operand->SetValue(*c.m_operand);
        }
        EXPECT_EQ(c.m_expected, simple.Read()) << c.m_name;
    }
}

// Every piece of a long result is a retrieval of its own: the operand and the conditions are
// evaluated again, and the caller's offset and size reach the chosen result.
TEST(ETSimpleCaseTest, EveryPieceEvaluatesTheOperandAgain)
{
    Engine engine(false);
    SimpleCase simple(engine, SQL_INTEGER, {Value(Bytes(1)), Value(Bytes(2))}, {SQL_INTEGER, SQL_INTEGER}, {});
    simple.m_operand->SetValue(Bytes(2));
    simple.m_results[1]->SetValue("abcdefgh");
    auto request = ETTestSupport::MakeRequest(SQL_VARCHAR, 0, 3);
    std::string all;
    int pieces = 0;
    for (bool more = true; more && pieces < 10; ++pieces)
    {
        request->SetOffset(static_cast<std::intptr_t>(all.size()));
        more = simple.m_node->RetrieveData(*request);
        all += ETTestSupport::Shown(*request);
    }
    EXPECT_EQ("abcdefgh", all);
    EXPECT_EQ(3, pieces);
    EXPECT_EQ(3, simple.m_operand->Calls("RetrieveData"));
    EXPECT_EQ(3, simple.m_whens[0]->Calls("RetrieveData"));
}

// A type the comparison factory refuses leaves the constructor, and everything the CASE had
// taken is let go.
TEST(ETSimpleCaseTest, RefusedComparisonTypeReleasesEverything)
{
    Engine engine(false);
    SharedPtr<ETScriptedValueExpr> operand(new ETScriptedValueExpr());
    SharedPtr<ETScriptedValueExpr> firstWhen(new ETScriptedValueExpr());
    SharedPtr<ETScriptedValueExpr> secondWhen(new ETScriptedValueExpr());
    SharedPtr<ETScriptedValueExpr> result(new ETScriptedValueExpr());
    SharedPtr<ETScriptedValueExpr> elseExpr(new ETScriptedValueExpr());
    auto* list = new ETValueList();
    list->AddNode(SharedPtr<ETValueExpr>(new ETSimpleWhenClause(firstWhen, result)));
    list->AddNode(SharedPtr<ETValueExpr>(new ETSimpleWhenClause(secondWhen, result)));
    auto integer = Type(SQL_INTEGER);
    auto binary = Type(SQL_BINARY);
    DSIColumnMetadata column;
    EXPECT_EQ("InvalidOperation", SQLEngineTestSupport::ThrownKey([&] {
        ETSimpleCase node(operand, list, elseExpr, engine.m_materializer.get(), integer.get(),
            {integer.get(), binary.get()}, {&column, &column});
    }));
    for (const auto* node : {operand.Get(), firstWhen.Get(), secondWhen.Get(), result.Get(), elseExpr.Get()})
    {
        EXPECT_EQ(1, node->GetRefCount());
    }
}

TEST(ETSimpleCaseTest, ChildrenKindsAndLogStrings)
{
    Engine engine(false);
    SimpleCase simple(engine, SQL_INTEGER, {Value(Bytes(1))}, {SQL_INTEGER}, {});
    ETNode& node = *simple.m_node;
    EXPECT_EQ(ET_NT_SIMPLE_CASE, node.GetNodeType());
    EXPECT_EQ("ETSimpleCase", node.GetLogString().GetAsUTF8());
    ASSERT_EQ(2u, node.GetChildCount());
    EXPECT_EQ(ET_NT_VALUE_LIST, node.GetChild(0)->GetNodeType());
    // Without an ELSE the CASE reads NULL, and any index past 0 gives it.
    EXPECT_EQ(ET_NT_NULL, node.GetChild(1)->GetNodeType());
    EXPECT_EQ(node.GetChild(1), node.GetChild(2));

    ETNode& clause = *node.GetChild(0)->GetChild(0);
    EXPECT_EQ(ET_NT_SIMPLE_WHEN_CLAUSE, clause.GetNodeType());
    EXPECT_EQ("ETSimpleWhenClause", clause.GetLogString().GetAsUTF8());
    EXPECT_EQ(simple.m_whens[0].Get(), clause.GetChild(0));
    EXPECT_EQ(simple.m_results[0].Get(), clause.GetChild(1));
    EXPECT_EQ(simple.m_results[0].Get(), clause.GetChild(4));
}

// Open and Reset reach the operand and the WHEN values directly and again through every condition
// that holds them; a reset also empties the operand's cache. Update reaches nothing.
TEST(ETSimpleCaseTest, LifeCycleReachesSharedOperandsThroughEveryHolder)
{
    Engine engine(false);
    SimpleCase simple(engine, SQL_INTEGER, {Value(Bytes(1)), Value(Bytes(2))}, {SQL_INTEGER, SQL_INTEGER}, "e");
    ETValueExpr& node = *simple.m_node;
    node.Open();
    EXPECT_TRUE(node.IsOpen());
    EXPECT_EQ(3, simple.m_operand->Calls("Open"));
    EXPECT_EQ(2, simple.m_whens[0]->Calls("Open"));
    EXPECT_EQ(1, simple.m_results[0]->Calls("Open"));
    EXPECT_EQ(1, simple.m_else->Calls("Open"));
    node.Update();
    EXPECT_EQ(0, simple.m_operand->Calls("Update"));
    node.Reset();
    EXPECT_EQ(3, simple.m_operand->Calls("Reset"));
    simple.m_whens[1]->Close();
    EXPECT_FALSE(node.IsOpen());
}

} // namespace
