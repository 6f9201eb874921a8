/*
 * Tests the procedure base class through a fake, and the descriptions of procedure parameters. The
 * procedure tests cover its names, the results it offers, what Close does to them, and how a
 * return value is recognised from the parameter list. They also pin down ownership: results
 * supplied by the procedure's author must survive both Close and the destruction of the procedure.
 * The metadata tests cover the setters that influence each other and check that copies share no
 * state, calling EnsureTypedDataSingletons before they build a parameter.
 */
#include "FakeProcedure.h"

#include "../AETree/AETableTestNodes.h"

#include "DSI/DSIResults.h"
#include "DSI/DSISimpleRowCountResult.h"
#include "DSI/IResult.h"
#include "Support/ErrorException.h"
#include "Support/SharedPtr.h"

#include <gtest/gtest.h>

using namespace DSIExtTest;
using Orvex::DSI::DSIResults;
using Orvex::DSI::IResult;
using Orvex::Support::orvex_wstring;

namespace {

TEST(DSIExtProcedureTest, NamesAndAnEmptyNameRefused)
{
    FakeProcedure procedure({});
    // One string is reused as the output of all three getters, so each call has to overwrite what
    // the previous one left.
    orvex_wstring name;
    procedure.GetCatalogName(name);
    EXPECT_EQ("k", name.GetAsUTF8());
    procedure.GetSchemaName(name);
    EXPECT_EQ("s", name.GetAsUTF8());
    procedure.GetProcedureName(name);
    EXPECT_EQ("proc", name.GetAsUTF8());

    // A minimal procedure whose name the test can choose. Only its constructor matters here, so
    // the overrides do nothing or return null.
    struct NamedBy : DSIExtProcedure
    {
        explicit NamedBy(const orvex_wstring& name) : DSIExtProcedure(orvex_wstring(L"k"), orvex_wstring(L"s"), name) {}
        void Execute(std::vector<DSIExtParameterValue>&) override {}
        std::vector<DSIExtParameterMetadata>* GetParameters() override { return nullptr; }
        Orvex::DSI::IResults* ProvideResults() override { return nullptr; }
    };
    // Covers both ways to get an empty name, a default-constructed string and one made from an
    // empty literal, as both must be refused.
    for (const orvex_wstring& empty : {orvex_wstring(), orvex_wstring(L"")})
    {
        try
        {
            NamedBy procedureWithoutName(empty);
            // Reached only if the constructor did not throw. FAIL records the failure and leaves
            // the test by returning, so the catch below does not see it.
            FAIL() << "an empty name was taken";
        }
        catch (const Orvex::Support::ErrorException& e)
        {
            EXPECT_EQ("LogicError", e.GetMessageKeyOrText().GetAsUTF8());
            // Asserted and not merely expected, because the next lines index both parameters.
            ASSERT_EQ(2u, e.GetMessageParams().size());
            EXPECT_EQ("DSIExtProcedure", e.GetMessageParams()[0].GetAsUTF8());
            EXPECT_EQ("101", e.GetMessageParams()[1].GetAsUTF8());
        }
    }
}

TEST(DSIExtProcedureTest, WithoutResultsOfItsOwnOneUnknownRowCountIsKept)
{
    FakeProcedure procedure({});
    Orvex::DSI::IResults* results = procedure.GetResults();
    ASSERT_NE(nullptr, results);
    // The same pointer on a second call shows that the default collection is kept and not rebuilt
    // for each request.
    EXPECT_EQ(results, procedure.GetResults());
    ASSERT_EQ(1, results->GetResultsCount());
    IResult* count = results->GetCurrentResult();
    EXPECT_EQ(Orvex::DSI::RESULT_ROW_COUNT, count->GetResultType());
    // The complement of 0 sets every bit, which gives the largest value of the type. The test
    // takes it as the mark of an unknown count, which keeps it apart from a real count of 0.
    EXPECT_EQ(~std::uintptr_t(0), count->GetRowCount());
    // A row count has no cursor to close.
    EXPECT_NO_THROW(procedure.Close());
}

TEST(DSIExtProcedureTest, OwnResultsAreAskedForEachTimeAndStayTheProcedures)
{
    // Declared outside the inner block so that it outlives the procedure and can still be
    // inspected once the procedure is gone.
    DSIResults own;
    std::vector<AETestNodes::FakeResultSet*> sets;
    for (int i = 0; i < 3; ++i)
    {
        // The plain pointers are kept beside the collection so that the close counts can be read
        // later.
        sets.push_back(new AETestNodes::FakeResultSet("k", "s", "r", {{"a"}}));
        own.AddResult(sets.back());
    }
    // Puts a result without a cursor among the result sets, so Close has to cope with both kinds
    // in one pass.
    own.AddResult(new Orvex::DSI::DSISimpleRowCountResult(4));
    bool deleted = false;
    {
        FakeProcedure procedure({}, &own, true, &deleted);
        EXPECT_EQ(&own, procedure.GetResults());
        EXPECT_EQ(&own, procedure.GetResults());
        // Moves off the first result before Close. Closing only from the current position would
        // miss sets[0], and without a rewind the collection would not be back at sets[0] in the
        // check below.
        own.Next();
        procedure.Close();
    }
    // The flag is set through the pointer handed to the fake, and the block's end has destroyed
    // the procedure by now.
    EXPECT_TRUE(deleted);
    // Every cursor closed, the collection back at its start, and the results still there.
    for (AETestNodes::FakeResultSet* set : sets)
    {
        // Exactly 1 is checked after destruction, so it also shows that the destructor did not
        // close the cursors a second time.
        EXPECT_EQ(1, set->m_closes);
    }
    EXPECT_EQ(sets[0], own.GetCurrentResult());
    // Three result sets plus one row count make 4. That the row count was also created with the
    // value 4 has no bearing on this.
    EXPECT_EQ(4, own.GetResultsCount());
}

TEST(DSIExtProcedureTest, ReturnValueIsTheFirstParameterOfTypeFive)
{
    // The label is printed with a failure, as the cases share one test body.
    struct Case
    {
        const char* m_label;
        // False stands for a procedure that has no parameter list at all, which must give the same
        // answer as an empty list and not be dereferenced.
        bool m_hasList;
        std::vector<ParameterDef> m_parameters;
        bool m_hasReturnValue;
    };
    // Position decides: a return value in second place, as in "input first", does not count, and
    // neither does an output parameter in first place.
    const std::vector<Case> cases = {
        {"no list", false, {}, false},
        {"empty list", true, {}, false},
        {"input first", true, {{0}, {1, Orvex::DSI::DSI_PARAM_RETURN_VALUE}}, false},
        {"output first", true, {{0, Orvex::DSI::DSI_PARAM_OUTPUT}}, false},
        {"return value first", true, {{0, Orvex::DSI::DSI_PARAM_RETURN_VALUE}, {1}}, true},
    };
    for (const Case& c : cases)
    {
        FakeProcedure procedure(c.m_parameters, nullptr, c.m_hasList);
        EXPECT_EQ(c.m_hasReturnValue, procedure.HasReturnValue()) << c.m_label;
    }
}

TEST(DSIExtParameterMetadataTest, NewParameterAndItsSetters)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    DSIExtParameterMetadata parameter(2, Orvex::DSI::DSI_PARAM_INPUT_OUTPUT, SQL_VARCHAR, false, true);
    EXPECT_EQ(2, parameter.GetParameterNumber());
    EXPECT_EQ(Orvex::DSI::DSI_PARAM_INPUT_OUTPUT, parameter.GetParameterType());
    EXPECT_EQ(SQL_VARCHAR, parameter.GetSqlType());
    EXPECT_TRUE(parameter.HasDefaultValue());
    EXPECT_TRUE(parameter.IsUnnamed());
    EXPECT_EQ(Orvex::DSI::DSI_NULLABLE, parameter.IsNullable());
    EXPECT_FALSE(parameter.IsCaseSensitive());

