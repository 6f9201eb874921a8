// EXISTS, IS NULL, IN over a value list, IN over a subquery with a data source's functor, the
// quantified bases and the screening predicate: results, what each reads and stops reading, and
// the life cycle passed to the operands.

#include "ETPredicateTestSupport.h"
#include "ETScriptedBooleanExpr.h"
#include "ETScriptedRelation.h"
#include "ETScriptedValueExpr.h"
#include "ETThrownText.h"

#include "SQLEngine/ETree/Boolean/ETCharQuantifiedComparison.h"
#include "SQLEngine/ETree/Boolean/ETExistsPredicate.h"
#include "SQLEngine/ETree/Boolean/ETInSQPredicate.h"
#include "SQLEngine/ETree/Boolean/ETInVLPredicate.h"
#include "SQLEngine/ETree/Boolean/ETNullPredicate.h"
#include "SQLEngine/ETree/Boolean/ETQuantifiedComparison.h"
#include "SQLEngine/ETree/Boolean/ETScreeningPredicate.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETTreeLog.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using namespace ETTestSupport;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlTypeMetadata;

// Builds each predicate over scripted operands that count the calls made to them, evaluates it,
// and compares both the truth value and those counts. The tests keep raw pointers to operands
// whose ownership they have handed to the predicate, so the counters may be read only while the
// predicate lives. Tables of cases drive the result tests, and separate tests cover open, reset
// and close, reference counts after a failed construction, log lines and visits. In the tables the
// text "NULL" stands for a NULL value, which keeps it apart from an empty string.
const std::string NUL = "NULL";

// Returns a new node that the caller must hand to an owner. For "NULL" no value is set, and the
// cases rely on such a node reading as NULL.
ETScriptedValueExpr* ScriptedValue(const std::string& value)
{
    ETScriptedValueExpr* node = new ETScriptedValueExpr();
    if (NUL != value)
    {
        node->SetValue(value);
    }
    return node;
}

// ---- IN over a value list -------------------------------------------------------------------

struct ListCase
{
    const char* m_name;
    std::string m_left;
    std::vector<std::string> m_elements;
    ETBooleanValue m_result;
    // How many elements are read: the first match ends the scan.
    int m_elementsRead;
};

// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages instead of the bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.m_name;
}

class ETInVLPredicateTest : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(ETInVLPredicateTest, ResultAndElementsRead)
{
    const ListCase& c = GetParam();
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_VARCHAR);
    AutoPtr<ETValueList> list(new ETValueList());
    // The list owns the elements; these pointers serve only to read their call counters after the
    // evaluations.
    std::vector<ETScriptedValueExpr*> elements;
    for (const std::string& value : c.m_elements)
    {
        elements.push_back(ScriptedValue(value));
        list->AddNode(SharedPtr<ETValueExpr>(elements.back()));
    }
    ETScriptedValueExpr* left = ScriptedValue(c.m_left);
    // The functor keeps a reference to this counter, so it is declared before the predicate and
    // outlives it.
    int calls = 0;
    ETInVLPredicate in(type.get(), SharedPtr<ETValueExpr>(left), std::move(list),
        AutoPtr<DSIExtBinaryBooleanFunctor>(new BytesEqualFunctor(calls)));

    // Twice: nothing of the first evaluation stays in the holders.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_STREQ(TruthName(c.m_result), TruthName(in.Evaluate()));
    }
    // The value is read exactly once per evaluation, whatever the list holds; even the empty list
    // cases expect two reads for two rounds.
    EXPECT_EQ(2, left->Calls("RetrieveData"));
    int read = 0;
    for (ETScriptedValueExpr* element : elements)
    {
        // Counts elements that were read at all, not their reads, so the second round does not
        // double the number. For "1" in ("1", NULL) the second element is never read and the sum
        // is 1.
        read += (0 != element->Calls("RetrieveData")) ? 1 : 0;
    }
    EXPECT_EQ(c.m_elementsRead, read);
    if (NUL == c.m_left)
    {
        EXPECT_EQ(0, calls) << "a NULL value is never handed to the functor";
    }
}

