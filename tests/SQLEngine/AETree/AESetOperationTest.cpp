/*
 * Tests the union and except nodes over fake tables. A union builds a merged column for each pair
 * of operand columns, asking the coercion handler for the type before its own table, while an
 * except hands out the columns of its left operand. Operands are moved into the node, and a clone
 * gets operands of its own. What both kinds share is tested once per kind through
 * MakeSetOperation, with a bool that selects the class.
 */
#include "AERelationalTestNodes.h"

#include "SQLEngine/AETree/Relational/AEExcept.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace AETestNodes;
using Orvex::SQLEngine::AEExcept;
using Orvex::SQLEngine::AESetOperation;
using Orvex::SQLEngine::AEUnion;
using Orvex::SQLEngine::DSIExtCoercionHandler;

namespace {

AutoPtr<AERelationalExpr> MakeTable(const char* name, const std::vector<ColumnDef>& columns)
{
    return AutoPtr<AERelationalExpr>(new FakeTable("k", "s", name, columns));
}

// Key and every parameter of the error call raises.
template <typename Call>
std::vector<std::string> SqlError(Call call)
{
    // Key and parameters stay separate strings, so a comparison checks their number and order too.
    // Without an exception the result is the single entry "nothing thrown".
    try
    {
        call();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        std::vector<std::string> text{e.GetMessageKeyOrText().GetAsUTF8()};
        for (const orvex_wstring& param : e.GetMessageParams())
        {
            text.push_back(param.GetAsUTF8());
        }
        return text;
    }
    return {"nothing thrown"};
}

// Answers BIGINT for every pair and labels the merged column, as a data engine may.
class WideningHandler : public DSIExtCoercionHandler
{
public:
    SqlTypeMetadata* CoerceUnionType(
        const SqlTypeMetadata&, const SqlTypeMetadata&, unsigned int, unsigned int) override
    {
        // Neither operand in the test that uses this handler is BIGINT, so seeing that type on the
        // union proves that this answer was taken.
        return MakeType(SQL_BIGINT);
    }
    void CoerceUnionColumnMetadata(
        const DSIColumnMetadata&, const DSIColumnMetadata&, DSIColumnMetadata& result) override
    {
        // Only the label is changed, which lets the test see that the column's name still comes
        // from the left operand.
        result.m_label = orvex_wstring("widened");
    }
};

struct UnionTypeCase
{
    // Becomes the gtest parameter name, so it must be unique and free of spaces.
    const char* m_name;
    short m_left;
    short m_right;
    short m_result;
};

class AEUnionTypeTest : public ::testing::TestWithParam<UnionTypeCase>
{
};

TEST_P(AEUnionTypeTest, ResultTypeComesFromTheUnionTableAndNamesFromTheLeftColumn)
{
    const UnionTypeCase& c = GetParam();
    DSIExtCoercionHandler handler;
    AEUnion node(&handler, MakeTable("t", {{"x", c.m_left}}), MakeTable("u", {{"other", c.m_right}}), false);
    // The left column's label plays no part.
    ASSERT_EQ(1, node.GetColumnCount());
    IColumn* column = node.GetColumn(0);
    EXPECT_EQ(c.m_result, column->GetMetadata()->GetSqlType());
    EXPECT_EQ("x", NameOf(column));
    EXPECT_EQ("x", LabelOf(column));
    orvex_wstring table;
    column->GetTableName(table);
    // The merged column belongs to neither operand's table, so its table name is empty.
    EXPECT_TRUE(table.IsEmpty());
    // The union has one column, so index 1 is the first one out of range and raises.
    EXPECT_EQ("InvalidArgument AETree/Relational/AEUnion", Thrown([&] { node.GetColumn(1); }));
}

// The result can be a type that neither side has: VARCHAR with WCHAR gives WVARCHAR, which is both
// variable in length and wide.
INSTANTIATE_TEST_SUITE_P(Types, AEUnionTypeTest,
    ::testing::Values(UnionTypeCase{"IntegerSmallint", SQL_INTEGER, SQL_SMALLINT, SQL_INTEGER},
        UnionTypeCase{"SmallintDouble", SQL_SMALLINT, SQL_DOUBLE, SQL_DOUBLE},
        UnionTypeCase{"VarcharWchar", SQL_VARCHAR, SQL_WCHAR, SQL_WVARCHAR}),
    [](const ::testing::TestParamInfo<UnionTypeCase>& info) { return std::string(info.param.m_name); });

TEST(AEUnionTest, HandlersAnswerComesBeforeTheUnionTable)
{
    WideningHandler handler;
    // The table refuses INTEGER with CHAR; the handler's answer is taken first.
    AEUnion node(&handler, MakeTable("t", {{"x", SQL_INTEGER}}), MakeTable("u", {{"y", SQL_CHAR}}), true);
    EXPECT_EQ(SQL_BIGINT, node.GetColumn(0)->GetMetadata()->GetSqlType());
    EXPECT_EQ("x", NameOf(node.GetColumn(0)));
    EXPECT_EQ("widened", LabelOf(node.GetColumn(0)));
}

TEST(AEUnionTest, AnIncompatiblePairNamesBothColumnsAndLeavesNothingBehind)
{
    DSIExtCoercionHandler handler;
    // Counted before the operands exist. When a constructor throws, the object's own destructor
    // does not run, so the operands moved in and whatever was built for the first, matching pair
    // must be released by other means.
    const int before = LiveNodes();
    AutoPtr<AERelationalExpr> left = MakeTable("t", {{"i"}, {"a", SQL_INTEGER}});
    AutoPtr<AERelationalExpr> right = MakeTable("u", {{"j"}, {"b", SQL_CHAR}});
    // The error message takes table names from the column metadata, where these fake tables put
    // none, so they are set by hand. The second case leaves them out.
    left->GetColumn(1)->GetColumnMetadata()->m_tableName = orvex_wstring("t");
    right->GetColumn(1)->GetColumnMetadata()->m_tableName = orvex_wstring("u");
    // The inner parentheses are needed because the preprocessor would otherwise split the braced
    // list at its commas into extra macro arguments.
    EXPECT_EQ((std::vector<std::string>{"IncompatibleUnionColumnTypes", "t.a", "u.b"}),
        SqlError([&] { AEUnion refused(&handler, std::move(left), std::move(right), false); }));
    // A column without a table name gives a name starting with the dot.
    EXPECT_EQ((std::vector<std::string>{"IncompatibleUnionColumnTypes", ".a", ".b"}), SqlError([&] {
        AEUnion refused(&handler, MakeTable("t", {{"a", SQL_TYPE_DATE}}), MakeTable("u", {{"b", SQL_BIT}}), false);
    }));
    EXPECT_EQ(before, LiveNodes());
}

TEST(AEUnionTest, CopyBuildsItsOwnColumnsOverItsOwnOperands)
{
    DSIExtCoercionHandler handler;
    // The second pair differs in size, 10 against 30, so the size compared below comes from a real
    // merge and not from two equal inputs.
    AEUnion node(&handler, MakeTable("t", {{"a", SQL_INTEGER}, {"b", SQL_VARCHAR, Orvex::DSI::DSI_NULLABLE, 10}}),
        MakeTable("u", {{"c", SQL_SMALLINT}, {"d", SQL_VARCHAR, Orvex::DSI::DSI_NULLABLE, 30}}), true);
    AutoPtr<AEUnion> copy(static_cast<AEUnion*>(node.Clone()));
    ASSERT_EQ(2, copy->GetColumnCount());
    for (std::uint16_t i = 0; i < 2; ++i)
    {
        // The columns must be separate objects, since original and copy can be destroyed in either
        // order.
        EXPECT_NE(node.GetColumn(i), copy->GetColumn(i));
        EXPECT_EQ(node.GetColumn(i)->GetMetadata()->GetSqlType(), copy->GetColumn(i)->GetMetadata()->GetSqlType());
        EXPECT_EQ(node.GetColumn(i)->GetColumnSize(), copy->GetColumn(i)->GetColumnSize());
        EXPECT_EQ(NameOf(node.GetColumn(i)), NameOf(copy->GetColumn(i)));
    }
    EXPECT_TRUE(copy->IsAllOptPresent());
    EXPECT_NE(node.GetLeftOperand(), copy->GetLeftOperand());
    EXPECT_EQ(copy.Get(), copy->GetLeftOperand()->GetParent());

    // Operands without columns are accepted and give a count of zero.
    AEUnion empty(&handler, MakeTable("t", {}), MakeTable("u", {}), false);
    EXPECT_EQ(0, empty.GetColumnCount());
}

TEST(AEExceptTest, ColumnsAreTheLeftOperandsWhateverTheRightHolds)
{
    // CHAR against INTEGER is a pair the union refuses. An except takes no handler and merges
    // nothing, so the node is built without complaint.
    AEExcept node(MakeTable("t", {{"a", SQL_CHAR, Orvex::DSI::DSI_NULLABLE, 5}}), MakeTable("u", {{"b", SQL_INTEGER}}),
        false);
    ASSERT_EQ(1, node.GetColumnCount());
    // The very same object, not a merged column as in a union.
    EXPECT_EQ(node.GetLeftOperand()->GetColumn(0), node.GetColumn(0));
    EXPECT_EQ(SQL_CHAR, node.GetColumn(0)->GetMetadata()->GetSqlType());
    EXPECT_EQ("InvalidArgument AETree/Relational/AEExcept", Thrown([&] { node.GetColumn(1); }));
    AutoPtr<AEExcept> copy(static_cast<AEExcept*>(node.Clone()));
    // The copy must look to its own left operand; a column of the original would dangle once that
    // node is gone.
    EXPECT_EQ(copy->GetLeftOperand()->GetColumn(0), copy->GetColumn(0));
    EXPECT_EQ("AEExcept", copy->GetLogString().GetAsUTF8());
    EXPECT_EQ(AE_NT_EXCEPT, copy->GetNodeType());

    // The columns are reached through the left operand, so after it is taken away even the count
    // raises InvalidAET.
    AutoPtr<AERelationalExpr> left = node.TakeLeftOperand();
    EXPECT_EQ("InvalidAET AETree/Relational/AEExcept", Thrown([&] { node.GetColumnCount(); }));
}

// Both set operations that can be built, with and without ALL.
AutoPtr<AESetOperation> MakeSetOperation(bool isUnion, bool all, DSIExtCoercionHandler& handler)
{
    // Both kinds get the same operands, so two results differ only in class and in the ALL flag.
    // The handler is used for the union alone.
    AutoPtr<AERelationalExpr> left = MakeTable("t", {{"a"}, {"b"}, {"c"}});
    AutoPtr<AERelationalExpr> right = MakeTable("u", {{"d"}, {"e"}, {"f"}});
    if (isUnion)
    {
        return AutoPtr<AESetOperation>(new AEUnion(&handler, std::move(left), std::move(right), all));
    }
    return AutoPtr<AESetOperation>(new AEExcept(std::move(left), std::move(right), all));
}

class AESetOperationTest : public ::testing::TestWithParam<bool>
{
protected:
    // A member, so it outlives the nodes of the test body, which are given its address.
    DSIExtCoercionHandler m_handler;
};

TEST_P(AESetOperationTest, NeededColumnReachesBothOperands)
{
    AutoPtr<AESetOperation> node = MakeSetOperation(GetParam(), false, m_handler);
    node->SetDataNeeded(2, true);
    // The whole map is compared, so the test also shows that no column other than 2 was marked.
    // The same index goes to both sides, because set operations match columns by position.
    const std::map<std::uint16_t, bool> expected{{2, true}};
    EXPECT_EQ(expected, static_cast<FakeTable*>(node->GetLeftOperand())->m_needed);
    EXPECT_EQ(expected, static_cast<FakeTable*>(node->GetRightOperand())->m_needed);
}

TEST_P(AESetOperationTest, AllFlagIsKeptByTheCopyAndPartOfEquivalence)
{
    for (bool all : {false, true})
    {
        AutoPtr<AESetOperation> node = MakeSetOperation(GetParam(), all, m_handler);
        AutoPtr<AESetOperation> copy(static_cast<AESetOperation*>(node->Clone()));
        EXPECT_EQ(all, copy->IsAllOptPresent());
        EXPECT_TRUE(node->IsEquivalent(copy.Get()));
        // Differs from the first node in the flag alone. Unequal now and equal once the flag is
        // set back, it shows that the flag alone made the difference.
        AutoPtr<AESetOperation> flipped = MakeSetOperation(GetParam(), !all, m_handler);
        EXPECT_FALSE(node->IsEquivalent(flipped.Get()));
        flipped->SetAllOptPresent(all);
        EXPECT_TRUE(node->IsEquivalent(flipped.Get()));
        // Same operands and flag but the other class, which is enough to break equivalence.
        AutoPtr<AESetOperation> otherKind = MakeSetOperation(!GetParam(), all, m_handler);
        EXPECT_FALSE(node->IsEquivalent(otherKind.Get()));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AESetOperationTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Union" : "Except"); });

class SetRecorder : public AENodeVisitor
{
public:
    // The trailing space separates the entries, so one string records both which visits were made
    // and their order.
    void VisitUnion(AEUnion*) override { m_seen += "Union "; }
    void VisitExcept(AEExcept*) override { m_seen += "Except "; }

    std::string m_seen;
};

TEST(AESetOperationKindTest, VisitsCastsAndLogStringsFollowTheClass)
{
    DSIExtCoercionHandler handler;
    AutoPtr<AESetOperation> unionNode = MakeSetOperation(true, false, handler);
    AutoPtr<AESetOperation> exceptNode = MakeSetOperation(false, false, handler);
    SetRecorder recorder;
    // Called through the common base type, so reaching the right visit method depends on the
    // object's class.
    unionNode->AcceptVisitor(recorder);
    exceptNode->AcceptVisitor(recorder);
    EXPECT_EQ("Union Except ", recorder.m_seen);
    EXPECT_EQ("AEUnion", unionNode->GetLogString().GetAsUTF8());
    EXPECT_EQ(AE_NT_UNION, unionNode->GetNodeType());
    EXPECT_EQ(unionNode.Get(), unionNode->GetAsUnion());
    EXPECT_EQ(exceptNode.Get(), exceptNode->GetAsExcept());
    // A cast to the wrong kind raises an error and does not return null. The path in the message
    // points to the relational base class.
    EXPECT_EQ("InvalidOperation GetAsExcept AETree/Relational/AERelationalExpr",
        Thrown([&] { unionNode->GetAsExcept(); }));
}

} // namespace
