/*
 * Checks the INSERT statement node: the count, duplicate and type checks made while it is
 * constructed, the types its source values take from the target columns, and its answer on whether
 * the source reads the target. Helpers build a fake target table, an optional column list and a
 * source, and MakeInsert joins them into a statement. Other tests take the column list out and put
 * it back, revalidate after changes, and clone the statement. Several compare the live node count
 * or watch a flag on the fake result set to see that ownership ends where it should.
 */
#include "AEStatementTestSupport.h"
#include "AETableTestNodes.h"
#include "AEValueTestNodes.h"

#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "SQLEngine/Parser/PSLiteralType.h"

#include <gtest/gtest.h>

#include <vector>

using namespace AETestNodes;
using Orvex::SQLEngine::DSIExtCoercionHandler;
using Orvex::SQLEngine::DSIExtDataEngineContext;

namespace {

// Stands for a value of a known type that is not a literal, so tests can steer the legality check
// by the type alone.
SharedPtr<AEValueExpr> Typed(short sqlType)
{
    auto* value = new FakeValue(AE_NT_COLUMN, "typed");
    value->SetType(sqlType);
    return SharedPtr<AEValueExpr>(value);
}

SharedPtr<AEValueExpr> Literal(PSLiteralType kind, const wchar_t* text)
{
    return SharedPtr<AEValueExpr>(new AELiteral(kind, orvex_wstring(text), false, false, true));
}

// Wraps the values in a table constructor, giving the source of a one-row VALUES clause. The nodes
// are shared, so a caller that keeps a reference can see the types they end up with.
AutoPtr<AERelationalExpr> Row(std::vector<SharedPtr<AEValueExpr>> values)
{
    AutoPtr<AEValueList> row(new AEValueList());
    for (SharedPtr<AEValueExpr>& value : values)
    {
        row->AddNode(value);
    }
    return AutoPtr<AERelationalExpr>(new AETableConstructor(std::move(row)));
}

// Keeps the order and any repeats of the given indexes, which is how the tests get lists such as
// {1, 0} or {0, 1, 0}. An empty vector gives an empty list, never a null one.
AutoPtr<AEValueList> ColumnsOf(AETable* table, std::vector<std::uint16_t> columns)
{
    AutoPtr<AEValueList> list(new AEValueList());
    for (std::uint16_t column : columns)
    {
        list->AddNode(SharedPtr<AEValueExpr>(new AEColumn(InfoFor(table, column))));
    }
    return list;
}

DSIExtDataEngineContext* SomeContext()
{
    // Only the address matters: it is a non-null pointer that stays the same for the whole run and
    // can be compared. No object of the context type lives there, so it must never be
    // dereferenced.
    static int context;
    return reinterpret_cast<DSIExtDataEngineContext*>(&context);
}

// INSERT INTO t [(listed columns)] source.
AutoPtr<AEInsert> MakeInsert(AutoPtr<AETable> table, std::vector<std::uint16_t> listed, AutoPtr<AERelationalExpr> source)
{
    // Built before the table is moved into the statement, since the columns are looked up through
    // the raw table pointer. Doing both within the constructor call would leave their order open.
    AutoPtr<AEValueList> columns = ColumnsOf(table.Get(), std::move(listed));
    return AutoPtr<AEInsert>(new AEInsert(std::move(table), std::move(columns), std::move(source), SomeContext()));
}

const std::vector<ColumnDef> THREE_COLUMNS{{"a", SQL_INTEGER}, {"b", SQL_DECIMAL}, {"c", SQL_BIT}};

struct CheckCase
{
    const char* m_name;
    // Indexes into THREE_COLUMNS; empty means the statement names no columns and so targets all of
    // them.
    std::vector<std::uint16_t> m_listed;
    std::vector<short> m_valueTypes;
    const char* m_expected;
};

class AEInsertCheckTest : public ::testing::TestWithParam<CheckCase>
{
};

TEST_P(AEInsertCheckTest, CountsTypesAndDuplicatesAreCheckedAtConstruction)
{
    const CheckCase& c = GetParam();
    const int before = LiveNodes();
    // Lives outside the inner scope because the result set sets it on destruction, which happens
    // inside that scope.
    bool deleted = false;
    {
        AutoPtr<AETable> table = MakeTable("", "", "t", THREE_COLUMNS);
        static_cast<FakeResultSet*>(table->GetTable().Get())->m_deleted = &deleted;
        std::vector<SharedPtr<AEValueExpr>> values;
        for (short type : c.m_valueTypes)
        {
            values.push_back(Typed(type));
        }
        AutoPtr<AERelationalExpr> source = Row(values);
        // Drops the test's own references, so that the source alone keeps the values alive.
        values.clear();
        // An accepted statement is a temporary that dies inside the lambda, so the checks below on
        // freed nodes hold for accepted and refused cases alike.
        EXPECT_EQ(c.m_expected, SqlErrorOf([&] { MakeInsert(std::move(table), c.m_listed, std::move(source)); }));
    }
    // A refused statement frees everything it was given.
    EXPECT_TRUE(deleted);
    EXPECT_EQ(before, LiveNodes());
}

// In the count errors the number of values comes first and the number of target columns second, so
// "2 3" is two values for three columns. In the type errors the target's type comes before the
// source's. ColumnListedTwice supplies three values for its three entries, so the counts agree and
// the duplicate is what gets reported.
INSTANTIATE_TEST_SUITE_P(Statements, AEInsertCheckTest,
    ::testing::Values(
        CheckCase{"AllColumns", {}, {SQL_INTEGER, SQL_DECIMAL, SQL_BIT}, "nothing thrown"},
        CheckCase{"FewerValuesThanColumns", {}, {SQL_INTEGER, SQL_DECIMAL}, "InvalidNumberInsertValues 2 3"},
        CheckCase{"MoreValuesThanColumns", {}, {SQL_INTEGER, SQL_DECIMAL, SQL_BIT, SQL_BIT},
            "InvalidNumberInsertValues 4 3"},
        CheckCase{"MoreValuesThanListed", {0, 1}, {SQL_INTEGER, SQL_DECIMAL, SQL_BIT}, "InvalidNumberInsertValues 3 2"},
        CheckCase{"FewerValuesThanListed", {0, 1}, {SQL_INTEGER}, "InvalidNumberInsertValues 1 2"},
        CheckCase{"ListedInAnotherOrder", {2, 0}, {SQL_BIT, SQL_INTEGER}, "nothing thrown"},
        CheckCase{"ColumnListedTwice", {0, 1, 0}, {SQL_INTEGER, SQL_DECIMAL, SQL_INTEGER}, "DuplicateInsertColumn a"},
        // The source's value is converted into the target's type, not the other way round.
        CheckCase{"BitIntoDecimal", {1}, {SQL_BIT}, "nothing thrown"},
        CheckCase{"DecimalIntoBit", {2}, {SQL_DECIMAL}, "IncompatibleInsertType SQL_BIT SQL_DECIMAL"},
        CheckCase{"DecimalIntoBitWithoutList", {}, {SQL_INTEGER, SQL_DECIMAL, SQL_DECIMAL},
            "IncompatibleInsertType SQL_BIT SQL_DECIMAL"},
        CheckCase{"DateIntoInteger", {0}, {SQL_TYPE_DATE}, "IncompatibleInsertType SQL_INTEGER SQL_TYPE_DATE"},
        CheckCase{"IntegerIntoDate", {}, {SQL_INTEGER, SQL_DECIMAL, SQL_TYPE_DATE},
            "IncompatibleInsertType SQL_BIT SQL_TYPE_DATE"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.m_name); });

TEST(AEInsertTest, EveryValuesRowTakesItsTargetColumnsTypes)
{
    DSIExtCoercionHandler handler;
    AutoPtr<AETable> table = MakeTable("", "", "t", {{"d", SQL_DECIMAL}, {"f", SQL_DOUBLE}, {"v", SQL_VARCHAR}});
    // The same literal 5 goes into a DECIMAL and a DOUBLE column, so any difference in the
    // resulting types can come only from the targets.
    SharedPtr<AEValueExpr> intoDecimal = Literal(PS_LITERAL_USINT, L"5");
    SharedPtr<AEValueExpr> intoDouble = Literal(PS_LITERAL_USINT, L"5");
    SharedPtr<AEValueExpr> secondRowIntoDecimal = Literal(PS_LITERAL_USINT, L"7");
    // The union puts the two rows under separate operands, so the target types have to reach both
    // branches and not just the first row.
    AutoPtr<AERelationalExpr> source(new AEUnion(&handler,
        Row({intoDecimal, intoDouble, Literal(PS_LITERAL_CHARSTR, L"x")}),
        Row({secondRowIntoDecimal, Literal(PS_LITERAL_APPROXNUM, L"1E0"), Literal(PS_LITERAL_CHARSTR, L"y")}), true));
    AutoPtr<AEInsert> insert = MakeInsert(std::move(table), {}, std::move(source));
    EXPECT_EQ(SQL_DECIMAL, intoDecimal->GetMetadata()->GetSqlType());
    EXPECT_EQ(SQL_DOUBLE, intoDouble->GetMetadata()->GetSqlType());
    EXPECT_EQ(SQL_DECIMAL, secondRowIntoDecimal->GetMetadata()->GetSqlType());
}

TEST(AEInsertTest, DefaultTakesItsColumnsTypeAndCharactersKeepTheirs)
{
    AutoPtr<AETable> table = MakeTable("", "", "t", {{"i", SQL_INTEGER}, {"v", SQL_VARCHAR}});
    // Still valid after the move, because the statement owns the table from then on.
    AETable* target = table.Get();
    SharedPtr<AEValueExpr> character = Literal(PS_LITERAL_CHARSTR, L"7");
    SharedPtr<AEValueExpr> fallback(new AEDefault());
    AutoPtr<AEInsert> insert = MakeInsert(std::move(table), {}, Row({character, fallback}));
    // Compares pointers: DEFAULT must refer to the metadata object of column 1 itself.
    EXPECT_EQ(target->GetColumn(1)->GetMetadata(), fallback->GetMetadata());
    // A character value into a number keeps its type; the legality check accepts it.
    EXPECT_EQ(SQL_CHAR, character->GetMetadata()->GetSqlType());
}

TEST(AEInsertTest, ListedColumnsGiveTheTypesInListOrder)
{
    AutoPtr<AETable> table = MakeTable("", "", "t", {{"d", SQL_DECIMAL}, {"f", SQL_DOUBLE}});
    SharedPtr<AEValueExpr> first = Literal(PS_LITERAL_USINT, L"5");
    SharedPtr<AEValueExpr> second(new AEDefault());
    AETable* target = table.Get();
    // Values pair with the list and not with the table order: the first goes to column 1, the
    // DOUBLE, and the DEFAULT to column 0, the DECIMAL.
    AutoPtr<AEInsert> insert = MakeInsert(std::move(table), {1, 0}, Row({first, second}));
    EXPECT_EQ(SQL_DOUBLE, first->GetMetadata()->GetSqlType());
    EXPECT_EQ(target->GetColumn(0)->GetMetadata(), second->GetMetadata());
}

TEST(AEInsertTest, ChildrenShowTheColumnListOnlyWhenItNamesColumns)
{
    // Without named columns only the table and the source count as children, yet GetInsertColumns
    // still returns a list, an empty one. Code that walks the children therefore does not meet it.
    AutoPtr<AEInsert> all = MakeInsert(MakeTable("", "", "t", {{"a"}}), {}, Row({Typed(SQL_INTEGER)}));
    EXPECT_EQ(2u, all->GetChildCount());
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEBinaryExprT", Thrown([&] { all->GetChild(2); }));
    EXPECT_EQ(0u, all->GetInsertColumns()->GetChildCount());

    AutoPtr<AEInsert> listed = MakeInsert(MakeTable("", "", "t", {{"a"}}), {0}, Row({Typed(SQL_INTEGER)}));
    // A named column adds the list as child 2, after the table and the source. Index 3 is then
    // refused by the insert itself, whereas index 2 above was refused by its binary base.
    ASSERT_EQ(3u, listed->GetChildCount());
    EXPECT_EQ(listed->GetLeftOperand(), listed->GetChild(0));
    EXPECT_EQ(listed->GetRightOperand(), listed->GetChild(1));
    EXPECT_EQ(listed->GetInsertColumns(), listed->GetChild(2));
    EXPECT_EQ(listed.Get(), listed->GetInsertColumns()->GetParent());
    EXPECT_EQ("InvalidArgument AETree/Statement/AEInsert", Thrown([&] { listed->GetChild(3); }));
    EXPECT_EQ("Insert", VisitedAs(*listed));
    EXPECT_EQ("Insert", AnsweringCasts(*listed));
    EXPECT_EQ("AEInsert", listed->GetLogString().GetAsUTF8());
    EXPECT_EQ(AE_NT_INSERT, listed->GetNodeType());
    EXPECT_EQ(SomeContext(), listed->GetContext());
}

TEST(AEInsertTest, ConstructionRefusesMissingParts)
{
    const int before = LiveNodes();
    // A missing source is caught by the binary base, while a missing column list is caught by the
    // insert. "No columns named" has to be passed as an empty list. In both cases the parts
    // already handed over must be freed.
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEBinaryExprT", Thrown([] {
        AEInsert insert(MakeTable("", "", "t", {{"a"}}), AutoPtr<AEValueList>(new AEValueList()),
            AutoPtr<AERelationalExpr>(), nullptr);
    }));
    EXPECT_EQ("InvalidArgument AETree/Statement/AEInsert", Thrown([] {
        AEInsert insert(MakeTable("", "", "t", {{"a"}}), AutoPtr<AEValueList>(), Row({Typed(SQL_INTEGER)}), nullptr);
    }));
    EXPECT_EQ(before, LiveNodes());
}