// A NULL element turns a missing match into UNKNOWN, but a match on either side of it still gives
// TRUE. An UNKNOWN from the functor is treated differently: "1" against ("?", "2") gets UNKNOWN,
// then FALSE, and the result is FALSE. With no elements there is nothing to compare, so even a
// NULL value gives FALSE.
const ListCase LIST_CASES[] = {
    {"NoMatchWithNullIsUnknown", "2", {"1", NUL}, ET_UNKNOWN, 2},
    {"MatchBeforeNull", "1", {"1", NUL}, ET_TRUE, 1},
    {"MatchAfterNull", "1", {NUL, "1"}, ET_TRUE, 2},
    {"NullValueReadsEveryElement", NUL, {"1", "2"}, ET_UNKNOWN, 2},
    {"EmptyListIsFalse", "1", {}, ET_FALSE, 0},
    {"NullValueOverEmptyListIsFalse", NUL, {}, ET_FALSE, 0},
    {"DuplicatesStopAtTheFirst", "1", {"1", "1", "1"}, ET_TRUE, 1},
    {"NoMatch", "3", {"1", "2"}, ET_FALSE, 2},
    {"FunctorUnknownLeavesTheResult", "1", {"?", "2"}, ET_FALSE, 2},
    {"EmptyStringMatchesEmptyString", "", {"a", ""}, ET_TRUE, 2},
};

// The case name becomes part of the test name, so it must be unique within the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ETInVLPredicateTest, ::testing::ValuesIn(LIST_CASES),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.m_name); });

TEST(ETInVLPredicateLifeTest, OpensEveryElementAndAsksOnlyTheValueWhetherOpen)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_VARCHAR);
    AutoPtr<ETValueList> list(new ETValueList());
    ETScriptedValueExpr* element = ScriptedValue("1");
    list->AddNode(SharedPtr<ETValueExpr>(element));
    ETScriptedValueExpr* left = ScriptedValue("1");
    int calls = 0;
    ETInVLPredicate in(type.get(), SharedPtr<ETValueExpr>(left), std::move(list),
        AutoPtr<DSIExtBinaryBooleanFunctor>(new BytesEqualFunctor(calls)));

    in.Open();
    EXPECT_EQ(1, left->Calls("Open"));
    EXPECT_EQ(1, element->Calls("Open"));
    // Closed behind the predicate's back: IsOpen still answers true because it asks the value and
    // not the elements.
    element->Close();
    EXPECT_TRUE(in.IsOpen());
    in.Reset();
    EXPECT_EQ(1, element->Calls("Reset"));
    in.Close();
    EXPECT_FALSE(in.IsOpen());
    // One close came from the test itself and one from the predicate.
    EXPECT_EQ(2, element->Calls("Close"));
    // The children are the value and the list as one node; the elements are not counted here.
    EXPECT_EQ(2u, in.GetChildCount());
    EXPECT_EQ(left, in.GetChild(0));
}

// The test holds its own reference to the value, so a count of 1 after each throw shows that the
// unfinished predicate gave back the one it took.
TEST(ETInVLPredicateLifeTest, RefusesAMissingFunctorAndReleasesTheValue)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_VARCHAR);
    SharedPtr<ETValueExpr> left(ScriptedValue("1"));
    // The whole text is compared, number included, so a throw that reports another number fails
    // here.
    EXPECT_EQ("InvalidArgument|ETree/Boolean/ETInVLPredicate|38", ThrownText([&] {
        ETInVLPredicate in(type.get(), left, AutoPtr<ETValueList>(new ETValueList()), AutoPtr<DSIExtBinaryBooleanFunctor>());
    }));
    EXPECT_EQ(1, left->GetRefCount());
    int calls = 0;
    EXPECT_EQ("InvalidArgument", ThrownPlace([&] {
        // This time the functor is present and the list is missing. Only the first 15 characters,
        // the length of "InvalidArgument", are compared.
        ETInVLPredicate in(type.get(), left, AutoPtr<ETValueList>(),
            AutoPtr<DSIExtBinaryBooleanFunctor>(new BytesEqualFunctor(calls)));
    }).substr(0, 15));
    EXPECT_EQ(1, left->GetRefCount());
}

// ---- EXISTS ---------------------------------------------------------------------------------

struct ExistsCase
{
    const char* m_name;
    // Outer list: the rows; inner list: the two cells of each row, to match the two columns of the
    // relation.
    std::vector<std::vector<std::string>> m_rows;
    ETBooleanValue m_result;
};

void PrintTo(const ExistsCase& c, std::ostream* os)
{
    *os << c.m_name;
}

class ETExistsPredicateTest : public ::testing::TestWithParam<ExistsCase>
{
};

