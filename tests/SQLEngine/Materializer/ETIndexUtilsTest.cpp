// The join-condition analysis behind temporary indexes: the shapes that give an index, with their
// keys and seek type, and every shape that must not (NOT, one-sided comparisons among them); the
// indexed result put over a join's inner operand when an index is planned.

#include "../AETree/AEValueTestNodes.h"
#include "../ETree/ETScriptedRelation.h"
#include "../ETree/ETScriptedValueExpr.h"

#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETNodeType.h"
#include "SQLEngine/Materializer/ETIndexUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace AETestNodes;
namespace SE = Orvex::SQLEngine;
using SE::AEBooleanExpr;
using SE::AEValueList;

namespace {

// Builds join conditions from real comparison nodes over two fake tables and turns the analysis
// result into one short text. Each value is filed in m_names under its address when it is made,
// Analyse runs the analysis, and Names maps the returned key pointers back to text. A key that
// shows up by name is therefore the very node the condition holds, not a copy of it.
class ETIndexUtilsAnalysisTest : public testing::Test
{
protected:
    void SetUp() override { Orvex::Support::TypedDataTest::EnsureTypedDataSingletons(); }

    // The name is filed under the node's address because the analysis hands back bare pointers and
    // nothing else to recognise them by.
    SharedPtr<AEValueExpr> Col(FakeTable& table, std::uint16_t column, const std::string& name)
    {
        SharedPtr<AEValueExpr> value = MakeColumnRef(&table, column);
        m_names[value.Get()] = name;
        return value;
    }
    // Indexing the literal picks the column letter, so column 1 becomes "t1.b". The number must be
    // 0 to 2; 3 would pick the terminating zero.
    SharedPtr<AEValueExpr> T1(std::uint16_t column) { return Col(m_t1, column, std::string("t1.") + "abc"[column]); }
    SharedPtr<AEValueExpr> T2(std::uint16_t column) { return Col(m_t2, column, std::string("t2.") + "abc"[column]); }
    // A parameter reads neither table, so an operand made of it alone can be neither an outer nor
    // an inner key. The SharedPtr takes the node before its type is set, so the node already has
    // an owner if a later step throws.
    SharedPtr<AEValueExpr> Five()
    {
        auto* value = new FakeValue(SE::AE_NT_PARAMETER, "?");
        SharedPtr<AEValueExpr> held(value);
        value->SetType(SQL_INTEGER);
        m_names[value] = "?";
        return held;
    }
    // Both operands must already be in m_names, since the sum's name is put together from theirs:
    // t1.a and the parameter give "t1.a+?". An unregistered operand would contribute an empty
    // name.
    SharedPtr<AEValueExpr> Plus(SharedPtr<AEValueExpr> left, SharedPtr<AEValueExpr> right)
    {
        const std::string name = m_names[left.Get()] + "+" + m_names[right.Get()];
        SharedPtr<AEValueExpr> sum(new SE::AEAdd(&m_handler, left, right));
        m_names[sum.Get()] = name;
        return sum;
    }
    static Orvex::Support::AutoPtr<AEValueList> Row(const std::vector<SharedPtr<AEValueExpr>>& values)
    {
        Orvex::Support::AutoPtr<AEValueList> row(new AEValueList());
        for (const auto& value : values)
        {
            row->AddNode(value);
        }
        return row;
    }
    // A comparison takes a value list on each side, so a scalar operand goes in as a row of one
    // item, the same shape RowCmp builds with more.
    AutoPtr<AEBooleanExpr> Cmp(SharedPtr<AEValueExpr> left, SE::SEComparisonType op, SharedPtr<AEValueExpr> right)
    {
        return AutoPtr<AEBooleanExpr>(new SE::AEComparison(&m_handler, op, Row({left}), Row({right})));
    }
    AutoPtr<AEBooleanExpr> RowCmp(const std::vector<SharedPtr<AEValueExpr>>& left, SE::SEComparisonType op,
        const std::vector<SharedPtr<AEValueExpr>>& right)
    {
        return AutoPtr<AEBooleanExpr>(new SE::AEComparison(&m_handler, op, Row(left), Row(right)));
    }
    static AutoPtr<AEBooleanExpr> And(AutoPtr<AEBooleanExpr> left, AutoPtr<AEBooleanExpr> right)
    {
        return AutoPtr<AEBooleanExpr>(new SE::AEAnd(std::move(left), std::move(right)));
    }