TEST(AEInsertTest, ATakenColumnListIsRefusedNotRead)
{
    AutoPtr<AEInsert> insert = MakeInsert(MakeTable("", "", "t", {{"a"}, {"b"}}), {1}, Row({Typed(SQL_INTEGER)}));
    // Taking the list passes it to the caller and leaves the statement incomplete: the child count
    // falls from 3 to 2, and a second take, Validate and Clone are refused until a list is set
    // again.
    AutoPtr<AEValueList> columns = insert->TakeInsertColumns();
    EXPECT_EQ(nullptr, insert->GetInsertColumns());
    EXPECT_EQ(2u, insert->GetChildCount());
    EXPECT_EQ("InvalidOperation TakeInsertColumns AETree/Statement/AEInsert", Thrown([&] { insert->TakeInsertColumns(); }));
    EXPECT_EQ("InvalidOperation Validate AETree/Statement/AEInsert", Thrown([&] { insert->Validate(); }));
    EXPECT_EQ("InvalidOperation Clone AETree/Statement/AEInsert", Thrown([&] { insert->Clone(); }));
    EXPECT_EQ("InvalidArgument AETree/Statement/AEInsert", Thrown([&] { insert->SetInsertColumns(AutoPtr<AEValueList>()); }));

    AEValueList* raw = columns.Get();
    insert->SetInsertColumns(std::move(columns));
    EXPECT_EQ(raw, insert->GetChild(2));
    EXPECT_EQ(insert.Get(), raw->GetParent());
    // A list can be set only while none is in place, so replacing one means taking the old one
    // first. After the refusal the statement still validates with the list it has.
    EXPECT_EQ("InvalidOperation SetInsertColumns AETree/Statement/AEInsert",
        Thrown([&] { insert->SetInsertColumns(AutoPtr<AEValueList>(new AEValueList())); }));
    EXPECT_EQ("nothing thrown", Thrown([&] { insert->Validate(); }));
}