// Runs two evaluations on one open predicate. Reset and Move must each have been called once per
// round, so even the three-row case moves once and never looks at the second row.
TEST_P(ETExistsPredicateTest, OneMoveDecidesAndNoValueIsRead)
{
    const ExistsCase& c = GetParam();
    ETScriptedRelation* subquery = new ETScriptedRelation("ETScriptedRelation", Orvex::SQLEngine::ET_NT_TABLE, 2);
    for (const auto& row : c.m_rows)
    {
        subquery->AddRow(Cells(row));
    }
    ETExistsPredicate exists{AutoPtr<ETRelationalExpr>(subquery)};
    exists.Open();
    for (int round = 1; round <= 2; ++round)
    {
        EXPECT_STREQ(TruthName(c.m_result), TruthName(exists.Evaluate()));
        EXPECT_EQ(round, subquery->Calls("Reset")) << "each evaluation starts from the first row";
        EXPECT_EQ(round, subquery->Calls("Move"));
    }
    // Existence depends on rows and not on their contents, which is why a row holding only NULLs
    // counts as TRUE.
    EXPECT_EQ(0, subquery->Calls("RetrieveData"));
}

const ExistsCase EXISTS_CASES[] = {
    {"EmptyIsFalse", {}, ET_FALSE},
    {"OneRowIsTrue", {{"1", "2"}}, ET_TRUE},
    {"RowOfNullsIsTrue", {{NUL, NUL}}, ET_TRUE},
    {"ManyRowsAreTrue", {{"1", "2"}, {"3", "4"}, {"5", "6"}}, ET_TRUE},
};

INSTANTIATE_TEST_SUITE_P(Cases, ETExistsPredicateTest, ::testing::ValuesIn(EXISTS_CASES),
    [](const ::testing::TestParamInfo<ExistsCase>& info) { return std::string(info.param.m_name); });

TEST(ETExistsPredicateLifeTest, PassesTheLifeCycleToTheSubquery)
{
    ETScriptedRelation* subquery = new ETScriptedRelation();
    ETExistsPredicate exists{AutoPtr<ETRelationalExpr>(subquery)};
    // The predicate reports the subquery's state, which is closed until Open is passed on.
    EXPECT_FALSE(exists.IsOpen());
    exists.Open();
    EXPECT_TRUE(exists.IsOpen());
    exists.Reset();
    exists.Close();
    EXPECT_FALSE(exists.IsOpen());
    EXPECT_EQ(1, subquery->Calls("Open"));
    // No evaluation runs in this test, so the single reset is the one passed on by the predicate's
    // own Reset.
    EXPECT_EQ(1, subquery->Calls("Reset"));
    EXPECT_EQ(1, subquery->Calls("Close"));
    EXPECT_EQ(1u, exists.GetChildCount());
    EXPECT_EQ(subquery, exists.GetChild(0));
    EXPECT_EQ("InvalidArgument", ThrownPlace([] { ETExistsPredicate none{AutoPtr<ETRelationalExpr>()}; }).substr(0, 15));
}

// ---- IS NULL --------------------------------------------------------------------------------

struct NullCase
{
    const char* m_name;
    short m_sqlType;
    std::string m_value;
    // When set, a character or binary value of length 0 also counts as NULL.
    bool m_emptyStringIsNull;
    ETBooleanValue m_result;
};

void PrintTo(const NullCase& c, std::ostream* os)
{
    *os << c.m_name;
}

class ETNullPredicateTest : public ::testing::TestWithParam<NullCase>
{
};

// Evaluates the same predicate twice, first on a NULL and then on the case's value, and expects
// TRUE or FALSE both times.
TEST_P(ETNullPredicateTest, NeverUnknown)
{
    const NullCase& c = GetParam();
    std::unique_ptr<SqlTypeMetadata> type = MakeType(c.m_sqlType);
    ETScriptedValueExpr* operand = new ETScriptedValueExpr();
    ETNullPredicate isNull(type.get(), SharedPtr<ETValueExpr>(operand), c.m_emptyStringIsNull);

    // A NULL row first: the next row's answer must not inherit its flag.
    operand->SetNull();
    EXPECT_STREQ("TRUE", TruthName(isNull.Evaluate()));
    // For a NULL case the operand simply stays NULL, and the second answer is TRUE again.
    if (NUL != c.m_value)
    {
        operand->SetValue(c.m_value);
    }
    EXPECT_STREQ(TruthName(c.m_result), TruthName(isNull.Evaluate()));
}