    // "outer keys / inner keys / seek type", or "no index".
    std::string Analyse(AutoPtr<AEBooleanExpr> condition, bool rightOuter = false)
    {
        // Ownership moves to the fixture, so the key pointers and the addresses filed in m_names
        // still belong to live nodes when one test analyses several conditions in turn.
        m_conditions.emplace_back(condition.Detach());
        std::vector<AEValueExpr*> outerKeys;
        std::vector<AEValueExpr*> innerKeys;
        SE::DSIExtSeekType seekType = SE::DSIEXT_SEEK_EQUAL;
        // For a right outer join the index goes on the join's left operand.
        FakeTable& outer = rightOuter ? m_t2 : m_t1;
        FakeTable& inner = rightOuter ? m_t1 : m_t2;
        if (!SE::ETIndexUtils::CreateIndexMetadata(
                &outer, &inner, m_conditions.back().get(), rightOuter, outerKeys, innerKeys, seekType))
        {
            // A refusal must not leave half-collected keys behind. In t1.a = t2.a AND t1.b = ? the
            // first comparison would give a pair by itself, yet both lists have to come back
            // empty.
            EXPECT_TRUE(outerKeys.empty() && innerKeys.empty());
            return "no index";
        }
        EXPECT_EQ(outerKeys.size(), innerKeys.size());
        // The seek type appears as its enum value. Read together with
        // SeekTypesAndMirroredOperators, 3 is an equal seek, 4 greater, 5 greater or equal, and 1
        // the first value that is not null.
        return Names(outerKeys) + " / " + Names(innerKeys) + " / " + std::to_string(static_cast<int>(seekType));
    }

    // Looking up an unknown pointer adds an empty name instead of failing, so a key the fixture
    // did not build appears as a gap in the text and the expectation fails.
    std::string Names(const std::vector<AEValueExpr*>& keys)
    {
        std::string text;
        for (AEValueExpr* key : keys)
        {
            text += (text.empty() ? "" : ",") + m_names[key];
        }
        return text;
    }