TEST(AEInsertTest, LaterValidationsRepeatOnlyTheTypeChecks)
{
    // Both columns share one type, so a list naming column 1 twice still passes the type checks
    // and only a duplicate check could object to it.
    AutoPtr<AETable> table = MakeTable("", "", "t", {{"a", SQL_INTEGER}, {"b", SQL_INTEGER}});
    AETable* target = table.Get();
    // The raw pointer is kept so that the value's type can be changed after the statement has
    // taken shared ownership of it.
    auto* value = new FakeValue(AE_NT_COLUMN, "typed");
    value->SetType(SQL_INTEGER);
    AutoPtr<AEInsert> insert = MakeInsert(std::move(table), {0, 1}, Row({Typed(SQL_INTEGER), SharedPtr<AEValueExpr>(value)}));

    // A rewritten list naming a column twice is not checked again.
    insert->TakeInsertColumns();
    insert->SetInsertColumns(ColumnsOf(target, {1, 1}));
    EXPECT_EQ("nothing thrown", SqlErrorOf([&] { insert->Validate(); }));

    // The change happens after construction has already accepted the value, so the error shows
    // that each Validate call compares the types afresh.
    value->SetType(SQL_TYPE_DATE);
    EXPECT_EQ("IncompatibleInsertType SQL_INTEGER SQL_TYPE_DATE", SqlErrorOf([&] { insert->Validate(); }));
}