// The setting looks at length and not at content: a blank has length 1 and is not NULL. The
// integer case holds four zero bytes, the number 0, and is not NULL either; its string is built
// with a count because a literal would end at the first zero byte.
const NullCase NULL_CASES[] = {
    {"NullWithSettingClear", SQL_VARCHAR, NUL, false, ET_TRUE},
    {"NullWithSettingSet", SQL_VARCHAR, NUL, true, ET_TRUE},
    {"EmptyWithSettingClear", SQL_VARCHAR, "", false, ET_FALSE},
    {"EmptyWithSettingSet", SQL_VARCHAR, "", true, ET_TRUE},
    {"BlankWithSettingSet", SQL_VARCHAR, " ", true, ET_FALSE},
    {"ValueWithSettingSet", SQL_VARCHAR, "a", true, ET_FALSE},
    {"EmptyBinaryWithSettingSet", SQL_VARBINARY, "", true, ET_TRUE},
    {"IntegerWithSettingSet", SQL_INTEGER, std::string(4, '\0'), true, ET_FALSE},
};

INSTANTIATE_TEST_SUITE_P(Cases, ETNullPredicateTest, ::testing::ValuesIn(NULL_CASES),
    [](const ::testing::TestParamInfo<NullCase>& info) { return std::string(info.param.m_name); });

TEST(ETNullPredicateLifeTest, PassesTheLifeCycleToTheOperand)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_VARCHAR);
    ETScriptedValueExpr* operand = new ETScriptedValueExpr();
    // The test's own reference keeps the operand alive past the predicate, so that its count can
    // be checked at the end: 1 here, 2 while the predicate lives, 1 again afterwards.
    SharedPtr<ETValueExpr> shared(operand);
    {
        // The inner block ends the predicate's life before the final count is taken.
        ETNullPredicate isNull(type.get(), shared, false);
        EXPECT_EQ(2, operand->GetRefCount());
        isNull.Open();
        EXPECT_TRUE(isNull.IsOpen());
        isNull.Reset();
        isNull.Close();
        EXPECT_FALSE(isNull.IsOpen());
        EXPECT_EQ(1, operand->Calls("Open"));
        EXPECT_EQ(1, operand->Calls("Reset"));
        EXPECT_EQ(1, operand->Calls("Close"));
    }
    EXPECT_EQ(1, operand->GetRefCount());
}

// ---- IN over a subquery, with a data source's functor ---------------------------------------

struct CustomInCase
{
    const char* m_name;
    std::string m_left;
    std::vector<std::string> m_rows;
    ETBooleanValue m_result;
    // Rows whose value is read: the first TRUE ends the scan.
    int m_rowsRead;
};

void PrintTo(const CustomInCase& c, std::ostream* os)
{
    *os << c.m_name;
}

class ETInSQPredicateFunctorTest : public ::testing::TestWithParam<CustomInCase>
{
};

// Evaluates twice over one subquery. The read counts are checked between the two evaluations,
// because the second one reads the rows again.
TEST_P(ETInSQPredicateFunctorTest, TheFunctorDecidesEveryRow)
{
    const CustomInCase& c = GetParam();
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_VARCHAR);
    ETScriptedRelation* subquery = new ETScriptedRelation();
    for (const std::string& row : c.m_rows)
    {
        subquery->AddRow(Cells({row}));
    }
    int calls = 0;
    // The predicate takes ownership; the raw pointer is kept to ask the functor what it was bound
    // to.
    BytesEqualFunctor* functor = new BytesEqualFunctor(calls);
    ETInSQPredicate in(type.get(), SharedPtr<ETValueExpr>(ScriptedValue(c.m_left)), AutoPtr<ETRelationalExpr>(subquery),
        AutoPtr<DSIExtBinaryBooleanFunctor>(functor));
    // The functor's Evaluate takes no arguments and reads the two requests it is bound to, so the
    // constructor must have bound it to the predicate's own left and right requests.
    EXPECT_TRUE(functor->IsBoundTo(&in.GetLeftRequest(), &in.GetRightRequest()));

    EXPECT_STREQ(TruthName(c.m_result), TruthName(in.Evaluate()));
    EXPECT_EQ(c.m_rowsRead, subquery->Calls("RetrieveData"));
    // One functor call per row read: rows are not filtered for NULL before the functor sees them.
    EXPECT_EQ(c.m_rowsRead, calls);
    EXPECT_STREQ(TruthName(c.m_result), TruthName(in.Evaluate()));
    // Each evaluation resets the subquery once; without that the second would start after the rows
    // already passed.
    EXPECT_EQ(2, subquery->Calls("Reset"));
}

