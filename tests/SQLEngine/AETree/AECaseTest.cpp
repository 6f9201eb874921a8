/*
 * Checks how searched and simple CASE expressions derive their result type, nullability and
 * comparison types, and how their operand, WHEN list and ELSE slots are taken and refilled. Small
 * helpers build the columns, literals and WHEN lists, and each CASE constructor works out its
 * types at once through the coercion handler it is given. Changing a slot later brings the types
 * up to date, which the tests observe through the metadata getters. Errors are compared as text
 * made of the key and its parameters.
 */
#include "AEValueTestNodes.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace AETestNodes;
namespace SE = Orvex::SQLEngine;
using SE::AESearchedCase;
using SE::AESimpleCase;
using SE::AEValueList;

namespace {

// Joins the error key and every parameter with '|', as in
// "IncompatibleBinaryOperandTypes|SQL_INTEGER|SQL_TYPE_TIMESTAMP|union". Callers that care only
// about the start of the text test that find() returns 0. Exceptions of other types are not caught
// and fail the test.
template <typename Call>
std::string Raised(Call call)
{
    try
    {
        call();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        for (const auto& param : e.GetMessageParams())
        {
            text += "|" + param.GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

// A named column of a type; its description says it is named and has no nulls.
SharedPtr<AEValueExpr> Column(short sqlType, unsigned int length = 0)
{
    auto* value = new FakeValue(AE_NT_COLUMN, "c");
    // The shared pointer takes the node before it is configured, while the raw pointer stays
    // usable for the FakeValue setters.
    SharedPtr<AEValueExpr> held(value);
    value->SetType(sqlType);
    // Zero means that no length is given and leaves what SetType produced. Otherwise the length
    // goes into both descriptions, since the tests read it from the type as well as from the
    // column metadata.
    if (0 != length)
    {
        value->GetMetadata()->SetLengthOrIntervalPrecision(length);
        value->GetColumnMetadata()->m_columnLength = length;
    }
    value->GetColumnMetadata()->m_unnamed = false;
    value->GetColumnMetadata()->m_nullable = Orvex::DSI::DSI_NO_NULLS;
    return held;
}

SharedPtr<AEValueExpr> Null()
{
    return SharedPtr<AEValueExpr>(new SE::AENull());
}

SharedPtr<AEValueExpr> Literal(SE::PSLiteralType kind, const wchar_t* text)
{
    return SharedPtr<AEValueExpr>(new SE::AELiteral(kind, orvex_wstring(text), false, false, true));
}

// Makes one WHEN clause per result, each with a TRUE condition, because typing depends on the
// results and not on the conditions. The result nodes are shared with the caller, which can still
// inspect them afterwards.
Orvex::Support::AutoPtr<AEValueList> Searched(const std::vector<SharedPtr<AEValueExpr>>& results)
{
    Orvex::Support::AutoPtr<AEValueList> list(new AEValueList());
    for (const auto& result : results)
    {
        list->AddNode(SharedPtr<AEValueExpr>(new SE::AESearchedWhenClause(
            Orvex::Support::AutoPtr<SE::AEBooleanExpr>(new SE::AEBooleanTrue()), result)));
    }
    return list;
}

// WHEN value THEN result pairs.
Orvex::Support::AutoPtr<AEValueList> Simple(
    const std::vector<std::pair<SharedPtr<AEValueExpr>, SharedPtr<AEValueExpr>>>& clauses)
{
    Orvex::Support::AutoPtr<AEValueList> list(new AEValueList());
    for (const auto& clause : clauses)
    {
        list->AddNode(SharedPtr<AEValueExpr>(new SE::AESimpleWhenClause(clause.first, clause.second)));
    }
    return list;
}

class AECaseTest : public testing::Test
{
protected:
    // The type metadata used by every test relies on these singletons, so they are set up before
    // the test body runs.
    void SetUp() override { Orvex::Support::TypedDataTest::EnsureTypedDataSingletons(); }

    // Nodes receive the address of this handler; as a fixture member it outlives the nodes local
    // to a test body.
    SE::DSIExtCoercionHandler m_handler;
};

TEST_F(AECaseTest, NullBranchesAreLeftOutOfTheType)
{
    auto five = Literal(SE::PS_LITERAL_USINT, L"5");
    // WHEN TRUE THEN NULL ELSE 5: the NULL drops out and the type is that of the literal 5.
    AESearchedCase withElse(Searched({Null()}), five, &m_handler);
    EXPECT_EQ(five->GetMetadata()->GetSqlType(), withElse.GetMetadata()->GetSqlType());
    // The one kept branch is a literal: its type's length, not its own description, sizes the result.
    EXPECT_EQ(five->GetMetadata()->GetLengthOrIntervalPrecision(), withElse.GetColumnMetadata()->m_columnLength);

    auto null = Null();
    // An empty pointer stands for a CASE without ELSE. With no typed branch left over, the result
    // takes the type of NULL itself.
    AESearchedCase allNull(Searched({null}), SharedPtr<AEValueExpr>(), &m_handler);
    EXPECT_EQ(null->GetMetadata()->GetSqlType(), allNull.GetMetadata()->GetSqlType());

    auto text = Literal(SE::PS_LITERAL_CHARSTR, L"abc");
    // Here the NULLs are the second THEN and the ELSE, so 'abc' alone decides both type and
    // length.
    AESimpleCase simple(Column(SQL_INTEGER), Simple({{Column(SQL_INTEGER), text}, {Column(SQL_INTEGER), Null()}}),
        Null(), &m_handler);
    EXPECT_EQ(text->GetMetadata()->GetSqlType(), simple.GetMetadata()->GetSqlType());
    EXPECT_EQ(text->GetMetadata()->GetLengthOrIntervalPrecision(), simple.GetColumnMetadata()->m_columnLength);
}

TEST_F(AECaseTest, BranchesAreCoercedPairwiseAndTheResultIsUnnamed)
{
    // INTEGER, DOUBLE and INTEGER fold to DOUBLE; the trailing INTEGER must not narrow the type
    // again.
    AESearchedCase mixed(Searched({Column(SQL_INTEGER), Column(SQL_DOUBLE)}), Column(SQL_INTEGER), &m_handler);
    EXPECT_EQ(SQL_DOUBLE, mixed.GetMetadata()->GetSqlType());
    EXPECT_TRUE(mixed.IsUnnamed());
    EXPECT_EQ(Orvex::DSI::DSI_NO_NULLS, mixed.IsNullable());

    AESearchedCase texts(Searched({Column(SQL_VARCHAR, 10)}), Column(SQL_VARCHAR, 30), &m_handler);
    EXPECT_EQ(SQL_VARCHAR, texts.GetMetadata()->GetSqlType());
    // Of the lengths 10 and 30 the larger one wins, so either branch fits into the result.
    EXPECT_EQ(30u, texts.GetMetadata()->GetLengthOrIntervalPrecision());
    EXPECT_TRUE(texts.IsUnnamed());

    AESearchedCase single(Searched({Column(SQL_INTEGER)}), SharedPtr<AEValueExpr>(), &m_handler);
    // A single branch that is a named column could pass its description straight on; the result
    // must be unnamed all the same.
    EXPECT_TRUE(single.IsUnnamed());
}

// The type leaves NULL branches out, the nullability may not: a CASE with a NULL branch, or without
// an ELSE, gives NULL whatever its other results allow.
TEST_F(AECaseTest, NullBranchesAndAMissingElseMakeTheResultNullable)
{
    using Orvex::DSI::DSI_NO_NULLS;
    using Orvex::DSI::DSI_NULLABLE;
    const SharedPtr<AEValueExpr> none;
    // The baseline for the cases below: with an ELSE and only non-null columns as results, the
    // CASE is not nullable.
    EXPECT_EQ(DSI_NO_NULLS,
              AESearchedCase(Searched({Column(SQL_INTEGER)}), Column(SQL_INTEGER), &m_handler).IsNullable());
    EXPECT_EQ(DSI_NULLABLE, AESearchedCase(Searched({Column(SQL_INTEGER)}), none, &m_handler).IsNullable());
    EXPECT_EQ(DSI_NULLABLE, AESearchedCase(Searched({Null()}), Column(SQL_INTEGER), &m_handler).IsNullable());
    EXPECT_EQ(DSI_NULLABLE, AESearchedCase(Searched({Column(SQL_INTEGER)}), Null(), &m_handler).IsNullable());
    EXPECT_EQ(DSI_NULLABLE,
              AESimpleCase(Column(SQL_INTEGER), Simple({{Column(SQL_INTEGER), Column(SQL_INTEGER)}}), none,
                           &m_handler)
                  .IsNullable());
    EXPECT_EQ(DSI_NO_NULLS,
              AESimpleCase(Column(SQL_INTEGER), Simple({{Column(SQL_INTEGER), Column(SQL_INTEGER)}}),
                           Column(SQL_INTEGER), &m_handler)
                  .IsNullable());

    // An ELSE set later is typed in as well.
    AESearchedCase later(Searched({Column(SQL_INTEGER)}), none, &m_handler);
    // Until this call the missing ELSE makes the CASE nullable; the non-null column fills the gap,
    // so the nullability has to be worked out again.
    later.SetElseClause(Column(SQL_INTEGER));
    EXPECT_EQ(DSI_NO_NULLS, later.IsNullable());
}

TEST_F(AECaseTest, IncompatibleBranchesAreRefused)
{
    // The last parameter is the operation being typed; branches are combined as the columns of a
    // union are.
    EXPECT_EQ("IncompatibleBinaryOperandTypes|SQL_INTEGER|SQL_TYPE_TIMESTAMP|union", Raised([&] {
        AESearchedCase(Searched({Column(SQL_INTEGER)}), Column(SQL_TYPE_TIMESTAMP), &m_handler);
    }));
    EXPECT_EQ("IncompatibleBinaryOperandTypes|SQL_INTEGER|SQL_TYPE_TIMESTAMP|union", Raised([&] {
        AESimpleCase(Column(SQL_INTEGER), Simple({{Column(SQL_INTEGER), Column(SQL_INTEGER)}}),
            Column(SQL_TYPE_TIMESTAMP), &m_handler);
    }));
    // An empty WHEN list is refused even though the ELSE alone could supply a type.
    EXPECT_EQ(0u, Raised([&] {
        AESearchedCase(Orvex::Support::AutoPtr<AEValueList>(new AEValueList()), Column(SQL_INTEGER), &m_handler);
    }).find("InvalidArgument|"));
}

// Answers every union with VARCHAR(77) and counts its calls.
class UnionHandler : public SE::DSIExtCoercionHandler
{
public:
    // The arguments are ignored, so the fixed answer can be told apart from anything the built-in
    // rules would give for the operand types used here.
    SqlTypeMetadata* CoerceUnionType(const SqlTypeMetadata&, const SqlTypeMetadata&, unsigned int, unsigned int) override
    {
        ++m_calls;
        SqlTypeMetadata* type = MakeType(SQL_VARCHAR);
        type->SetLengthOrIntervalPrecision(77);
        return type;
    }
    int m_calls = 0;
};

TEST_F(AECaseTest, TheHandlerIsAskedBeforeTheUnionTable)
{
    UnionHandler handler;
    // INTEGER with TIMESTAMP would be refused by the table.
    AESearchedCase overridden(
        Searched({Column(SQL_INTEGER), Column(SQL_DOUBLE)}), Column(SQL_TYPE_TIMESTAMP), &handler);
    // Three branches need two pairwise unions. Each of them yields VARCHAR(77), so TIMESTAMP is
    // combined with the handler's answer and the refusal never comes up.
    EXPECT_EQ(2, handler.m_calls);
    EXPECT_EQ(SQL_VARCHAR, overridden.GetMetadata()->GetSqlType());
    EXPECT_EQ(77u, overridden.GetColumnMetadata()->m_columnLength);
}

TEST_F(AECaseTest, ElseIsReplacedByTakeThenSet)
{
    AESearchedCase node(Searched({Column(SQL_INTEGER)}), Column(SQL_INTEGER), &m_handler);
    EXPECT_EQ(2u, node.GetChildCount());
    // A filled ELSE slot is not overwritten silently; the old expression has to be taken out
    // first.
    EXPECT_EQ(0u, Raised([&] { node.SetElseClause(Column(SQL_DOUBLE)); }).find("InvalidOperation|SetElseClause|"));

    // Taking the ELSE moves it to the caller and shrinks the child count from 2 to 1, so index 1
    // becomes invalid. The type stays INTEGER, which the remaining WHEN result has as well.
    SharedPtr<AEValueExpr> old = node.TakeElseClause();
    EXPECT_FALSE(node.HasElseClause());
    EXPECT_EQ(1u, node.GetChildCount());
    EXPECT_EQ(0u, Raised([&] { node.GetElseClause(); }).find("InvalidOperation|GetElseClause|"));
    EXPECT_EQ(0u, Raised([&] { node.GetChild(1); }).find("InvalidArgument|"));
    EXPECT_EQ(SQL_INTEGER, node.GetMetadata()->GetSqlType());

    auto replacement = Column(SQL_DOUBLE);
    node.SetElseClause(replacement);
    // INTEGER from the WHEN clause and DOUBLE from the new ELSE give DOUBLE, so setting the slot
    // has typed the node anew.
    EXPECT_EQ(SQL_DOUBLE, node.GetMetadata()->GetSqlType());
    EXPECT_EQ(&node, replacement->GetParent());
    EXPECT_EQ(replacement.Get(), node.GetChild(1));
    // The slot is occupied at this point, yet the error is InvalidArgument: a null argument is
    // reported ahead of the occupied slot.
    EXPECT_EQ(0u, Raised([&] { node.SetElseClause(SharedPtr<AEValueExpr>()); }).find("InvalidArgument|"));

    auto list = node.TakeWhenClauseList();
    // The list slot follows the same protocol: a second take finds it empty, and a set is refused
    // while it is filled.
    EXPECT_EQ(0u, Raised([&] { node.TakeWhenClauseList(); }).find("InvalidOperation|TakeWhenClauseList|"));
    node.SetWhenClauseList(Searched({Column(SQL_REAL)}));
    EXPECT_EQ(0u,
        Raised([&] { node.SetWhenClauseList(std::move(list)); }).find("InvalidOperation|SetWhenClauseList|"));
}

TEST_F(AECaseTest, SimpleCaseChildrenAndOperandSlot)
{
    AESimpleCase node(Column(SQL_INTEGER), Simple({{Column(SQL_INTEGER), Column(SQL_DOUBLE)}}), SharedPtr<AEValueExpr>(),
        &m_handler);
    // Operand and WHEN list make two children in that order. An ELSE would add a third, and
    // without one index 2 is out of range.
    EXPECT_EQ(2u, node.GetChildCount());
    EXPECT_EQ(node.GetCaseOperand(), node.GetChild(0));
    EXPECT_EQ(node.GetWhenClauseList(), node.GetChild(1));
    EXPECT_EQ(0u, Raised([&] { node.GetChild(2); }).find("InvalidArgument|"));
    EXPECT_EQ("AESimpleCase", node.GetLogString().GetAsUTF8());

    auto operand = node.TakeCaseOperand();
    EXPECT_EQ(0u, Raised([&] { node.GetCaseOperand(); }).find("InvalidOperation|GetCaseOperand|"));
    node.SetCaseOperand(Column(SQL_DOUBLE));
    // The WHEN value is still INTEGER, so only the new DOUBLE operand can have turned the
    // comparison into DOUBLE; setting the operand must recompute these types.
    EXPECT_EQ(SQL_DOUBLE, node.GetComparisonMetadata()[0]->GetSqlType());
    EXPECT_EQ(0u, Raised([&] { node.SetCaseOperand(operand); }).find("InvalidOperation|SetCaseOperand|"));
}

// Each WHEN value is typed against the operand separately, giving one entry per clause in clause
// order. The clauses then point at the entries held by the CASE node.
TEST_F(AECaseTest, ComparisonTypesPerWhenClause)
{
    auto operand = Column(SQL_INTEGER);
    AESimpleCase node(operand,
        Simple({{Column(SQL_DOUBLE), Column(SQL_INTEGER)}, {Null(), Column(SQL_INTEGER)},
            {Literal(SE::PS_LITERAL_CHARSTR, L"7"), Column(SQL_INTEGER)}}),
        SharedPtr<AEValueExpr>(), &m_handler);
    const auto types = node.GetComparisonMetadata();
    ASSERT_EQ(3u, types.size());
    ASSERT_EQ(3u, node.GetComparisonColumnMetadata().size());
    EXPECT_EQ(SQL_DOUBLE, types[0]->GetSqlType());
    // WHEN NULL compares in the operand's own type, a character literal takes the other side's.
    EXPECT_EQ(SQL_INTEGER, types[1]->GetSqlType());
    // The type equals the operand's, but it must be a separate object and not the operand's own
    // metadata.
    EXPECT_NE(operand->GetMetadata(), types[1]);
    EXPECT_EQ(SQL_INTEGER, types[2]->GetSqlType());
    for (unsigned int i = 0; i < 3; ++i)
    {
        auto* clause = node.GetWhenClauseList()->GetChild(i)->GetAsValueExpr()->GetAsSimpleWhenClause();
        // Compares pointers, not types: the clause has to refer to the very object that the CASE
        // node lists at the same index.
        EXPECT_EQ(types[i], clause->GetComparisonMetadata()) << i;
    }

    // INTEGER cannot be compared with TIMESTAMP. The results are compatible here, so the refusal
    // comes from typing the comparison; the test leaves the exact error open.
    EXPECT_NE("nothing thrown", Raised([&] {
        AESimpleCase(Column(SQL_INTEGER), Simple({{Column(SQL_TYPE_TIMESTAMP), Column(SQL_INTEGER)}}),
            SharedPtr<AEValueExpr>(), &m_handler);
    }));
}

TEST_F(AECaseTest, CloneTypesItselfAndPointsIntoItsOwnComparisons)
{
    AESimpleCase node(Column(SQL_INTEGER),
        Simple({{Column(SQL_DOUBLE), Column(SQL_VARCHAR, 8)}, {Column(SQL_INTEGER), Null()}}), Column(SQL_VARCHAR, 12),
        &m_handler);
    std::unique_ptr<AENode> copy(node.Clone());
    auto* clone = copy->GetAsValueExpr()->GetAsSimpleCase();
    ASSERT_NE(nullptr, clone);
    // Both lists are read while both nodes are alive, so differing addresses prove that there are
    // separate objects.
    const auto own = clone->GetComparisonMetadata();
    const auto original = node.GetComparisonMetadata();
    ASSERT_EQ(2u, own.size());
    for (unsigned int i = 0; i < 2; ++i)
    {
        auto* clause = clone->GetWhenClauseList()->GetChild(i)->GetAsValueExpr()->GetAsSimpleWhenClause();
        EXPECT_EQ(own[i], clause->GetComparisonMetadata()) << i;
        // A clause copied with its pointer unchanged would still refer to the source's comparison
        // type, which would dangle once the source is gone.
        EXPECT_NE(original[i], clause->GetComparisonMetadata()) << i;
    }
    EXPECT_EQ(SQL_VARCHAR, clone->GetMetadata()->GetSqlType());
    // The branches are VARCHAR(8), NULL and VARCHAR(12): the NULL is left out and the longer
    // length, 12, is kept.
    EXPECT_EQ(12u, clone->GetMetadata()->GetLengthOrIntervalPrecision());
    EXPECT_EQ(clone, clone->GetCaseOperand()->GetParent());
    // The handler is shared by address and not copied, so it has to outlive the clone too.
    EXPECT_EQ(node.GetCoercionHandler(), clone->GetCoercionHandler());
    EXPECT_TRUE(clone->IsEquivalent(&node));

    AESearchedCase searched(Searched({Column(SQL_INTEGER)}), Column(SQL_DOUBLE), &m_handler);
    std::unique_ptr<AENode> searchedCopy(searched.Clone());
    EXPECT_EQ(SQL_DOUBLE, searchedCopy->GetAsValueExpr()->GetMetadata()->GetSqlType());
    EXPECT_TRUE(searchedCopy->IsEquivalent(&searched));
}

TEST_F(AECaseTest, WhenClauseMetadataFoldsTheWhenValuesNotTheResults)
{
    // CASE ? WHEN 1 THEN 'a' END: the marker is compared with 1, so it is a number.
    auto one = Literal(SE::PS_LITERAL_USINT, L"1");
    AESimpleCase node(Column(SQL_INTEGER), Simple({{one, Literal(SE::PS_LITERAL_CHARSTR, L"a")}}),
        SharedPtr<AEValueExpr>(), &m_handler);
    SqlTypeMetadata* type = node.GetWhenClauseMetadata();
    EXPECT_EQ(one->GetMetadata()->GetSqlType(), type->GetSqlType());
    // Asking again returns the same object, so the type is kept by the node and callers may
    // compare or hold the pointer while the node is unchanged.
    EXPECT_EQ(type, node.GetWhenClauseMetadata());

    AESimpleCase mixed(Column(SQL_INTEGER),
        Simple({{Column(SQL_INTEGER), Column(SQL_VARCHAR, 4)}, {Column(SQL_DOUBLE), Column(SQL_VARCHAR, 4)}}),
        SharedPtr<AEValueExpr>(), &m_handler);
    // The WHEN values INTEGER and DOUBLE fold to DOUBLE. The VARCHAR results would have given a
    // character type had they been used by mistake.
    EXPECT_EQ(SQL_DOUBLE, mixed.GetWhenClauseMetadata()->GetSqlType());
}

TEST_F(AECaseTest, ClausesDescribeThemselvesAsTheirResult)
{
    auto result = Column(SQL_VARCHAR, 9);
    SE::AESearchedWhenClause searched(Orvex::Support::AutoPtr<SE::AEBooleanExpr>(new SE::AEBooleanTrue()), result);
    // The clause hands out the metadata objects of its result, not copies, so these pointers are
    // tied to the result's lifetime.
    EXPECT_EQ(result->GetMetadata(), searched.GetMetadata());
    EXPECT_EQ(result->GetColumnMetadata(), searched.GetColumnMetadata());
    EXPECT_EQ(AE_NT_SEARCHED_WHEN_CLAUSE, searched.GetNodeType());
    // A searched clause without a condition is refused on construction.
    EXPECT_EQ(0u, Raised([&] {
        SE::AESearchedWhenClause(Orvex::Support::AutoPtr<SE::AEBooleanExpr>(), Column(SQL_INTEGER));
    }).find("InvalidArgument|"));

    SE::AESimpleWhenClause simple(Column(SQL_INTEGER), result);
    EXPECT_EQ(result->GetMetadata(), simple.GetMetadata());
    // A clause on its own has nothing to be compared with; the comparison type is filled in once a
    // simple CASE holds the clause.
    EXPECT_EQ(nullptr, simple.GetComparisonMetadata());
    auto taken = simple.TakeRightOperand();
    // The clause has no type of its own, so asking for one after the result was taken is an error.
    EXPECT_EQ(0u, Raised([&] { simple.GetMetadata(); }).find("InvalidOperation|GetMetadata|"));
}

} // namespace