struct RecursionCase
{
    const char* m_name;
    const char* m_sourceTable;
    // An empty string means that no correlation name is set.
    const char* m_correlationName;
    // True makes the source read through the target's own result set object; false opens a
    // separate fake table that can match by its names alone.
    bool m_sameObject;
    bool m_expected;
};

class AEInsertRecursionTest : public ::testing::TestWithParam<RecursionCase>
{
};

TEST_P(AEInsertRecursionTest, TheSourceReadingTheTargetIsRecursiveWhateverItIsCalled)
{
    const RecursionCase& c = GetParam();
    AutoPtr<AETable> target = MakeTable("k", "s", "t", {{"a"}});
    AutoPtr<AETable> read = c.m_sameObject ? AutoPtr<AETable>(new AETable(target->GetTable()))
                                           : MakeTable("k", "s", c.m_sourceTable, {{"a"}});
    if (*c.m_correlationName)
    {
        read->SetCorName(orvex_wstring(c.m_correlationName));
    }
    // The filter puts the table one level below the top of the source, so the search has to go
    // down the tree to find it.
    AutoPtr<AERelationalExpr> source(new FakeFilter(AutoPtr<AERelationalExpr>(read.Detach())));
    AutoPtr<AEInsert> insert = MakeInsert(std::move(target), {}, std::move(source));
    EXPECT_EQ(c.m_expected, insert->IsRecursive());
    // Asked again because a repeated call must agree with the first.
    EXPECT_EQ(c.m_expected, insert->IsRecursive());

    // A copy keeps the answer and the validated state.
    AutoPtr<AEInsert> copy(static_cast<AEInsert*>(insert->Clone()));
    EXPECT_EQ(c.m_expected, copy->IsRecursive());
    EXPECT_EQ(SomeContext(), copy->GetContext());
    EXPECT_EQ(copy.Get(), copy->GetChild(0)->GetParent());
    EXPECT_EQ(copy.Get(), copy->GetInsertColumns()->GetParent());
}