// Unlike the value list, a NULL value is handed to the functor, which answers UNKNOWN for both
// rows. An UNKNOWN row also counts in the result: "1" against ("2", "?") gives UNKNOWN, not FALSE.
// In MatchAfterUnknownRow the NULL row gives UNKNOWN, the second gives TRUE and ends the scan, so
// "2" is not read.
const CustomInCase CUSTOM_IN_CASES[] = {
    {"EmptyIsFalse", "1", {}, ET_FALSE, 0},
    {"EmptyIsFalseForNull", NUL, {}, ET_FALSE, 0},
    {"NullValueIsWhatTheFunctorSays", NUL, {"1", "2"}, ET_UNKNOWN, 2},
    {"MatchAfterUnknownRow", "1", {NUL, "1", "2"}, ET_TRUE, 2},
    {"UnknownRowWithoutMatch", "1", {"2", "?"}, ET_UNKNOWN, 2},
    {"NoMatch", "1", {"2", "3"}, ET_FALSE, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, ETInSQPredicateFunctorTest, ::testing::ValuesIn(CUSTOM_IN_CASES),
    [](const ::testing::TestParamInfo<CustomInCase>& info) { return std::string(info.param.m_name); });

// A missing functor is accepted at construction and refused only by Evaluate; the life cycle calls
// work without one.
TEST(ETInSQPredicateLifeTest, WithoutAFunctorOnlyASubclassEvaluates)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_VARCHAR);
    ETScriptedRelation* subquery = new ETScriptedRelation();
    ETScriptedValueExpr* left = ScriptedValue("1");
    ETInSQPredicate in(type.get(), SharedPtr<ETValueExpr>(left), AutoPtr<ETRelationalExpr>(subquery),
        AutoPtr<DSIExtBinaryBooleanFunctor>());
    EXPECT_EQ("InvalidOperation|Evaluate|ETree/Boolean/ETInSQPredicate", ThrownPlace([&] { in.Evaluate(); }));

    in.Open();
    EXPECT_EQ(1, left->Calls("Open"));
    EXPECT_EQ(1, subquery->Calls("Open"));
    EXPECT_TRUE(in.IsOpen());
    // With the value still open, closing the subquery alone is enough to make the predicate report
    // closed.
    subquery->Close();
    EXPECT_FALSE(in.IsOpen());
    in.Reset();
    EXPECT_EQ(1, left->Calls("Reset"));
    // A count of 1 also shows that the refused Evaluate above never reset the subquery.
    EXPECT_EQ(1, subquery->Calls("Reset"));
    EXPECT_EQ(subquery, in.GetChild(1));
}

// Passes a null type to make the constructor throw, then checks through reference counts that
// neither operand is leaked.
TEST(ETInSQPredicateLifeTest, AFailedConstructionReleasesTheValueAndDeletesTheSubquery)
{
    SharedPtr<ETValueExpr> left(ScriptedValue("1"));
    // The scripted relation owns the marker: its deletion shows the subquery was deleted.
    ETScriptedRelation* subquery = new ETScriptedRelation();
    SharedPtr<ETValueExpr> marker(ScriptedValue("marker"));
    subquery->AddChild(new ETNullPredicate(MakeType(SQL_VARCHAR).get(), marker, false));
    // One reference is the test's, the other belongs to the IS NULL node that the subquery owns.
    // The second goes away only if the subquery is deleted together with its children.
    EXPECT_EQ(2, marker->GetRefCount());
    EXPECT_EQ("InvalidArgument", ThrownPlace([&] {
        ETInSQPredicate in(nullptr, left, AutoPtr<ETRelationalExpr>(subquery), AutoPtr<DSIExtBinaryBooleanFunctor>());
    }).substr(0, 15));
    // Back to the test's own reference: the predicate's share of the value was released during the
    // throw.
    EXPECT_EQ(1, left->GetRefCount());
    EXPECT_EQ(1, marker->GetRefCount());
}

// ---- Node kinds, log lines, visits ----------------------------------------------------------