    // Clearing the flag alone changes nothing while there is no name. Setting a name makes the
    // parameter named, and SetUnnamed(true) further down overrides the name again.
    parameter.SetUnnamed(false);
    EXPECT_TRUE(parameter.IsUnnamed());
    parameter.SetName(orvex_wstring(L"p"));
    EXPECT_FALSE(parameter.IsUnnamed());
    EXPECT_EQ("p", parameter.GetName().GetAsUTF8());
    parameter.SetUnnamed(true);
    EXPECT_TRUE(parameter.IsUnnamed());

    // Length and interval precision are one stored value, so the 20 set here comes back through
    // both getters and through the type description.
    parameter.SetLength(20);
    EXPECT_EQ(20u, parameter.GetLength());
    EXPECT_EQ(20, parameter.GetIntervalPrecision());
    EXPECT_EQ(20u, parameter.GetMetadata()->GetLengthOrIntervalPrecision());

    // Precision and scale are set after the change of type, so they apply to SQL_DECIMAL and no
    // longer to the SQL_VARCHAR the parameter started with.
    parameter.SetSQLType(SQL_DECIMAL);
    parameter.SetPrecision(12);
    parameter.SetScale(3);
    EXPECT_EQ(SQL_DECIMAL, parameter.GetSqlType());
    EXPECT_EQ(12, parameter.GetPrecision());
    EXPECT_EQ(3, parameter.GetScale());
    EXPECT_EQ(10, parameter.GetNumPrecRadix());