// The underlying names decide, not the alias: table t read as x is recursive, while table u read
// as t is not. A second opening of k.s.t counts as the same table even though it is another
// object.
INSTANTIATE_TEST_SUITE_P(Sources, AEInsertRecursionTest,
    ::testing::Values(RecursionCase{"SameTable", "t", "", true, true},
        RecursionCase{"SameTableUnderAlias", "t", "x", true, true},
        RecursionCase{"SameNamesReopened", "t", "", false, true},
        RecursionCase{"SameNamesReopenedUnderAlias", "t", "x", false, true},
        RecursionCase{"AliasNamedLikeTheTarget", "u", "t", false, false},
        RecursionCase{"OtherTable", "u", "", false, false}),
    [](const ::testing::TestParamInfo<RecursionCase>& info) { return std::string(info.param.m_name); });

TEST(AEInsertTest, ValuesAreNotRecursive)
{
    // A VALUES row reads no table at all, so there is nothing that could match the target.
    AutoPtr<AEInsert> insert = MakeInsert(MakeTable("", "", "t", {{"a"}}), {}, Row({Typed(SQL_INTEGER)}));
    EXPECT_FALSE(insert->IsRecursive());
}

TEST(AEInsertTest, ACopyOwnsItsPartsAndFreesThem)
{
    const int before = LiveNodes();
    bool deleted = false;
    {
        AutoPtr<AETable> table = MakeTable("", "", "t", {{"a"}, {"b"}});
        static_cast<FakeResultSet*>(table->GetTable().Get())->m_deleted = &deleted;
        AutoPtr<AEInsert> insert = MakeInsert(std::move(table), {1, 0}, Row({Typed(SQL_INTEGER), Typed(SQL_INTEGER)}));
        // Set before cloning, so the empty collection on the copy shows that these parameters are
        // not carried over.
        insert->SetMaterializedParameter(1, nullptr);
        AutoPtr<AEInsert> copy(static_cast<AEInsert*>(insert->Clone()));
        EXPECT_TRUE(copy->GetMaterializedParameters().empty());
        EXPECT_NE(insert->GetInsertColumns(), copy->GetInsertColumns());
        EXPECT_EQ(2u, copy->GetInsertColumns()->GetChildCount());
        EXPECT_TRUE(copy->IsEquivalent(insert.Get()));
        EXPECT_EQ("nothing thrown", Thrown([&] { copy->Validate(); }));
        // The copy has its own nodes but shares the result set, so destroying the original must
        // not free it. The flag turns true only when the copy goes at the end of the scope.
        insert.Reset();
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
    EXPECT_EQ(before, LiveNodes());
}

} // namespace
