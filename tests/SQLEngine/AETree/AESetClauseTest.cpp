/*
 * Covers the assignments of an UPDATE: a single clause that pairs a column with a value, and the
 * list that holds such clauses. Building a clause may change the type of a numeric literal to suit
 * its column, so those tests read the value's type straight after construction. A list takes
 * clauses in the order given, including repeated columns; the repeat is refused only when Validate
 * is called.
 */
#include "AEValueTestNodes.h"
#include "AEStatementTestSupport.h"

#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/Parser/PSLiteralType.h"

#include <gtest/gtest.h>

using namespace AETestNodes;

namespace {

SharedPtr<AEColumn> ColumnOf(FakeTable& table, std::uint16_t column)
{
    return SharedPtr<AEColumn>(new AEColumn(InfoFor(&table, column)));
}

SharedPtr<AEValueExpr> Literal(PSLiteralType kind, const wchar_t* text)
{
    return SharedPtr<AEValueExpr>(new AELiteral(kind, orvex_wstring(text), false, false, true));
}

struct RetypeCase
{
    const char* m_name;
    short m_columnType;
    PSLiteralType m_kind;
    const wchar_t* m_text;
    // The literal's own type once the clause is built, which need not be the column's.
    short m_expected;
};

class AESetClauseRetypeTest : public ::testing::TestWithParam<RetypeCase>
{
};

TEST_P(AESetClauseRetypeTest, ANumericLiteralTakesATypeThatFitsTheColumn)
{
    const RetypeCase& c = GetParam();
    FakeTable table("", "", "t", {{"x", c.m_columnType}});
    SharedPtr<AEValueExpr> value = Literal(c.m_kind, c.m_text);
    // Not used again: the constructor does the retyping on the shared value, which is read
    // afterwards.
    AESetClause clause(ColumnOf(table, 0), value);
    EXPECT_EQ(c.m_expected, value->GetMetadata()->GetSqlType());
}

// The literal 5 becomes DECIMAL, DOUBLE or BIGINT along with its column. 1.5 stays DECIMAL in an
// INTEGER column, since an integer type would lose the fraction. Between numbers and text nothing
// changes: the character literal 7 stays CHAR, and 5 stays SMALLINT.
INSTANTIATE_TEST_SUITE_P(Pairs, AESetClauseRetypeTest,
    ::testing::Values(RetypeCase{"IntegerIntoDecimal", SQL_DECIMAL, PS_LITERAL_USINT, L"5", SQL_DECIMAL},
        RetypeCase{"IntegerIntoDouble", SQL_DOUBLE, PS_LITERAL_USINT, L"5", SQL_DOUBLE},
        RetypeCase{"SmallIntegerIntoBigint", SQL_BIGINT, PS_LITERAL_USINT, L"5", SQL_BIGINT},
        RetypeCase{"DecimalIntoInteger", SQL_INTEGER, PS_LITERAL_DECIMAL, L"1.5", SQL_DECIMAL},
        RetypeCase{"BigintKeepsItsOwnType", SQL_BIGINT, PS_LITERAL_USINT, L"32768", SQL_BIGINT},
        RetypeCase{"CharacterIntoIntegerKeepsItsType", SQL_INTEGER, PS_LITERAL_CHARSTR, L"7", SQL_CHAR},
        RetypeCase{"IntegerIntoCharacterKeepsItsType", SQL_VARCHAR, PS_LITERAL_USINT, L"5", SQL_SMALLINT}),
    [](const ::testing::TestParamInfo<RetypeCase>& info) { return std::string(info.param.m_name); });

TEST(AESetClauseTest, OnlyALiteralIsRetyped)
{
    FakeTable table("", "", "t", {{"x", SQL_DECIMAL}});
    // An INTEGER value for a DECIMAL column, where a literal would be retyped; as this node is no
    // literal, it must keep its type.
    auto* fake = new FakeValue(AE_NT_COLUMN);
    fake->SetType(SQL_INTEGER);
    SharedPtr<AEValueExpr> value(fake);
    AESetClause clause(ColumnOf(table, 0), value);
    EXPECT_EQ(SQL_INTEGER, value->GetMetadata()->GetSqlType());
    EXPECT_EQ(&clause, value->GetParent());
    EXPECT_EQ("SetClause", VisitedAs(clause));
    EXPECT_EQ(&clause, clause.GetAsSetClause());
    // A clause without a value is refused on construction, and the path in the error shows that
    // the shared binary expression template raises it.
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEBinaryExprT",
        Thrown([&] { AESetClause missing(ColumnOf(table, 0), SharedPtr<AEValueExpr>()); }));
}

AutoPtr<AESetClauseList> MakeList(FakeTable& table, std::initializer_list<std::uint16_t> columns)
{
    AutoPtr<AESetClauseList> list(new AESetClauseList());
    for (std::uint16_t column : columns)
    {
        // Null literals will do as values, because the tests look only at the columns.
        list->AddNode(SharedPtr<AESetClause>(new AESetClause(ColumnOf(table, column), MakeValue(AE_NT_NULL))));
    }
    return list;
}

TEST(AESetClauseListTest, AColumnSetTwiceFailsValidationWithItsName)
{
    FakeTable table("", "", "t", {{"a"}, {"b"}});
    EXPECT_EQ("nothing thrown", Thrown([&] { MakeList(table, {0, 1})->Validate(); }));
    // The two uses of a are not neighbours, so comparing adjacent clauses would not find them.
    EXPECT_EQ("DuplicatedUpdateColumnName a", SqlErrorOf([&] { MakeList(table, {0, 1, 0})->Validate(); }));
    EXPECT_EQ("DuplicatedUpdateColumnName b", SqlErrorOf([&] { MakeList(table, {1, 1})->Validate(); }));
}

TEST(AESetClauseListTest, ACloneHoldsDistinctCopiesInOrder)
{
    // Counted before the block and again after it, when the table, the list and the copy are gone,
    // so a node leaked by Clone would show.
    const int before = LiveNodes();
    {
        FakeTable table("", "", "t", {{"a"}, {"b"}, {"c"}});
        // Deliberately not in table order, so a copy that sorted its clauses would fail the name
        // comparison.
        AutoPtr<AESetClauseList> list = MakeList(table, {2, 0, 1});
        AutoPtr<AESetClauseList> copy(static_cast<AESetClauseList*>(list->Clone()));
        EXPECT_EQ(AE_NT_SET_CLAUSE_LIST, copy->GetNodeType());
        EXPECT_EQ("SetClauseList", VisitedAs(*copy));
        ASSERT_EQ(3u, copy->GetChildCount());
        for (unsigned int i = 0; i < 3; ++i)
        {
            AESetClause* original = list->GetChild(i)->GetAsSetClause();
            AESetClause* copied = copy->GetChild(i)->GetAsSetClause();
            EXPECT_NE(original, copied);
            EXPECT_EQ(copy.Get(), copied->GetParent());
            EXPECT_EQ(copied, copied->GetLeftOperand()->GetParent());
            EXPECT_EQ(NameOf(original->GetLeftOperand()), NameOf(copied->GetLeftOperand()));
            // One reference means that only the copied list holds the clause; nothing is shared
            // with the original.
            EXPECT_EQ(1, copied->GetRefCount());
        }
        EXPECT_TRUE(copy->IsEquivalent(list.Get()));
    }
    EXPECT_EQ(before, LiveNodes());
}

} // namespace
