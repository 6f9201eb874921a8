// The negation node's functor path, value lists, and scalar subqueries with and without a
// dependence on the outer row.

#include "ETScriptedRelation.h"
#include "ETScriptedValueExpr.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"

#include "SQLEngine/ETree/Value/ETUnaryArithmeticExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/ETree/Value/ETValueSubQuery.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;
using ETTestSupport::ETScriptedRelation;
using ETTestSupport::ETScriptedValueExpr;
using ETTestSupport::MakeRequest;
using ETTestSupport::Shown;

// The factories are set up first because s_instance is dereferenced right after. The caller owns
// the result, and the tests declare it ahead of the nodes that get its raw pointer, so it is
// destroyed after them.
std::unique_ptr<SqlTypeMetadata> VarcharType()
{
    ETTestSupport::EnsureTypeFactories();
    return std::unique_ptr<SqlTypeMetadata>(
        SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(SQL_VARCHAR, false, TDW_BUFFER_OWNED));
}

// Writes "-" and the operand's bytes; counts its calls.
class PrefixingFunctor : public DSIExtUnaryValueFunctor
{
public:
    // Keeps a reference to the caller's counter, so the count can still be read once the node has
    // taken the functor; the counter must outlive it.
    explicit PrefixingFunctor(int& calls) : m_calls(calls) {}

    bool Evaluate(ETDataRequest& output) override
    {
        ++m_calls;
        const std::string text = "-" + Shown(*m_data);
        SqlData* data = output.GetSqlData();
        // The test reuses one request after a NULL row, so the flag is cleared before the bytes
        // are written.
        data->SetNull(false);
        // The length goes in before GetBuffer is called, so the pointer used for the copy is the
        // one that belongs to the new size.
        data->SetLength(static_cast<unsigned int>(text.size()));
        std::memcpy(data->GetBuffer(), text.data(), text.size());
        // False means that no data is left to fetch; a piecewise read that leaves a rest returns
        // true.
        return false;
    }

private:
    int& m_calls;
};

// Runs one node over three rows, NULL, "5" and the empty string, with the same request, so
// anything carried over from one row would show in the next.
TEST(ETUnaryArithmeticExprTest, ANullOperandNeverReachesTheFunctor)
{
    std::unique_ptr<SqlTypeMetadata> type = VarcharType();
    int calls = 0;
    ETScriptedValueExpr* operand = new ETScriptedValueExpr();
    // The node shares ownership of the operand, so the raw pointer stays usable for scripting and
    // for reading call counts while the node lives.
    ETUnaryArithmeticExpr negation(type.get(), SharedPtr<ETValueExpr>(operand), new PrefixingFunctor(calls));
    auto request = MakeRequest(SQL_VARCHAR);

    operand->SetNull();
    EXPECT_FALSE(negation.RetrieveData(*request));
    EXPECT_EQ("NULL", Shown(*request));
    // The NULL came from the node itself, since the functor's counter has not moved.
    EXPECT_EQ(0, calls);

    operand->SetValue("5");
    EXPECT_FALSE(negation.RetrieveData(*request));
    EXPECT_EQ("-5", Shown(*request));
    EXPECT_EQ(1, calls);
    // The operand holder starts clean for every row.
    operand->SetValue("");
    // An empty string is not NULL, so the functor runs and writes only its prefix; a leftover "5"
    // would give "-5" here.
    EXPECT_FALSE(negation.RetrieveData(*request));
    EXPECT_EQ("-", Shown(*request));

    negation.Update();
    EXPECT_EQ(1, operand->Calls("Update"));
    EXPECT_EQ(ET_NT_NEGATE, negation.GetNodeType());
    EXPECT_EQ("ETUnaryArithmeticExpr - (unary)", negation.GetLogString().GetAsUTF8());
    EXPECT_EQ(operand, negation.GetChild(0));

    // A null functor is accepted at construction and refused only when a value is retrieved.
    ETUnaryArithmeticExpr withoutFunctor(type.get(), SharedPtr<ETValueExpr>(new ETScriptedValueExpr()), nullptr);
    EXPECT_THROW(withoutFunctor.RetrieveData(*request), SEInvalidOperationException);
    // A refused operand releases the functor handed over (the leak checker of the sanitizer build
    // sees it otherwise).
    EXPECT_THROW(ETUnaryArithmeticExpr(type.get(), SharedPtr<ETValueExpr>(), new PrefixingFunctor(calls)),
        SEInvalidArgumentException);
}