    SE::DSIExtCoercionHandler m_handler;
    // Both tables have the same columns, so only the table prefix tells an outer key from an inner
    // one. Column c is text, which the LIKE case needs.
    FakeTable m_t1{"c", "s", "t1", {{"a"}, {"b"}, {"c", SQL_VARCHAR, Orvex::DSI::DSI_NULLABLE, 10}}};
    FakeTable m_t2{"c", "s", "t2", {{"a"}, {"b"}, {"c", SQL_VARCHAR, Orvex::DSI::DSI_NULLABLE, 10}}};
    std::map<AEValueExpr*, std::string> m_names;
    // Declared last, so the conditions are destroyed before the handler and the tables they were
    // built with.
    std::vector<std::unique_ptr<AEBooleanExpr>> m_conditions;
};

const SE::SEComparisonType EQ = SE::SE_COMP_EQUAL;
const SE::SEComparisonType NE = SE::SE_COMP_NOT_EQUAL;
const SE::SEComparisonType GT = SE::SE_COMP_GREATER_THAN;
const SE::SEComparisonType GE = SE::SE_COMP_GREATER_THAN_OR_EQUAL;
const SE::SEComparisonType LT = SE::SE_COMP_LESS_THAN;
const SE::SEComparisonType LE = SE::SE_COMP_LESS_THAN_OR_EQUAL;

TEST_F(ETIndexUtilsAnalysisTest, IndexableShapes)
{
    EXPECT_EQ("t1.a / t2.a / 3", Analyse(Cmp(T1(0), EQ, T2(0))));
    // The equality gives the leading key and the less-than the range key. Inner rows match where b
    // lies above t1.b, so the seek is 4, greater.
    EXPECT_EQ("t1.a,t1.b / t2.a,t2.b / 4", Analyse(And(Cmp(T1(0), EQ, T2(0)), Cmp(T1(1), LT, T2(1)))));
    // The range comes last whatever its place in the condition.
    EXPECT_EQ("t1.a,t1.b / t2.a,t2.b / 5", Analyse(And(Cmp(T1(1), LE, T2(1)), Cmp(T1(0), EQ, T2(0)))));
    // Mirrored to t1.b < t2.b.
    EXPECT_EQ("t1.b / t2.b / 4", Analyse(Cmp(T2(1), GT, T1(1))));
    // The matching inner values lie below the outer one, which gives no lower bound to seek to.
    // The read starts at the first value that is not null, type 1.
    EXPECT_EQ("t1.b / t2.b / 1", Analyse(Cmp(T1(1), GT, T2(1))));
    // Mirrored to t1.b >= t2.b, which has the same starting point as the strict form above.
    EXPECT_EQ("t1.b / t2.b / 1", Analyse(Cmp(T2(1), LE, T1(1))));
    // A row comparison yields one key pair for each item, as two equalities joined by AND would.
    EXPECT_EQ("t1.a,t1.b / t2.a,t2.b / 3", Analyse(RowCmp({T1(0), T1(1)}, EQ, {T2(0), T2(1)})));
    // A key may be an expression as long as it reads its own side alone; the parameter brings in
    // no second table.
    EXPECT_EQ("t1.a+? / t2.a / 3", Analyse(Cmp(Plus(T1(0), Five()), EQ, T2(0))));
    // t1 RIGHT JOIN t2 ON t1.a >= t2.a: the index on t1, read as t2.a <= t1.a.
    EXPECT_EQ("t2.a / t1.a / 5", Analyse(Cmp(T1(0), GE, T2(0)), true));
    // With the sides exchanged, t2 is the outer table and already stands on the left, so less-than
    // keeps its direction and gives type 4.
    EXPECT_EQ("t2.a / t1.a / 4", Analyse(Cmp(T2(0), LT, T1(0)), true));
}

TEST_F(ETIndexUtilsAnalysisTest, ShapesWithoutAnIndex)
{
    // One equality and two ranges, on b and c. The index keys can end in one range, so a second
    // one rules out the whole condition.
    EXPECT_EQ("no index", Analyse(And(And(Cmp(T1(0), EQ, T2(0)), Cmp(T1(1), LT, T2(1))), Cmp(T1(2), GT, T2(2)))));
    // Unequal values lie on both sides of the outer one, so no single starting point covers them.
    EXPECT_EQ("no index", Analyse(Cmp(T1(0), NE, T2(0))));
    // Each branch alone would give an index, but a row may satisfy just one of them, and a seek on
    // both keys would miss it.
    EXPECT_EQ("no index",
        Analyse(AutoPtr<AEBooleanExpr>(new SE::AEOr(Cmp(T1(0), EQ, T2(0)), Cmp(T1(1), EQ, T2(1))))));
    EXPECT_EQ("no index",
        Analyse(AutoPtr<AEBooleanExpr>(new SE::AELikePredicate(&m_handler, T1(2), T2(2), SharedPtr<AEValueExpr>()))));
    // The left operand mixes both tables, so it cannot be computed from the outer row before an
    // inner row has been read.
    EXPECT_EQ("no index", Analyse(Cmp(Plus(T1(0), T2(0)), EQ, Five())));
    EXPECT_EQ("no index", Analyse(Cmp(T1(0), EQ, Five())));
    // The equality on a would do alone, but the term that does not read t2 makes the analysis give
    // up the whole condition instead of indexing part of it.
    EXPECT_EQ("no index", Analyse(And(Cmp(T1(0), EQ, T2(0)), Cmp(T1(1), EQ, Five()))));
}

// A NOT is not walked through: the seek would start where the un-negated comparison selects.
TEST_F(ETIndexUtilsAnalysisTest, NegatedComparisonGivesNoIndex)
{
    // With t1.b = 5 the negation selects inner values of 5 and below, while the seek for the bare
    // less-than would start above 5 and pass over all of them.
    EXPECT_EQ("no index", Analyse(AutoPtr<AEBooleanExpr>(new SE::AENot(Cmp(T1(1), LT, T2(1))))));
    // The equality beside it does not rescue the condition: one negated term is enough to refuse
    // the index.
    EXPECT_EQ("no index",
        Analyse(And(Cmp(T1(0), EQ, T2(0)), AutoPtr<AEBooleanExpr>(new SE::AENot(Cmp(T1(1), LT, T2(1)))))));
}

// Keys pair up by position: a comparison must read the outer side on one operand and the inner
// side on the other, item for item.
TEST_F(ETIndexUtilsAnalysisTest, OneSidedComparisonsGiveNoIndex)
{
    EXPECT_EQ("no index", Analyse(Cmp(T1(0), EQ, T1(1))));
    EXPECT_EQ("no index", Analyse(Cmp(T2(0), LT, T2(1))));
    // The second term reads t1 on both operands, so it has no inner key to pair with, and the
    // usable first term is dropped with it.
    EXPECT_EQ("no index", Analyse(And(Cmp(T1(0), EQ, T2(0)), Cmp(T1(1), EQ, T1(2)))));
    // Taken singly, both items compare t1 with t2. They are refused because the left row reads t1
    // in its first item and t2 in its second, so neither operand belongs to one side.
    EXPECT_EQ("no index", Analyse(RowCmp({T1(0), T2(1)}, EQ, {T2(0), T1(1)})));
}

// A materialized comparison whose operands are given execution nodes.
class MaterializedComparison : public SE::ETBooleanExpr
{
public:
    // The operands are borrowed: the nodes must outlive this object, which never deletes them.
    MaterializedComparison(SE::ETNode* left, SE::ETNode* right) : m_operands{left, right} {}
    void AcceptVisitor(SE::ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    SE::ETNodeType GetNodeType() const override { return SE::ET_NT_COMPARISON; }
    unsigned int GetChildCount() const override { return 2; }
    // There is no range check, so the index must be 0 or 1, in line with GetChildCount.
    SE::ETNode* GetChild(unsigned int index) override { return m_operands[index]; }
    orvex_wstring GetLogString() const override { return orvex_wstring("MaterializedComparison"); }
    void Open() override {}
    void Close() override {}
    bool IsOpen() override { return true; }
    void Reset() override {}
    SE::ETBoolean Evaluate() override { return SE::ET_TRUE; }

private:
    SE::ETNode* m_operands[2];
};

// A key arrives through the comparison's conversion of it when the comparison converts it, so
// the index compares values of the comparison's type; otherwise through its own node.
TEST_F(ETIndexUtilsAnalysisTest, KeyValuesComeConvertedWhenTheComparisonConverts)
{
    // The references are kept here because the condition takes its operands in as well, and the
    // test still has to attach execution nodes to them afterwards.
    SharedPtr<AEValueExpr> outer = T1(0);
    SharedPtr<AEValueExpr> inner = T2(0);
    AutoPtr<AEBooleanExpr> condition = Cmp(outer, EQ, inner);
    ETTestSupport::ETScriptedValueExpr outerNode("outer", SE::ET_NT_COLUMN_REF);
    ETTestSupport::ETScriptedValueExpr innerNode("inner", SE::ET_NT_COLUMN_REF);
    ETTestSupport::ETScriptedValueExpr conversion("conversion", SE::ET_NT_CONVERT);
    outer->SetMaterializedExpr(&outerNode);
    inner->SetMaterializedExpr(&innerNode);
    // The left child is the outer key's own node, so that side is unconverted. The right child is
    // the conversion in place of innerNode, as when the comparison converts the inner key alone.
    MaterializedComparison executed(&outerNode, &conversion);
    condition->SetMaterializedExpr(&executed);

    std::vector<SE::ETValueExpr*> values;
    std::vector<Orvex::Support::SqlTypeMetadata*> types;
    std::vector<Orvex::DSI::DSIColumnMetadata*> columns;
    // Only the keys are passed in, so the comparison, its execution node and its metadata have to
    // be reached from the keys themselves.
    SE::ETIndexUtils::GetValueExprsAndMetadata({outer.Get(), inner.Get()}, values, types, columns);
    EXPECT_EQ((std::vector<SE::ETValueExpr*>{&outerNode, &conversion}), values);
    // Both entries are the comparison's metadata rather than each column's own, the outer key's
    // included, although its value is not converted.
    EXPECT_EQ((std::vector<Orvex::Support::SqlTypeMetadata*>(2, condition->GetMetadata())), types);
    EXPECT_EQ((std::vector<Orvex::DSI::DSIColumnMetadata*>(2, condition->GetColumnMetadata())), columns);
}

// Tries six operators in both join directions. A right outer join puts the index on the left
// operand, so the range seeks trade places: greater-than goes from the first non-null value to a
// greater seek. The mirrored operator is the same in both directions, as a < b always reads b > a.
TEST(ETIndexUtilsTest, SeekTypesAndMirroredOperators)
{
    struct SeekCase
    {
        SE::SEComparisonType m_op;
        bool m_rightOuter;
        bool m_indexed;
        SE::DSIExtSeekType m_type;
        SE::SEComparisonType m_flipped;
    };
    const std::vector<SeekCase> cases{
        {EQ, false, true, SE::DSIEXT_SEEK_EQUAL, EQ},
        {NE, false, false, SE::DSIEXT_SEEK_EQUAL, NE},
        {GT, false, true, SE::DSIEXT_SEEK_FIRST_NOT_NULL, LT},
        {GE, false, true, SE::DSIEXT_SEEK_FIRST_NOT_NULL, LE},
        {LT, false, true, SE::DSIEXT_SEEK_GREATER, GT},
        {LE, false, true, SE::DSIEXT_SEEK_GREATER_EQUAL, GE},
        {EQ, true, true, SE::DSIEXT_SEEK_EQUAL, EQ},
        {NE, true, false, SE::DSIEXT_SEEK_EQUAL, NE},
        {GT, true, true, SE::DSIEXT_SEEK_GREATER, LT},
        {GE, true, true, SE::DSIEXT_SEEK_GREATER_EQUAL, LE},
        {LT, true, true, SE::DSIEXT_SEEK_FIRST_NOT_NULL, GT},
        {LE, true, true, SE::DSIEXT_SEEK_FIRST_NOT_NULL, GE},
    };
    for (const SeekCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_op) + (c.m_rightOuter ? " right outer" : ""));
        // Equal is the starting value and also what the NE rows expect after the refusal, so a
        // refused operator must not leave a range seek behind.
        SE::DSIExtSeekType type = SE::DSIEXT_SEEK_EQUAL;
        EXPECT_EQ(c.m_indexed, SE::SetSeekType(c.m_op, c.m_rightOuter, type));
        EXPECT_EQ(c.m_type, type);
        SE::SEComparisonType op = c.m_op;
        SE::FlipOperator(op);
        EXPECT_EQ(c.m_flipped, op);
    }
}