// A quantified node whose quantifier is the test's to choose.
template <typename Base>
class FreeQuantified : public Base
{
public:
    // The quantifier goes to the base unchecked, so a test can also pass a value outside the
    // enumeration. The operands are fresh scripted nodes that the base takes over.
    FreeQuantified(SEQuantifierType quantifier, SqlTypeMetadata* type)
        : Base(quantifier, type, SharedPtr<ETValueExpr>(new ETScriptedValueExpr()),
              AutoPtr<ETRelationalExpr>(new ETScriptedRelation()))
    {
    }
    // A fixed answer is enough, as the tests using this class ask for kinds, log lines and visits
    // and never evaluate it.
    ETBoolean Evaluate() override { return ET_UNKNOWN; }
};

// Appends a word per visit, so the final string shows both which method each node dispatched to
// and in what order. A node that called another node's visit method would change the text.
struct RecordingVisitor : ETNodeVisitor
{
    void VisitQuantifiedComparison(ETQuantifiedComparison*) override { m_visits += "QuantifiedComparison "; }
    void VisitCharQuantifiedComparison(ETCharQuantifiedComparison*) override { m_visits += "CharQuantifiedComparison "; }
    void VisitInSQPredicate(ETInSQPredicate*) override { m_visits += "InSQPredicate "; }
    void VisitInVLPredicate(ETInVLPredicate*) override { m_visits += "InVLPredicate "; }
    void VisitExistsPredicate(ETExistsPredicate*) override { m_visits += "ExistsPredicate "; }
    void VisitNullPredicate(ETNullPredicate*) override { m_visits += "NullPredicate "; }
    std::string m_visits;
};

// Puts one node of each kind, and both quantifiers for the two quantified ones, in a list and
// compares three joined results. The expected values follow the order in which the nodes are
// added, so a new node must be added at the same place in all three.
TEST(ETPredicateNodeTest, KindsLogLinesAndVisits)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_VARCHAR);
    int calls = 0;
    std::vector<std::unique_ptr<ETNode>> nodes;
    nodes.emplace_back(new FreeQuantified<ETQuantifiedComparison>(SE_QUANT_ALL, type.get()));
    nodes.emplace_back(new FreeQuantified<ETQuantifiedComparison>(SE_QUANT_ANY, type.get()));
    nodes.emplace_back(new FreeQuantified<ETCharQuantifiedComparison>(SE_QUANT_ALL, type.get()));
    nodes.emplace_back(new FreeQuantified<ETCharQuantifiedComparison>(SE_QUANT_ANY, type.get()));
    nodes.emplace_back(new ETInSQPredicate(type.get(), SharedPtr<ETValueExpr>(new ETScriptedValueExpr()),
        AutoPtr<ETRelationalExpr>(new ETScriptedRelation()), AutoPtr<DSIExtBinaryBooleanFunctor>()));
    nodes.emplace_back(new ETInVLPredicate(type.get(), SharedPtr<ETValueExpr>(new ETScriptedValueExpr()),
        AutoPtr<ETValueList>(new ETValueList()), AutoPtr<DSIExtBinaryBooleanFunctor>(new BytesEqualFunctor(calls))));
    nodes.emplace_back(new ETExistsPredicate(AutoPtr<ETRelationalExpr>(new ETScriptedRelation())));
    nodes.emplace_back(new ETNullPredicate(type.get(), SharedPtr<ETValueExpr>(new ETScriptedValueExpr()), true));

    std::string lines;
    std::vector<int> kinds;
    RecordingVisitor visitor;
    for (const auto& node : nodes)
    {
        lines += node->GetLogString().GetAsUTF8() + "|";
        // Stored as int, so the numeric value of each kind is checked and not just its name.
        kinds.push_back(node->GetNodeType());
        node->AcceptVisitor(&visitor);
    }
    EXPECT_EQ("ETQuantifiedComparison ALL|ETQuantifiedComparison ANY|ETCharQuantifiedComparison ALL|"
              "ETCharQuantifiedComparison ANY|ETInSQPredicate|ETInVLPredicate|ETExistsPredicate|ETNullPredicate|",
        lines);
    // ALL and ANY share a kind: 13 for both typed comparisons and 4 for both character ones. Then
    // come 7 and 8 for the two IN forms, 6 for EXISTS and 11 for IS NULL. Renumbering the
    // enumeration breaks this line.
    EXPECT_EQ((std::vector<int>{13, 13, 4, 4, 7, 8, 6, 11}), kinds);
    EXPECT_EQ("QuantifiedComparison QuantifiedComparison CharQuantifiedComparison CharQuantifiedComparison "
              "InSQPredicate InVLPredicate ExistsPredicate NullPredicate ",
        visitor.m_visits);
}