// A value node that writes its steps into a log shared with its siblings.
class LoggingValue : public ETScriptedValueExpr
{
public:
    LoggingValue(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void Open() override
    {
        // The entry is written before the base call, so the log shows the order in which the steps
        // arrive.
        m_log.push_back("Open " + m_name);
        ETScriptedValueExpr::Open();
    }
    void Close() override
    {
        m_log.push_back("Close " + m_name);
        ETScriptedValueExpr::Close();
    }
    void Reset() override
    {
        m_log.push_back("Reset " + m_name);
        ETScriptedValueExpr::Reset();
    }
    void Update() override
    {
        m_log.push_back("Update " + m_name);
        ETScriptedValueExpr::Update();
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST(ETValueListTest, StepsGoToEveryMemberInOrder)
{
    // Declared before the list, so the log outlives the members that hold a reference to it.
    std::vector<std::string> log;
    ETValueList list;
    // Opening an empty list is allowed, and it does not prevent adding members and opening again
    // later.
    list.Open();
    EXPECT_TRUE(log.empty());

    std::vector<LoggingValue*> members;
    for (const char* name : {"0", "1", "2"})
    {
        members.push_back(new LoggingValue(name, log));
        members.back()->SetValue(std::string("v") + name);
        list.AddNode(SharedPtr<ETValueExpr>(members.back()));
    }
    list.Open();
    list.Reset();
    list.Update();
    list.Close();
    const std::vector<std::string> expected = {"Open 0", "Open 1", "Open 2", "Reset 0", "Reset 1", "Reset 2",
        "Update 0", "Update 1", "Update 2", "Close 0", "Close 1", "Close 2"};
    EXPECT_EQ(expected, log);

    // The list was closed above, so opening one member directly shows that IsOpen answers for the
    // index asked: 1 is open, 2 is still closed.
    members[1]->Open();
    EXPECT_TRUE(list.IsOpen(1));
    EXPECT_FALSE(list.IsOpen(2));
    auto request = MakeRequest(SQL_VARCHAR);
    EXPECT_FALSE(list.RetrieveData(1, *request));
    EXPECT_EQ("v1", Shown(*request));
    EXPECT_EQ(1, members[1]->Calls("RetrieveData"));
    EXPECT_EQ(ET_NT_VALUE_LIST, list.GetNodeType());
    EXPECT_EQ("ETValueList", list.GetLogString().GetAsUTF8());
}

TEST(ETValueListTest, NullMembersAndIndexesPastTheListAreRefused)
{
    ETValueList list;
    list.AddNode(SharedPtr<ETValueExpr>(new ETScriptedValueExpr()));
    // The whole text is compared, with its path and trailing number, so a change to either in the
    // list code fails here.
    EXPECT_EQ("InvalidArgument|./Include/ETree/ETNodeListT|87",
        ETTestSupport::ThrownText([&] { list.AddNode(SharedPtr<ETValueExpr>()); }));
    // The refused null was not stored: the count is still that of the first AddNode.
    EXPECT_EQ(1u, list.GetChildCount());
    auto request = MakeRequest(SQL_VARCHAR);
    // With one member, index 1 is the first past the end; the -1 below tests the lower bound.
    EXPECT_THROW(list.RetrieveData(1, *request), SEInvalidArgumentException);
    EXPECT_THROW(list.IsOpen(-1), SEInvalidArgumentException);
    EXPECT_THROW(list.GetChild(1), SEInvalidArgumentException);
}

struct SubQueryCase
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* m_name;
    // Each entry is a row of one column; an empty list stands for a subquery without rows, whose
    // value is NULL.
    std::vector<const char*> m_rows;
    bool m_isCorrelated;
    // The value, or "21000" when a second row is refused.
    const char* m_expected;
};

class ETValueSubQueryTest : public testing::TestWithParam<SubQueryCase>
{
protected:
    ETValueSubQueryTest() : m_type(VarcharType())
    {
        m_relation = new ETScriptedRelation("rows");
        for (const char* row : GetParam().m_rows)
        {
            m_relation->AddRow({row});
        }
        // The relation is handed over to the node; m_relation stays as a plain pointer for reading
        // call counts and is valid only while m_node lives.
        m_node.reset(new ETValueSubQuery(Orvex::Support::AutoPtr<ETRelationalExpr>(m_relation), m_type.get(),
            GetParam().m_isCorrelated));
    }

    // The value one retrieval gives, or the refusal's SQLSTATE.
    std::string Retrieve(ETDataRequest& request)
    {
        try
        {
            EXPECT_FALSE(m_node->RetrieveData(request));
        }
        catch (const SESqlErrorException& error)
        {
            // Only the second-row refusal is turned into text, so it can be compared with
            // m_expected like a value; another kind of exception leaves this method and fails the
            // test.
            EXPECT_EQ("InvalidValueSubQuery", error.GetMessageKeyOrText().GetAsUTF8());
            EXPECT_EQ(DIAG_21000, error.GetStateKey());
            return "21000";
        }
        return Shown(request);
    }

    // Declared before m_node, so the type is destroyed after the node built with it.
    std::unique_ptr<SqlTypeMetadata> m_type;
    ETScriptedRelation* m_relation;
    std::unique_ptr<ETValueSubQuery> m_node;
};

TEST_P(ETValueSubQueryTest, ValueOrRefusalComesFromOpenOrFromRetrieval)
{
    const SubQueryCase& c = GetParam();
    auto request = MakeRequest(SQL_VARCHAR, 0, -1);
    if (c.m_isCorrelated)
    {
        // Evaluated at each retrieval: nothing to open, reset or refuse before.
        EXPECT_TRUE(m_node->IsOpen());
        m_node->Open();
        m_node->Reset();
        EXPECT_EQ(0, m_relation->Calls("Open"));
        EXPECT_EQ(0, m_relation->Calls("Reset"));
        // Each retrieval opens and closes the relation again, so the node has to ask for
        // reopening, once, before the first read.
        EXPECT_EQ(1, m_relation->Calls("SetCanReopenAfterClose"));
        // Two reads show that nothing is cached: each adds one Open and one Close. For two rows
        // this also proves that the relation is closed when the retrieval throws.
        for (int read = 1; read <= 2; ++read)
        {
            EXPECT_EQ(c.m_expected, Retrieve(*request));
            EXPECT_EQ(read, m_relation->Calls("Open"));
            EXPECT_EQ(read, m_relation->Calls("Close"));
        }
        return;
    }

    EXPECT_EQ(0, m_relation->Calls("SetCanReopenAfterClose"));
    // Without correlation the rows are read in Open, so a second row is refused there and no
    // retrieval follows.
    if (std::string("21000") == c.m_expected)
    {
        EXPECT_THROW(m_node->Open(), SESqlErrorException);
        return;
    }
    m_node->Open();
    // Taken after Open has read the rows; an unchanged count later proves that the retrievals used
    // the cache.
    const int moves = m_relation->Calls("Move");
    // The cached value is served again without touching the relation, and whole.
    request->SetOffset(3);
    // Offset 3 lies past the end of "v". The node must put the request back to offset 0 and size
    // -1, or the one-byte value would not come back whole.
    request->SetMaxSize(1);
    EXPECT_EQ(c.m_expected, Retrieve(*request));
    EXPECT_EQ(c.m_expected, Retrieve(*request));
    EXPECT_EQ(0, request->GetOffset());
    EXPECT_EQ(-1, request->GetMaxSize());
    EXPECT_EQ(moves, m_relation->Calls("Move"));
    EXPECT_EQ(1, m_relation->Calls("Open"));
    // Reset and Close keep the cache.
    m_node->Reset();
    m_node->Close();
    EXPECT_EQ(1, m_relation->Calls("Reset"));
    EXPECT_EQ(c.m_expected, Retrieve(*request));
}

// Covers no row, one row and two rows, each with and without correlation; the lambda names a test
// after its case alone.
INSTANTIATE_TEST_SUITE_P(Rows, ETValueSubQueryTest,
    testing::Values(SubQueryCase{"NoRow", {}, false, "NULL"}, SubQueryCase{"OneRow", {"v"}, false, "v"},
        SubQueryCase{"TwoRows", {"v", "w"}, false, "21000"},
        SubQueryCase{"CorrelatedNoRow", {}, true, "NULL"}, SubQueryCase{"CorrelatedOneRow", {"v"}, true, "v"},
        SubQueryCase{"CorrelatedTwoRows", {"v", "w"}, true, "21000"}),
    [](const testing::TestParamInfo<SubQueryCase>& info) { return std::string(info.param.m_name); });

TEST(ETValueSubQueryNodeTest, TheRelationIsNotAChild)
{
    std::unique_ptr<SqlTypeMetadata> type = VarcharType();
    ETScriptedRelation* relation = new ETScriptedRelation();
    relation->AddRow({"abcdef"});
    ETValueSubQuery correlated(Orvex::Support::AutoPtr<ETRelationalExpr>(relation), type.get(), true);
    EXPECT_EQ(0u, correlated.GetChildCount());
    EXPECT_EQ("InvalidOperation|GetChild|ETree/Value/ETValueSubQuery|72",
        ETTestSupport::ThrownText([&] { correlated.GetChild(0); }));
    EXPECT_EQ(ET_NT_VALUE_SUBQUERY, correlated.GetNodeType());
    EXPECT_EQ("ETValueSubQuery", correlated.GetLogString().GetAsUTF8());
    correlated.Update();
    // Update did not advance the relation, so the row is still there for the retrieval below.
    EXPECT_EQ(0, relation->Calls("Move"));

    // A correlated subquery reads with the caller's piece.
    auto request = MakeRequest(SQL_VARCHAR, 2, 3);
    // Offset 2 and size 3 cut "cde" out of "abcdef"; the result is true because "f" is still to
    // come.
    EXPECT_TRUE(correlated.RetrieveData(*request));
    EXPECT_EQ("cde", Shown(*request));

    EXPECT_THROW(ETValueSubQuery(Orvex::Support::AutoPtr<ETRelationalExpr>(), type.get(), false),
        SEInvalidArgumentException);
}

} // namespace