// The name becomes part of the generated test name, so it may hold only letters, digits and
// underscores.
struct CreateIndexCase
{
    const char* m_name;
    SE::AEJoinType m_joinType;
    SE::SEComparisonType m_op;
    bool m_indexed;
    SE::DSIExtSeekType m_seekType;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const CreateIndexCase& c, std::ostream* out)
{
    *out << c.m_name;
}

// SELECT ... FROM t1 JOIN (t2 CROSS JOIN t3) ON ... WHERE t2.b = t1.b, the cross join the inner
// operand, with CreateIndex handed a copy of the join condition comparing t1.b with t3.b.
class ETIndexUtilsCreateIndexTest : public testing::TestWithParam<CreateIndexCase>
{
protected:
    using RelationPtr = AutoPtr<SE::AERelationalExpr>;

    // Builds the tree from the leaves up. Each node passes into its parent through an AutoPtr, so
    // the raw pointers kept in members only observe, and m_tree ends up owning the tables and
    // joins. The join's own condition is always an equality; the case's operator goes into the
    // separate copy.
    void SetUp() override
    {
        Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
        auto* t1 = Table("t1");
        auto* t2 = Table("t2");
        auto* t3 = Table("t3");
        m_cross = new SE::AECrossJoin(RelationPtr(t2), RelationPtr(t3));
        m_inJoin = Col(t3, 1);
        m_join = new SE::AEJoin(
            GetParam().m_joinType, RelationPtr(t1), RelationPtr(m_cross), Compare(Col(t1, 1), SE::SE_COMP_EQUAL, m_inJoin));
        m_outerInWhere = Col(t1, 1);
        m_innerInWhere = Col(t2, 1);
        m_tree.Attach(new SE::AESelect(RelationPtr(m_join), Compare(m_innerInWhere, SE::SE_COMP_EQUAL, m_outerInWhere)));
        m_outerInCopy = Col(t1, 1);
        m_innerInCopy = Col(t3, 1);
        // The copy is not attached to the tree, so the fixture owns it and CreateIndex has to
        // treat its columns in addition to those it finds in the tree.
        m_condition = Compare(m_outerInCopy, GetParam().m_op, m_innerInCopy);
        t1->SetMaterializedExpr(&m_et1);
        t2->SetMaterializedExpr(&m_et2);
        t3->SetMaterializedExpr(&m_et3);
        // Nothing owns this relation until the test wraps it in the AutoPtr given to CreateIndex.
        // The 6 matches the three columns of t2 plus the three of t3.
        m_inner = new ETTestSupport::ETScriptedRelation("inner", SE::ET_NT_TABLE, 6);
        m_cross->SetMaterializedExpr(m_inner);
        m_t1 = t1;
    }