    DSIExtParameterMetadata time(0, Orvex::DSI::DSI_PARAM_INPUT, SQL_TYPE_TIMESTAMP, false, false);
    // Limits depend on the type: a precision of 12 was accepted for the decimal above, yet 10 is
    // refused for a timestamp.
    EXPECT_THROW(time.SetPrecision(10), Orvex::Support::ErrorException);
}

TEST(DSIExtParameterMetadataTest, CopyHasItsOwnTypeDescription)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    std::vector<DSIExtParameterMetadata> list;
    list.emplace_back(0, Orvex::DSI::DSI_PARAM_INPUT, SQL_VARCHAR, false, false);
    list[0].SetLength(5);
    std::vector<DSIExtParameterMetadata> copy = list;
    // Destroys the originals, so reading the copy afterwards would fail if it still pointed at
    // their type description.
    list.clear();
    ASSERT_EQ(1u, copy.size());
    EXPECT_EQ(5u, copy[0].GetLength());
    DSIExtParameterMetadata assigned(1, Orvex::DSI::DSI_PARAM_OUTPUT, SQL_INTEGER, false, false);
    assigned = copy[0];
    // Changes the source after the assignment. The assigned object must keep 5 while copy[0] moves
    // on to 7, which rules out a shared description on the assignment path as well.
    copy[0].SetLength(7);
    EXPECT_EQ(5u, assigned.GetLength());
    EXPECT_NE(copy[0].GetMetadata(), assigned.GetMetadata());
}

} // namespace

namespace {

// Lists are copied by value, so a copy or an assignment must carry every field, not only the type.
TEST(DSIExtParameterMetadataTest, CopyAndAssignmentCarryEveryField)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    // Number, parameter type, SQL type and both flags all differ from those that the assignment
    // target is built with below, so a field that the assignment leaves out shows up as a
    // mismatch.
    DSIExtParameterMetadata source(3, Orvex::DSI::DSI_PARAM_OUTPUT, SQL_DECIMAL, true, true);
    source.SetName(orvex_wstring(L"amount"));
    source.SetNullable(Orvex::DSI::DSI_NO_NULLS);
    source.SetCaseSensitive(true);
    source.SetPrecision(14);
    source.SetScale(4);

    DSIExtParameterMetadata copied(source);
    DSIExtParameterMetadata assigned(0, Orvex::DSI::DSI_PARAM_INPUT, SQL_INTEGER, false, false);
    assigned = source;
    // The copy constructor and the assignment operator are separate code paths, so the same checks
    // run on the result of each.
    for (DSIExtParameterMetadata* copy : {&copied, &assigned})
    {
        EXPECT_EQ(3, copy->GetParameterNumber());
        EXPECT_EQ(Orvex::DSI::DSI_PARAM_OUTPUT, copy->GetParameterType());
        EXPECT_EQ(SQL_DECIMAL, copy->GetSqlType());
        // Compared with the source and not with a constant, because what matters here is that the
        // copy agrees with it.
        EXPECT_EQ(source.IsUnsigned(), copy->IsUnsigned());
        EXPECT_EQ(source.GetUserDataType(), copy->GetUserDataType());
        EXPECT_TRUE(copy->HasDefaultValue());
        EXPECT_FALSE(copy->IsUnnamed());
        EXPECT_EQ("amount", copy->GetName().GetAsUTF8());
        EXPECT_EQ(Orvex::DSI::DSI_NO_NULLS, copy->IsNullable());
        EXPECT_TRUE(copy->IsCaseSensitive());
        EXPECT_EQ(14, copy->GetPrecision());
        EXPECT_EQ(4, copy->GetScale());
    }

    // An unnamed parameter stays unnamed in its copies.
    DSIExtParameterMetadata unnamed(1, Orvex::DSI::DSI_PARAM_INPUT, SQL_INTEGER, false, false);
    // The target still carries the name "amount" from the assignment above, so this also checks
    // that assigning an unnamed parameter takes the named state away.
    assigned = unnamed;
    EXPECT_TRUE(DSIExtParameterMetadata(unnamed).IsUnnamed());
    EXPECT_TRUE(assigned.IsUnnamed());
}

} // namespace
