/*
 * Checks how nodes of the different families answer the Is... tests and the GetAs... casts
 * declared on the common node base. A parameterized test builds one node per family, turns its
 * five answers into a short string and then requires each cast to succeed exactly when the
 * matching test says yes. A separate test covers the casts from a statement to specific statement
 * kinds, which fail with an error naming the cast.
 */
#include "AEValueTestNodes.h"

#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace AETestNodes;

namespace {

// A minimal concrete statement with no children. It reports AE_NT_QUERY as its type yet overrides
// no cast, so the refusal of GetAsQuery below shows that the cast does not go by the node type.
class FakeStatement : public AETerminalExprT<AEStatement>
{
public:
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    AENode* Clone() const override { return new FakeStatement(*this); }
    AENodeType GetNodeType() const override { return AE_NT_QUERY; }
    orvex_wstring GetLogString() const override { return orvex_wstring("FakeStatement"); }
};

struct FamilyCase
{
    const char* m_name;
    std::function<AENode*()> m_make;
    // Boolean, query operation, relational, statement, value.
    const char* m_kinds;
};

class AEFamilyTest : public ::testing::TestWithParam<FamilyCase>
{
};

TEST_P(AEFamilyTest, EachFamilyAnswersItsOwnTestAndCast)
{
    std::unique_ptr<AENode> node(GetParam().m_make());
    // Each family has a fixed position, with '-' for no, so "-QR--" reads as a query operation and
    // a relational expression but nothing else.
    std::string kinds;
    kinds += node->IsBooleanExpr() ? 'B' : '-';
    kinds += node->IsQueryOperation() ? 'Q' : '-';
    kinds += node->IsRelationalExpr() ? 'R' : '-';
    kinds += node->IsStatement() ? 'S' : '-';
    kinds += node->IsValueExpr() ? 'V' : '-';
    EXPECT_EQ(GetParam().m_kinds, kinds);
    // A cast counts as working when it throws nothing; the pointer it returns is not looked at
    // here.
    const auto castWorks = [](const std::function<void()>& cast) { return "nothing thrown" == Thrown(cast); };
    EXPECT_EQ(node->IsBooleanExpr(), castWorks([&] { node->GetAsBooleanExpr(); }));
    EXPECT_EQ(node->IsQueryOperation(), castWorks([&] { node->GetAsQueryOperation(); }));
    EXPECT_EQ(node->IsRelationalExpr(), castWorks([&] { node->GetAsRelationalExpr(); }));
    EXPECT_EQ(node->IsStatement(), castWorks([&] { node->GetAsStatement(); }));
    EXPECT_EQ(node->IsValueExpr(), castWorks([&] { node->GetAsValueExpr(); }));
}

// A relational node belongs to two families at once, while a value list belongs to none of the
// five although it holds values.
INSTANTIATE_TEST_SUITE_P(Families, AEFamilyTest,
    ::testing::Values(FamilyCase{"Boolean", [] { return new AEBooleanTrue(); }, "B----"},
        FamilyCase{"Relational", [] { return new FakeTable("", "", "t", {{"a"}}); }, "-QR--"},
        FamilyCase{"Statement", [] { return new FakeStatement(); }, "---S-"},
        FamilyCase{"Value", [] { return new FakeValue(); }, "----V"},
        FamilyCase{"ValueList", [] { return new AEValueList(); }, "-----"}),
    [](const ::testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.m_name); });

TEST(AEStatementTest, CastsToOtherKindsNameThemselves)
{
    FakeStatement statement;
    // Calling some casts through a const reference makes the test cover const access as well.
    const FakeStatement& constant = statement;
    EXPECT_EQ(&statement, statement.GetAsStatement());
    EXPECT_EQ("InvalidOperation GetAsQuery AETree/Statement/AEStatement", Thrown([&] { statement.GetAsQuery(); }));
    EXPECT_EQ("InvalidOperation GetAsProcedure AETree/Statement/AEStatement", Thrown([&] { constant.GetAsProcedure(); }));
    EXPECT_EQ("InvalidOperation GetAsSetSchema AETree/Statement/AEStatement", Thrown([&] { statement.GetAsSetSchema(); }));
    EXPECT_EQ("InvalidOperation GetAsAlterTable AETree/Statement/AEStatement", Thrown([&] { constant.GetAsAlterTable(); }));
}

} // namespace