    static FakeTable* Table(const char* name) { return new FakeTable("c", "s", name, {{"a"}, {"b"}, {"c"}}); }
    // m_refs keeps a reference so that the returned raw pointer stays valid. Compare wraps the
    // same pointer in a further SharedPtr, which relies on the reference count living in the node
    // itself.
    SE::AEColumn* Col(FakeTable* table, std::uint16_t column)
    {
        m_refs.push_back(MakeColumnRef(table, column));
        return m_refs.back()->GetAsColumn();
    }
    AutoPtr<AEBooleanExpr> Compare(SE::AEColumn* left, SE::SEComparisonType op, SE::AEColumn* right)
    {
        AutoPtr<AEValueList> leftRow(new AEValueList());
        leftRow->AddNode(SharedPtr<AEValueExpr>(left));
        AutoPtr<AEValueList> rightRow(new AEValueList());
        rightRow->AddNode(SharedPtr<AEValueExpr>(right));
        return AutoPtr<AEBooleanExpr>(new SE::AEComparison(&m_handler, op, std::move(leftRow), std::move(rightRow)));
    }

    SE::DSIExtCoercionHandler m_handler;
    SE::DSIExtCustomBehaviorProvider m_provider;
    ETTestSupport::ETScriptedRelation m_et1{"et1"};
    ETTestSupport::ETScriptedRelation m_et2{"et2"};
    ETTestSupport::ETScriptedRelation m_et3{"et3"};
    std::vector<SharedPtr<AEValueExpr>> m_refs;
    // The tree and the condition come after the handler and the scripted relations, so they are
    // destroyed while what they point to still exists.
    AutoPtr<SE::AERelationalExpr> m_tree;
    AutoPtr<AEBooleanExpr> m_condition;
    FakeTable* m_t1 = nullptr;
    SE::AECrossJoin* m_cross = nullptr;
    SE::AEJoin* m_join = nullptr;
    // These five references stand in three places: the join's condition, the WHERE above it and
    // the detached copy. The test tells by them which columns were redirected to the indexed
    // result.
    SE::AEColumn* m_inJoin = nullptr;
    SE::AEColumn* m_outerInWhere = nullptr;
    SE::AEColumn* m_innerInWhere = nullptr;
    SE::AEColumn* m_outerInCopy = nullptr;
    SE::AEColumn* m_innerInCopy = nullptr;
    ETTestSupport::ETScriptedRelation* m_inner = nullptr;
};