// Construction accepts the odd quantifier, since both nodes are built outside the checked calls;
// GetLogString is what refuses it.
TEST(ETPredicateNodeTest, AQuantifierOutsideTheTwoHasNoLogLine)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_INTEGER);
    const SEQuantifierType two = static_cast<SEQuantifierType>(2);
    FreeQuantified<ETQuantifiedComparison> typed(two, type.get());
    FreeQuantified<ETCharQuantifiedComparison> character(two, type.get());
    EXPECT_EQ("InvalidArgument|ETree/Boolean/ETQuantifiedComparison|69", ThrownText([&] { typed.GetLogString(); }));
    EXPECT_EQ("InvalidArgument|ETree/Boolean/ETCharQuantifiedComparison|56",
        ThrownText([&] { character.GetLogString(); }));
}

// Hangs two predicates under a scripted relation and that relation under EXISTS, so the dump has
// to pass from predicates to a relation and back.
TEST(ETPredicateNodeTest, ATreeOfPredicatesIsLoggedWhole)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_VARCHAR);
    int calls = 0;
    // The name given to a scripted node is its line in the dump, which makes its place easy to
    // find.
    ETScriptedRelation* rows = new ETScriptedRelation("rows");
    AutoPtr<ETValueList> list(new ETValueList());
    list->AddNode(SharedPtr<ETValueExpr>(new ETScriptedValueExpr("element")));
    rows->AddChild(new ETInVLPredicate(type.get(), SharedPtr<ETValueExpr>(new ETScriptedValueExpr("value")),
        std::move(list), AutoPtr<DSIExtBinaryBooleanFunctor>(new BytesEqualFunctor(calls))));
    rows->AddChild(new ETNullPredicate(type.get(), SharedPtr<ETValueExpr>(new ETScriptedValueExpr("operand")), false));
    ETExistsPredicate exists{AutoPtr<ETRelationalExpr>(rows)};
    // Each level is indented by four more spaces, children appear in the order they were added,
    // and the last line has no line break. The value list takes a line and a level of its own
    // between IN and its element.
    EXPECT_EQ("ETExistsPredicate\n"
              "    rows\n"
              "        ETInVLPredicate\n"
              "            value\n"
              "            ETValueList\n"
              "                element\n"
              "        ETNullPredicate\n"
              "            operand",
        ETTreeLog::DumpToString(&exists).GetAsUTF8());
}

// ---- Screening predicate --------------------------------------------------------------------

TEST(ETScreeningPredicateTest, AMoveOfARegisteredRelationMarksItInvalid)
{
    // The predicate takes ownership; the raw pointer is kept to check that GetBooleanExpr returns
    // this very node.
    ETScriptedBooleanExpr* condition = new ETScriptedBooleanExpr();
    ETScreeningPredicate screening{AutoPtr<ETBooleanExpr>(condition)};
    EXPECT_EQ(condition, screening.GetBooleanExpr());
    EXPECT_TRUE(screening.IsCacheInvalid()) << "the first use computes";

    ETScriptedRelation relation;
    relation.AddRow({"1"});
    // The relation is given the address of the predicate and not ownership. Being declared later,
    // the relation is destroyed first.
    relation.RegisterCacheInvalidationListener(&screening);
    // A new predicate already reports an invalid cache, so the mark must be cleared here;
    // otherwise the last check would pass without any notification.
    screening.SetCacheInvalid(false);
    relation.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_TRUE(relation.Move(ETMoveRequest{Orvex::DSI::DIR_NEXT, 0}));
    EXPECT_TRUE(screening.IsCacheInvalid());
}

// A screening predicate cannot exist without its condition: the constructor throws, so no method
// has to deal with an empty one.
TEST(ETScreeningPredicateTest, RefusesAMissingCondition)
{
    EXPECT_EQ("InvalidArgument|ETree/Boolean/ETScreeningPredicate|21",
        ThrownText([] { ETScreeningPredicate none{AutoPtr<ETBooleanExpr>()}; }));
}

} // namespace
