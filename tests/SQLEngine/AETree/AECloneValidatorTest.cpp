/*
 * Checks that a cloned relational tree is made independent of its source by the clone validator.
 * Columns and proxies refer to relations by pointer, and relations list the columns that refer to
 * them, so a fresh clone still has links into the source until ValidateCopy moves them. The tests
 * build trees of many shapes, clone and validate them, and compare the links on both sides by node
 * address. Further cases cover trees that the validator refuses, where the source's column lists
 * must end up as they were and no node may stay alive.
 */
#include "AETableTestNodes.h"
#include "AEValueTestNodes.h"

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEExcept.h"
#include "SQLEngine/AETree/Relational/AEIntersect.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace AETestNodes;
namespace SE = Orvex::SQLEngine;
using SE::AECloneValidator;
using SE::AEValueList;

namespace {

// The rows both queries produce; the grammar makes none, so the test stands in for it.
class FakeIntersect : public SE::AEIntersect
{
public:
    FakeIntersect(AutoPtr<AERelationalExpr> left, AutoPtr<AERelationalExpr> right)
        : AEIntersect(std::move(left), std::move(right), false)
    {
    }
    AENode* Clone() const override { return new FakeIntersect(*this); }
    // Does nothing, since these tests examine only the tree's links and never fetch rows.
    void SetDataNeeded(std::uint16_t, bool) override {}

private:
    FakeIntersect(const FakeIntersect&) = default;
};

// "key first-parameter" of the error, or "nothing thrown".
template <typename Call>
std::string Raised(Call call)
{
    // Only the first parameter is kept, after a space, giving for example "InvalidOperation
    // VisitExcept". Exceptions of other types pass through and fail the test.
    try
    {
        call();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        if (!e.GetMessageParams().empty())
        {
            text += " " + e.GetMessageParams()[0].GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

using ColumnLists = std::map<const AERelationalExpr*, std::vector<const SE::AEColumn*>>;

// The referenced-column list of every relation in the tree.
ColumnLists ListsOf(AENode* root)
{
    // Walks the tree and records raw addresses, so two results are equal only if the same nodes
    // are listed in the same order. The map holds no references; its result is valid for
    // comparison only while the tree exists.
    ColumnLists lists;
    AETreeWalker walker(root);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if (node->IsRelationalExpr())
        {
            // Indexing creates the entry even if the relation has no referenced columns, so an
            // empty list takes part in comparisons too.
            auto& list = lists[node->GetAsRelationalExpr()];
            for (const auto& column : node->GetAsRelationalExpr()->GetReferencedColumns())
            {
                list.push_back(column.Get());
            }
        }
    }
    return lists;
}

// Every column and proxy of the tree points at a relation of the same tree, and each relation
// lists exactly the columns that point at it, each once.
void ExpectSelfContained(AENode* root, const char* which)
{
    // Works from both ends. The walk collects which columns point at each relation, then that is
    // compared with the lists the relations keep. A column left on the source shows up as a
    // relation outside the tree, and a missing or stale registration as a difference between the
    // lists.
    ColumnLists pointing;
    std::vector<const AERelationalExpr*> relations;
    AETreeWalker walker(root);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if (node->IsRelationalExpr())
        {
            relations.push_back(node->GetAsRelationalExpr());
            // Adds an empty entry without a column, so a relation nobody points at is still
            // expected to have an empty list.
            pointing[node->GetAsRelationalExpr()];
        }
        else if (AE_NT_COLUMN == node->GetNodeType())
        {
            SE::AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
            pointing[column->GetNamedRelationalExpr()].push_back(column);
        }
        else if (AE_NT_PROXY_COLUMN == node->GetNodeType())
        {
            // A proxy's relation gets an entry, which puts it through the check for foreign
            // relations, but the proxy is not added: relations list columns only.
            pointing[node->GetAsValueExpr()->GetAsProxyColumn()->m_relation];
        }
    }
    // The keys are the relations of the tree plus every relation pointed at. A key missing from
    // the walked relations therefore belongs to another tree, or is null.
    for (const auto& entry : pointing)
    {
        EXPECT_NE(relations.end(), std::find(relations.begin(), relations.end(), entry.first))
            << which << ": a column or proxy points outside its own tree";
    }
    ColumnLists listed = ListsOf(root);
    for (const AERelationalExpr* relation : relations)
    {
        std::vector<const SE::AEColumn*> expected = pointing[relation];
        std::vector<const SE::AEColumn*> actual = listed[relation];
        // Walk order and registration order may differ, so both sides are sorted. Duplicates
        // survive sorting, so a column listed twice still fails the comparison.
        std::sort(expected.begin(), expected.end());
        std::sort(actual.begin(), actual.end());
        EXPECT_EQ(expected, actual) << which << ": " << relation->GetLogString().GetAsUTF8();
    }
}

// Builds the trees used by the cases. Ownership moves upward as nodes are nested, so a case takes
// the raw pointer of a relation before moving it into its parent and uses that pointer for columns
// and proxies.
class Trees
{
public:
    AutoPtr<AERelationalExpr> Table(const char* name, std::size_t columns = 2)
    {
        std::vector<ColumnDef> defs;
        for (std::size_t i = 0; i < columns; ++i)
        {
            // Columns are named by position, c0, c1 and so on, matching the index that Col and
            // Proxy take.
            defs.push_back({"c" + std::to_string(i)});
        }
        return AutoPtr<AERelationalExpr>(MakeTable("k", "s", name, defs).Detach());
    }
    static SharedPtr<AEValueExpr> Col(AERelationalExpr* relation, std::uint16_t column)
    {
        return MakeColumnRef(relation->GetAsNamedRelationalExpr(), column);
    }
    static AutoPtr<AEValueList> List(const std::vector<SharedPtr<AEValueExpr>>& items)
    {
        AutoPtr<AEValueList> list(new AEValueList());
        for (const auto& item : items)
        {
            list->AddNode(item);
        }
        return list;
    }
    static AutoPtr<AERelationalExpr> Project(AutoPtr<AERelationalExpr> operand, const std::vector<SharedPtr<AEValueExpr>>& items)
    {
        return AutoPtr<AERelationalExpr>(new SE::AEProject(std::move(operand), List(items)));
    }
    // SELECT c0 FROM name.
    AutoPtr<AERelationalExpr> SelectFrom(const char* name)
    {
        AutoPtr<AERelationalExpr> table = Table(name);
        // The column is made before the table is moved into the projection. The move passes on
        // ownership only, so the table keeps its address and the column's link stays right.
        SharedPtr<AEValueExpr> column = Col(table.Get(), 0);
        return Project(std::move(table), {column});
    }
    AutoPtr<SE::AEBooleanExpr> Equal(SharedPtr<AEValueExpr> left, SharedPtr<AEValueExpr> right)
    {
        // The comparison receives the address of m_handler, so the Trees object must outlive every
        // tree built with it; the tests declare it first so that it is destroyed last.
        return AutoPtr<SE::AEBooleanExpr>(
            new SE::AEComparison(&m_handler, SE::SE_COMP_EQUAL, List({std::move(left)}), List({std::move(right)})));
    }
    static SharedPtr<AEValueExpr> Proxy(AERelationalExpr* relation, std::uint16_t column)
    {
        // A proxy names a relation and a column position. The relation may be null here, which one
        // refusal case uses.
        return SharedPtr<AEValueExpr>(new SE::AEProxyColumn(MakeValue(), SomeScope(), relation, column));
    }
    static AutoPtr<AERelationalExpr> Derived(AutoPtr<AERelationalExpr> query)
    {
        return AutoPtr<AERelationalExpr>(new SE::AESubQuery(std::move(query), orvex_wstring(L"x"), false, true));
    }
    // Hands the same node over under the base type, as the cases return statements as well as
    // relations.
    static AutoPtr<AENode> Root(AutoPtr<AERelationalExpr> operation) { return AutoPtr<AENode>(operation.Detach()); }

    SE::DSIExtCoercionHandler m_handler;
};

struct CloneCase
{
    const char* m_name;
    // Builds a new tree on each call, as the same case feeds two tests that both use it up.
    std::function<AutoPtr<AENode>(Trees&)> m_build;
};

class AECloneValidatorShapesTest : public testing::TestWithParam<CloneCase>
{
};

TEST_P(AECloneValidatorShapesTest, CopyPointsIntoItselfAndSourceStaysAsItWas)
{
    Trees trees;
    AutoPtr<AENode> source = GetParam().m_build(trees);
    // Verifies the hand-built tree first, so a later failure can be blamed on cloning and not on
    // the case.
    ExpectSelfContained(source.Get(), "source before");
    const ColumnLists before = ListsOf(source.Get());

    AutoPtr<AENode> copy(source->Clone());
    // Cloning alone is not enough: the check below holds only after this call has pointed the
    // copied columns at the copied relations.
    ASSERT_EQ("nothing thrown", Raised([&] { AECloneValidator::ValidateCopy(copy.Get()); }));
    ExpectSelfContained(copy.Get(), "copy");
    // The copy's columns must have left the source's lists, and the source's own columns must
    // still be there in their old order.
    EXPECT_EQ(before, ListsOf(source.Get()));
    ExpectSelfContained(source.Get(), "source after");
    // With the copy destroyed, a source list that still held one of its columns, or a source
    // column moved to a copied relation, would show up in the next check.
    copy.Reset();
    // The source does not depend on the copy it gave.
    ExpectSelfContained(source.Get(), "source after the copy is gone");
}

// The query statement validates its own copies.
TEST_P(AECloneValidatorShapesTest, QueryStatementCopyIsValidated)
{
    Trees trees;
    AutoPtr<AENode> operation = GetParam().m_build(trees);
    // The statement takes ownership of the operation, which is released from the generic pointer
    // and rewrapped under the type the constructor expects.
    SE::AEQuery query(AutoPtr<SE::AEQueryOperation>(operation.Detach()->GetAsRelationalExpr()));
    const ColumnLists before = ListsOf(&query);
    AutoPtr<AENode> copy;
    // No call to ValidateCopy follows, so the copy can only pass the check if Clone already ran
    // the validation.
    ASSERT_EQ("nothing thrown", Raised([&] { copy.Attach(query.Clone()); }));
    ExpectSelfContained(copy.Get(), "copy");
    EXPECT_EQ(before, ListsOf(&query));
}

INSTANTIATE_TEST_SUITE_P(Statements, AECloneValidatorShapesTest,
    testing::Values(CloneCase{"Select", [](Trees& t) { return Trees::Root(t.SelectFrom("t")); }},
        CloneCase{"SameColumnTwice",
            [](Trees& t) {
                AutoPtr<AERelationalExpr> table = t.Table("t");
                AERelationalExpr* raw = table.Get();
                // The table ends up with three references, two to c0 and one to c1. The copied
                // table must list three separate nodes and not merge the two that read the same
                // column.
                return Trees::Root(Trees::Project(std::move(table), {Trees::Col(raw, 0), Trees::Col(raw, 0), Trees::Col(raw, 1)}));
            }},
        CloneCase{"GroupBy",
            [](Trees& t) {
                AutoPtr<AERelationalExpr> table = t.Table("t");
                AERelationalExpr* raw = table.Get();
                // The table is referenced from two lists, once by c0 in the first and by c0 and c1
                // in the second, so columns in both lists must be moved to the copied table.
                AutoPtr<AERelationalExpr> aggregate(new SE::AEAggregate(std::move(table), Trees::List({Trees::Col(raw, 0)}), {},
                    Trees::List({Trees::Col(raw, 0), Trees::Col(raw, 1)}), SomeScope()));
                AERelationalExpr* grouped = aggregate.Get();
                // Above the aggregate its output is read by proxies 0 and 1, whose relation
                // pointer must change to the copied aggregate.
                return Trees::Root(Trees::Project(std::move(aggregate), {Trees::Proxy(grouped, 0), Trees::Proxy(grouped, 1)}));
            }},
        CloneCase{"DerivedTable",
            [](Trees& t) {
                AutoPtr<AERelationalExpr> derived = Trees::Derived(t.SelectFrom("t"));
                AERelationalExpr* raw = derived.Get();
                // The outer column refers to the derived table and the inner one to t, so each
                // level has its own relation to be mapped to.
                return Trees::Root(Trees::Project(std::move(derived), {Trees::Col(raw, 0)}));
            }},
        CloneCase{"Union",
            [](Trees& t) {
                AutoPtr<AERelationalExpr> both(new SE::AEUnion(&t.m_handler, t.SelectFrom("t"), t.SelectFrom("u"), false));
                AERelationalExpr* raw = both.Get();
                // A union output column belongs to neither input, so it is read through a proxy on
                // the union itself.
                return Trees::Root(Trees::Project(std::move(both), {Trees::Proxy(raw, 0)}));
            }},
        CloneCase{"CorrelatedExists",
            [](Trees& t) {
                AutoPtr<AERelationalExpr> outer = t.Table("t");
                AutoPtr<AERelationalExpr> inner = t.Table("u");
                SharedPtr<AEValueExpr> innerColumn = Trees::Col(inner.Get(), 0);
                SharedPtr<AEValueExpr> outerColumn = Trees::Col(outer.Get(), 1);
                // Compares u.c0 with t.c1. The second column sits inside the subquery but points
                // at the table outside it, so the outer table's copy has to be known while the
                // subquery is being repointed.
                AutoPtr<AERelationalExpr> nested(new SE::AESelect(std::move(inner), t.Equal(innerColumn, outerColumn)));
                AutoPtr<AERelationalExpr> subquery(new SE::AESubQuery(std::move(nested), orvex_wstring(), true, false));
                AERelationalExpr* raw = outer.Get();
                AutoPtr<AERelationalExpr> filtered(new SE::AESelect(
                    std::move(outer), AutoPtr<SE::AEBooleanExpr>(new SE::AEExistsPredicate(std::move(subquery)))));
                // After the filter has taken the table, the raw pointer still names it, and the
                // projection reads c0 from the table and not from the filter.
                return Trees::Root(Trees::Project(std::move(filtered), {Trees::Col(raw, 0)}));
            }},
        CloneCase{"CorrelatedValueSubquery",
            [](Trees& t) {
                AutoPtr<AERelationalExpr> outer = t.Table("t");
                AutoPtr<AERelationalExpr> inner = t.Table("u");
                AERelationalExpr* raw = outer.Get();
                SharedPtr<AEValueExpr> innerColumn = Trees::Col(inner.Get(), 0);
                AutoPtr<AERelationalExpr> nested(
                    new SE::AESelect(std::move(inner), t.Equal(innerColumn, Trees::Col(raw, 0))));
                // The pointer to the inner table was moved into the select, so the table is
                // reached through a column that already refers to it.
                SharedPtr<AEValueExpr> selected = Trees::Col(innerColumn->GetAsColumn()->GetNamedRelationalExpr(), 1);
                SharedPtr<AEValueExpr> scalar(new SE::AEValueSubQuery(Trees::Project(std::move(nested), {selected}), true));
                // The correlated query stands in the select list here, so the link to the outer
                // table leads out of a value expression instead of a condition.
                return Trees::Root(Trees::Project(std::move(outer), {scalar, Trees::Col(raw, 1)}));
            }},
        CloneCase{"JoinCondition",
            [](Trees& t) {
                AutoPtr<AERelationalExpr> left = t.Table("t");
                AutoPtr<AERelationalExpr> right = t.Table("u");
                AERelationalExpr* l = left.Get();
                AERelationalExpr* r = right.Get();
                // The condition is built while both table pointers are still held; it has one
                // column on each side, so both joined tables must be copied and known before it
                // can be repointed.
                AutoPtr<SE::AEBooleanExpr> on = t.Equal(Trees::Col(l, 0), Trees::Col(r, 0));
                AutoPtr<AERelationalExpr> join(new SE::AEJoin(SE::AE_LEFT_OUTER_JOIN, std::move(left), std::move(right), std::move(on)));
                return Trees::Root(Trees::Project(std::move(join), {Trees::Col(l, 1), Trees::Col(r, 1)}));
            }},
        CloneCase{"TableConstructor",
            [](Trees&) {
                // One row with the literal 1. There is no named table beneath, so the proxy's
                // relation is the constructor itself.
                AutoPtr<AERelationalExpr> values(new SE::AETableConstructor(Trees::List({SharedPtr<AEValueExpr>(
                    new SE::AELiteral(SE::PS_LITERAL_USINT, orvex_wstring(L"1"), false, false, true))})));
                AERelationalExpr* raw = values.Get();
                return Trees::Root(Trees::Project(std::move(values), {Trees::Proxy(raw, 0)}));
            }}),
    [](const testing::TestParamInfo<CloneCase>& info) { return std::string(info.param.m_name); });

// Spells out the links of the smallest tree node by node, so a failure here shows which of the
// pointers is wrong.
TEST(AECloneValidatorTest, CopiedTableListsItsOwnColumnOnce)
{
    Trees trees;
    AutoPtr<AERelationalExpr> table = trees.Table("t");
    AERelationalExpr* source = table.Get();
    SharedPtr<AEValueExpr> column = Trees::Col(source, 0);
    AutoPtr<AERelationalExpr> project = Trees::Project(std::move(table), {column});

    AutoPtr<AENode> copy(project->Clone());
    AECloneValidator::ValidateCopy(copy.Get());
    AERelationalExpr* copiedTable = copy->GetChild(0)->GetAsRelationalExpr();
    // Child 0 of the projection is its operand and child 1 its value list, whose first item is the
    // copied column.
    AENode* copiedColumn = copy->GetChild(1)->GetChild(0);
    ASSERT_EQ(1u, copiedTable->GetReferencedColumns().size());
    EXPECT_EQ(copiedColumn, copiedTable->GetReferencedColumns()[0].Get());
    EXPECT_EQ(copiedTable, copiedColumn->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr());
    // The source side must also have exactly one entry: two would mean that the copy's column is
    // still registered there, none that the original was removed with it.
    ASSERT_EQ(1u, source->GetReferencedColumns().size());
    EXPECT_EQ(column.Get(), source->GetReferencedColumns()[0].Get());
    EXPECT_EQ(source, column->GetAsColumn()->GetNamedRelationalExpr());
}

struct FailureCase
{
    const char* m_name;
    std::function<AutoPtr<AENode>(Trees&)> m_build;
    // The error as Raised formats it: the key, a space and the first parameter.
    const char* m_error;
};

class AECloneValidatorFailureTest : public testing::TestWithParam<FailureCase>
{
};

// A refused copy is destroyed by its caller; what its columns registered with the source while it
// was made is withdrawn first, so the source's lists are as before and nothing stays alive.
TEST_P(AECloneValidatorFailureTest, RefusedCopyLeavesTheSourceAsItWas)
{
    Trees trees;
    AutoPtr<AENode> source = GetParam().m_build(trees);
    const ColumnLists before = ListsOf(source.Get());
    // Taken after the source is built, so any surplus at the end comes from the copies.
    const int liveBefore = LiveNodes();
    // The second round starts from what the first left behind, so an incomplete withdrawal shows
    // up as a changed list or an added node.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        AutoPtr<AENode> copy(source->Clone());
        EXPECT_EQ(GetParam().m_error, Raised([&] { AECloneValidator::ValidateCopy(copy.Get()); }));
        // Checked while the refused copy still exists: the withdrawal must be done by the
        // validator before the error reaches the caller and not be left to the copy's destructor.
        EXPECT_EQ(before, ListsOf(source.Get())) << "attempt " << attempt;
    }
    // The copy of each round is destroyed at the end of its loop body, so both must be gone by
    // now.
    EXPECT_EQ(liveBefore, LiveNodes());
}

INSTANTIATE_TEST_SUITE_P(Refusals, AECloneValidatorFailureTest,
    testing::Values(FailureCase{"Except",
                        [](Trees& t) {
                            return Trees::Root(AutoPtr<AERelationalExpr>(
                                new SE::AEExcept(t.SelectFrom("t"), t.SelectFrom("u"), false)));
                        },
                        "InvalidOperation VisitExcept"},
        FailureCase{"ExceptInsideADerivedTable",
            [](Trees& t) {
                AutoPtr<AERelationalExpr> derived = Trees::Derived(
                    AutoPtr<AERelationalExpr>(new SE::AEExcept(t.SelectFrom("t"), t.SelectFrom("u"), false)));
                // The refusal arises one level down, with an outer column still waiting to be
                // repointed; its registration has to be withdrawn as well.
                AERelationalExpr* raw = derived.Get();
                return Trees::Root(Trees::Project(std::move(derived), {Trees::Col(raw, 0)}));
            },
            "InvalidOperation VisitExcept"},
        FailureCase{"ExceptAfterColumnsAlreadyRepointed",
            [](Trees& t) {
                AutoPtr<AERelationalExpr> refused(new SE::AEExcept(t.SelectFrom("t"), t.SelectFrom("u"), false));
                // The left side is an ordinary query that can be repointed, the right side is
                // refused. Undoing must cope with a copy whose columns refer partly to its own
                // tables and partly to the source's.
                return Trees::Root(AutoPtr<AERelationalExpr>(new SE::AECrossJoin(t.SelectFrom("v"), std::move(refused))));
            },
            "InvalidOperation VisitExcept"},
        FailureCase{"Intersect",
            [](Trees& t) {
                return Trees::Root(AutoPtr<AERelationalExpr>(new FakeIntersect(t.SelectFrom("t"), t.SelectFrom("u"))));
            },
            "InvalidOperation VisitIntersect"},
        FailureCase{"ProxyWithoutRelation",
            [](Trees& t) {
                // A missing relation is reported as an invalid tree and not followed.
                return Trees::Root(Trees::Project(t.Table("t"), {Trees::Proxy(nullptr, 0)}));
            },
            "InvalidAET AETree/Statement/AECloneValidator"},
        FailureCase{"StatementTheValidatorDoesNotHandle",
            [](Trees&) {
                // No visit operation handles this statement, so it ends in the failing default;
                // the copy is refused instead of being passed unchecked.
                return AutoPtr<AENode>(new SE::AEDropTable(orvex_wstring(L"k"), orvex_wstring(L"s"), orvex_wstring(L"t")));
            },
            "InvalidOperation DefaultVisit"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.m_name); });

TEST(AECloneValidatorTest, ColumnOfARelationOutsideTheCopyIsALogicError)
{
    Trees trees;
    // The WHERE clause alone is copied; its column reads a table the copy does not hold.
    AutoPtr<AERelationalExpr> table = trees.Table("t");
    AutoPtr<AERelationalExpr> other = trees.Table("u");
    SharedPtr<AEValueExpr> outside = Trees::Col(other.Get(), 0);
    // The filter reads t, but both sides of its condition are columns of u, which is not part of
    // the cloned tree. The validator therefore finds no copy to point them at.
    AutoPtr<AERelationalExpr> filtered(new SE::AESelect(std::move(table), trees.Equal(Trees::Col(other.Get(), 1), outside)));
    // Counted before cloning, so it covers just the references made above.
    const std::size_t registered = other->GetReferencedColumns().size();
    AutoPtr<AENode> copy(filtered->Clone());
    EXPECT_EQ("LogicError AETree/Statement/AECloneValidator", Raised([&] { AECloneValidator::ValidateCopy(copy.Get()); }));
    // Destroys the refused copy while u is still alive, after which u must list no more columns
    // than before.
    copy.Reset();
    EXPECT_EQ(registered, other->GetReferencedColumns().size());
}

TEST(AECloneValidatorTest, RelationThatIsNoCopyIsRefused)
{
    Trees trees;
    AutoPtr<AERelationalExpr> original = trees.SelectFrom("t");
    AECloneValidator validator;
    // The relation passed in comes from a hand-built tree and was never cloned, so it has no
    // source it could be recorded for.
    EXPECT_EQ("InvalidArgument AETree/Statement/AECloneValidator",
        Raised([&] { validator.CacheClone(original->GetChild(0)->GetAsRelationalExpr()); }));
}

} // namespace