TEST_P(ETIndexUtilsCreateIndexTest, WrapsTheInnerRelationOnlyWhenAnIndexIsPlanned)
{
    const CreateIndexCase& c = GetParam();
    std::vector<AEValueExpr*> outerKeys;
    std::vector<AEValueExpr*> innerKeys;
    SE::DSIExtSeekType seekType = SE::DSIEXT_SEEK_EQUAL;
    bool indexed = false;
    // Ownership of m_inner passes over here. The raw pointer stays usable below because the result
    // is either that relation or a node holding it as child 0.
    AutoPtr<SE::ETRelationalExpr> result = SE::ETIndexUtils::CreateIndex(m_join, m_condition.Get(),
        AutoPtr<SE::ETRelationalExpr>(m_inner), m_t1, m_cross, &m_provider, outerKeys, innerKeys, seekType, indexed);

    ASSERT_TRUE(result);
    EXPECT_EQ(c.m_indexed, indexed);
    EXPECT_EQ(c.m_seekType, seekType);
    // The cross join must name the relation that now runs in its place: the wrapper when an index
    // is planned, the unchanged m_inner otherwise.
    EXPECT_EQ(result.Get(), m_cross->GetMaterializedExpr());
    // The join's own condition is left to the join; the outer side is never moved.
    EXPECT_EQ(nullptr, m_inJoin->GetMaterializedRelationalExpr());
    EXPECT_EQ(nullptr, m_outerInWhere->GetMaterializedRelationalExpr());
    EXPECT_EQ(nullptr, m_outerInCopy->GetMaterializedRelationalExpr());
    if (!c.m_indexed)
    {
        EXPECT_EQ(m_inner, result.Get());
        EXPECT_TRUE(outerKeys.empty() && innerKeys.empty());
        EXPECT_EQ(nullptr, m_innerInWhere->GetMaterializedRelationalExpr());
        EXPECT_EQ(nullptr, m_innerInCopy->GetMaterializedRelationalExpr());
        // Still b's position within t3, as the column is renumbered only together with the move to
        // the indexed result.
        EXPECT_EQ(1u, m_innerInCopy->GetColumnNum());
        return;
    }
    EXPECT_EQ(SE::ET_NT_INDEXED_RESULT, result->GetNodeType());
    EXPECT_EQ(m_inner, result->GetChild(0));
    EXPECT_EQ(std::vector<AEValueExpr*>{m_outerInCopy}, outerKeys);
    EXPECT_EQ(std::vector<AEValueExpr*>{m_innerInCopy}, innerKeys);
    // t2.b and t3.b, t3's columns after t2's three.
    EXPECT_EQ(result.Get(), m_innerInWhere->GetMaterializedRelationalExpr());
    EXPECT_EQ(1u, m_innerInWhere->GetColumnNum());
    EXPECT_EQ(result.Get(), m_innerInCopy->GetMaterializedRelationalExpr());
    // The indexed result has t2's columns at 0 to 2, so b of t3 moves from 1 to 3 + 1 = 4, while b
    // of t2 above keeps its 1.
    EXPECT_EQ(4u, m_innerInCopy->GetColumnNum());
}

// In the range case the copy reads t1.b < t3.b, so matching inner values lie above the outer one
// and the seek is greater.
INSTANTIATE_TEST_SUITE_P(Joins, ETIndexUtilsCreateIndexTest,
    testing::ValuesIn(std::vector<CreateIndexCase>{
        {"InnerEquality", SE::AE_INNER_JOIN, EQ, true, SE::DSIEXT_SEEK_EQUAL},
        {"LeftOuterRange", SE::AE_LEFT_OUTER_JOIN, LT, true, SE::DSIEXT_SEEK_GREATER},
        {"NotEqualPlansNoIndex", SE::AE_INNER_JOIN, NE, false, SE::DSIEXT_SEEK_EQUAL},
    }),
    [](const testing::TestParamInfo<CreateIndexCase>& info) { return std::string(info.param.m_name); });

} // namespace
