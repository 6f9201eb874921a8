/*
 * Checks how a parameter marker gets its SQL type from the place it holds in a tree, and how its
 * number, default, bound type and input data behave. A test creates markers on an engine context,
 * puts them beside typed columns, literals or functions, and then asks the marker for its
 * metadata. TreeKit builds the trees of the typing table, and its static helpers also serve the
 * single tests further down. Procedure calls and INSERT rows have case tables of their own, since
 * there the type comes from a declared parameter or a target column.
 */
#include "AEEngineContextFixture.h"
#include "AETableTestNodes.h"
#include "AEValueTestNodes.h"

#include "../DSIExt/FakeProcedure.h"

#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace AETestNodes;
namespace SE = Orvex::SQLEngine;
using SE::AEParameter;
using SE::AEValueList;

namespace {

// The error key, or "nothing thrown".
template <typename Call>
std::string KeyOf(Call call)
{
    // Turning both outcomes into text lets one EXPECT_EQ cover success and failure. Only
    // ErrorException is translated; another exception type passes through to gtest.
    try
    {
        call();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        return e.GetMessageKeyOrText().GetAsUTF8();
    }
    return "nothing thrown";
}

// Builds the trees of one case: every marker shares the context, and Probe() is the one checked.
class TreeKit
{
public:
    // The flag goes to the engine context and decides whether a length taken from a neighbour is
    // raised: VARCHAR(20) gives the marker 100 with it and 20 without.
    explicit TreeKit(bool widen) : m_context(widen) {}

    // Creates marker number 1 and remembers it in m_probe. A second call would replace the
    // remembered pointer, so a case calls this once.
    SharedPtr<AEValueExpr> Probe()
    {
        auto* marker = new AEParameter(1, false, m_context.Get());
        // The returned pointer is typed as a plain value expression, so the marker is kept here
        // under its own type for the checks that follow.
        m_probe = marker;
        return SharedPtr<AEValueExpr>(marker);
    }
    // A further marker that is not remembered. Its number defaults to 2 so that it differs from
    // the probe, because markers compare equal by number.
    SharedPtr<AEValueExpr> Other(std::uint16_t number = 2)
    {
        return SharedPtr<AEValueExpr>(new AEParameter(number, false, m_context.Get()));
    }
    // Makes a typed neighbour. With length 0 the lengths stay as SetType left them.
    static SharedPtr<AEValueExpr> Column(short sqlType, unsigned int length = 0)
    {
        auto* value = new FakeValue(AE_NT_COLUMN, "c");
        // The shared pointer takes the node before the setters run, so an exception from one of
        // them cannot leak it.
        SharedPtr<AEValueExpr> held(value);
        value->SetType(sqlType);
        if (0 != length)
        {
            value->GetMetadata()->SetLengthOrIntervalPrecision(length);
            // Octets equal characters here, which fits narrow text and binary. A test that needs
            // another ratio sets the octet length again afterwards.
            value->GetMetadata()->SetOctetLength(length);
            value->GetColumnMetadata()->m_columnLength = length;
        }
        return held;
    }
    static SharedPtr<AEValueExpr> Literal(SE::PSLiteralType kind, const wchar_t* text)
    {
        return SharedPtr<AEValueExpr>(new SE::AELiteral(kind, orvex_wstring(text), false, false, true));
    }
    // A marker typed from this literal is expected to become an unsigned SMALLINT, which tells it
    // apart from the INTEGER fallback and from the DOUBLE columns.
    static SharedPtr<AEValueExpr> One() { return Literal(SE::PS_LITERAL_USINT, L"1"); }
    // Keeps the order of the values, which matters for rows, IN lists and function arguments.
    // Ownership of the list passes to the caller and from there into the node being built.
    static AutoPtr<AEValueList> List(const std::vector<SharedPtr<AEValueExpr>>& values)
    {
        AutoPtr<AEValueList> list(new AEValueList());
        for (const auto& value : values)
        {
            list->AddNode(value);
        }
        return list;
    }
    // Both sides are lists, so the same helper builds a single comparison (one value each) and a
    // row comparison such as (a, ?) = (1, 1).
    AutoPtr<AENode> Equal(const std::vector<SharedPtr<AEValueExpr>>& left, const std::vector<SharedPtr<AEValueExpr>>& right)
    {
        return AutoPtr<AENode>(new SE::AEComparison(&m_handler, SE::SE_COMP_EQUAL, List(left), List(right)));
    }
    AutoPtr<AENode> In(const std::vector<SharedPtr<AEValueExpr>>& left, const std::vector<SharedPtr<AEValueExpr>>& right)
    {
        // The predicate takes its right side as a general node, so the list is detached from its
        // typed pointer and wrapped again without changing the owner.
        return AutoPtr<AENode>(new SE::AEInPredicate(&m_handler, List(left), AutoPtr<AENode>(List(right).Detach())));
    }
    SharedPtr<AEValueExpr> Add(SharedPtr<AEValueExpr> left, SharedPtr<AEValueExpr> right)
    {
        return SharedPtr<AEValueExpr>(new SE::AEAdd(&m_handler, std::move(left), std::move(right)));
    }
    // CASE operand WHEN value THEN result ... [ELSE result] END.
    SharedPtr<AEValueExpr> Simple(SharedPtr<AEValueExpr> operand,
        const std::vector<std::pair<SharedPtr<AEValueExpr>, SharedPtr<AEValueExpr>>>& clauses,
        SharedPtr<AEValueExpr> elseValue = SharedPtr<AEValueExpr>())
    {
        // Each pair becomes one WHEN clause, in the given order. Without an ELSE the node receives
        // a null pointer.
        AutoPtr<AEValueList> list(new AEValueList());
        for (const auto& clause : clauses)
        {
            list->AddNode(SharedPtr<AEValueExpr>(new SE::AESimpleWhenClause(clause.first, clause.second)));
        }
        return SharedPtr<AEValueExpr>(new SE::AESimpleCase(std::move(operand), std::move(list), std::move(elseValue), &m_handler));
    }
    // The items stand over a dummy table, so nothing below the projection offers a type. A bare
    // marker here ends as INTEGER even beside a DOUBLE item.
    static AutoPtr<AENode> Select(const std::vector<SharedPtr<AEValueExpr>>& items)
    {
        return AutoPtr<AENode>(new SE::AEProject(AutoPtr<SE::AERelationalExpr>(new SE::AEDummyTable()), List(items)));
    }
    // The percent flag alone changes the type expected for the count: BIGINT for a number of rows,
    // DOUBLE for a percentage, both requested as unsigned.
    static AutoPtr<AENode> Top(SharedPtr<AEValueExpr> count, bool isPercent)
    {
        return AutoPtr<AENode>(new SE::AETop(AutoPtr<SE::AERelationalExpr>(new SE::AEDummyTable()), std::move(count), isPercent));
    }
    // A function whose expected arguments are INTEGER then VARCHAR(30).
    static SharedPtr<AEValueExpr> Function(const std::vector<SharedPtr<AEValueExpr>>& arguments)
    {
        // The function owns its expected types.
        SqlTypeMetadata* text = MakeType(SQL_VARCHAR);
        // The length 30 is what the argument tests look for. It stays 30 although the kit widens
        // by default, so an expected argument type is taken as it is.
        text->SetLengthOrIntervalPrecision(30);
        text->SetOctetLength(30);
        return SharedPtr<AEValueExpr>(new SE::AEScalarFn(orvex_wstring(L"F"), SE::SEScalarFnID(0),
            AutoPtr<SqlTypeMetadata>(MakeType(SQL_VARCHAR)), AutoPtr<Orvex::DSI::DSIColumnMetadata>(),
            List(arguments), {MakeType(SQL_INTEGER), text}));
    }
    // Gives a value expression a parent that supplies no type, so what the marker gets must come
    // from inside the expression.
    static AutoPtr<AENode> Hold(SharedPtr<AEValueExpr> value) { return Select({std::move(value)}); }

    // Not an owner: the pointer is good while the tree holding the marker lives. It is null until
    // Probe() runs.
    AEParameter* m_probe = nullptr;
    // Nodes receive this handler by address, so the kit has to outlive the trees it builds.
    SE::DSIExtCoercionHandler m_handler;

private:
    EngineContextFixture m_context;
};

// One row of the typing table: a tree to build and the type its probe must end with. The widening
// flag comes last with a default, so just the cases that switch it off name it.
struct TypingCase
{
    // Used as the gtest parameter name, so it must be unique in the table and made of letters and
    // digits.
    const char* m_name;
    // Must call Probe() on the kit it is given; the test stops if no probe was recorded.
    std::function<AutoPtr<AENode>(TreeKit&)> m_build;
    short m_type;
    // The unsigned request the type is made with.
    bool m_unsigned;
    // 0: not checked.
    unsigned int m_length;
    bool m_widen = true;
};

class AEParameterTypingTest : public testing::TestWithParam<TypingCase>
{
};

TEST_P(AEParameterTypingTest, TakesTheTypeOfWhereItStands)
{
    const TypingCase& c = GetParam();
    TreeKit kit(c.m_widen);
    // Declared after the kit, so it is destroyed first, while the handler and context given to its
    // nodes still exist.
    AutoPtr<AENode> tree;
    // Node constructors can already ask a marker for its type and throw, so building is checked as
    // well. ASSERT ends the test before a missing probe could be dereferenced.
    ASSERT_EQ("nothing thrown", KeyOf([&] { tree = c.m_build(kit); }));
    ASSERT_NE(nullptr, kit.m_probe);
    SqlTypeMetadata* type = kit.m_probe->GetMetadata();
    ASSERT_NE(nullptr, type);
    EXPECT_EQ(c.m_type, type->GetSqlType());
    // The factory decides which types can be signed at all.
    EXPECT_EQ(AutoPtr<SqlTypeMetadata>(MakeType(c.m_type, c.m_unsigned))->IsUnsigned(), type->IsUnsigned());
    if (0 != c.m_length)
    {
        EXPECT_EQ(c.m_length, type->GetLengthOrIntervalPrecision());
    }
}

using Kit = TreeKit;
using Pairs = std::vector<std::pair<SharedPtr<AEValueExpr>, SharedPtr<AEValueExpr>>>;

// The lengths show the widening rule: short text is raised to 100 and short binary to 50, while a
// longer length stays. VARCHAR(20) gives 100, VARBINARY(10) gives 50 and VARCHAR(300) stays 300.
// INTEGER is the result when no neighbour has a type to offer, as with two markers compared or
// added.
INSTANTIATE_TEST_SUITE_P(Contexts, AEParameterTypingTest,
    testing::Values(
        TypingCase{"SelectListItemsDoNotTypeEachOther",
            [](Kit& k) { return Kit::Select({k.Probe(), Kit::Column(SQL_DOUBLE)}); }, SQL_INTEGER, false, 0},
        TypingCase{"ComparedCharacterColumnWidened",
            [](Kit& k) { return k.Equal({Kit::Column(SQL_VARCHAR, 20)}, {k.Probe()}); }, SQL_VARCHAR, false, 100},
        TypingCase{"ComparedCharacterColumnKeptWithoutWidening",
            [](Kit& k) { return k.Equal({Kit::Column(SQL_VARCHAR, 20)}, {k.Probe()}); }, SQL_VARCHAR, false, 20,
            false},
        TypingCase{"LongerColumnKeepsItsLength",
            [](Kit& k) { return k.Equal({Kit::Column(SQL_VARCHAR, 300)}, {k.Probe()}); }, SQL_VARCHAR, false, 300},
        TypingCase{"BinaryNeighbourWidenedToBinaryLimit",
            [](Kit& k) {
                // The probe is the only THEN, so its type comes from the ELSE. The INTEGER operand
                // and the literal WHEN value must not influence it.
                return Kit::Hold(k.Simple(Kit::Column(SQL_INTEGER), Pairs{{Kit::One(), k.Probe()}}, Kit::Column(SQL_VARBINARY, 10)));
            },
            SQL_VARBINARY, false, 50},
        TypingCase{"AddedToLiteral",
            [](Kit& k) { return Kit::Hold(k.Add(k.Probe(), Kit::One())); }, SQL_SMALLINT, true, 0},
        TypingCase{"ComparedWithMarker", [](Kit& k) { return k.Equal({k.Probe()}, {k.Other()}); }, SQL_INTEGER, false, 0},
        TypingCase{"AddedToMarker", [](Kit& k) { return Kit::Hold(k.Add(k.Probe(), k.Other())); }, SQL_INTEGER, false, 0},
        TypingCase{"NegatedMarkerComparedWithColumn",
            [](Kit& k) {
                // The marker is not a direct child of the comparison. The search has to go up
                // through the negation to reach the DOUBLE on the other side.
                return k.Equal({SharedPtr<AEValueExpr>(new SE::AENegate(k.Probe()))}, {Kit::Column(SQL_DOUBLE)});
            },
            SQL_DOUBLE, false, 0},
        TypingCase{"RenamedMarkerComparedWithColumn",
            [](Kit& k) {
                // The same climb through a rename, this time with the marker on the right side of
                // the comparison.
                return k.Equal({Kit::Column(SQL_DOUBLE)}, {SharedPtr<AEValueExpr>(new SE::AERename(k.Probe(), orvex_wstring(L"r")))});
            },
            SQL_DOUBLE, false, 0},
        TypingCase{"InListTypesFromItsOwnList",
            [](Kit& k) { return k.In({Kit::Column(SQL_DOUBLE)}, {k.Probe(), Kit::One()}); }, SQL_SMALLINT, true, 0},
        TypingCase{"InOperandTypesFromTheList",
            [](Kit& k) { return k.In({k.Probe()}, {Kit::One(), Kit::Column(SQL_DOUBLE)}); }, SQL_SMALLINT, true, 0},
        TypingCase{"InListOfMarkersTypesFromTheTestedValue",
            [](Kit& k) { return k.In({Kit::Column(SQL_DOUBLE)}, {k.Other(2), k.Probe(), k.Other(3)}); }, SQL_DOUBLE,
            false, 0},
        TypingCase{"InListMarkersTakeALaterValuesType",
            [](Kit& k) { return k.In({Kit::Column(SQL_DOUBLE)}, {k.Other(2), k.Probe(), k.Other(3), Kit::One()}); },
            SQL_SMALLINT, true, 0},
        TypingCase{"InListNegatedMarkersPassedOver",
            [](Kit& k) {
                // The negated marker has no type of its own to give, so the probe takes the
                // VARCHAR(20) after it, widened to 100. DOUBLE would mean that the tested value
                // was preferred over the list.
                return k.In({Kit::Column(SQL_DOUBLE)},
                    {SharedPtr<AEValueExpr>(new SE::AENegate(k.Other(2))), k.Probe(), Kit::Column(SQL_VARCHAR, 20)});
            },
            SQL_VARCHAR, false, 100},
        TypingCase{"RowElementTypesFromItsOwnRow",
            [](Kit& k) { return k.Equal({Kit::Column(SQL_DOUBLE), k.Probe()}, {Kit::One(), Kit::One()}); }, SQL_DOUBLE,
            false, 0},
        TypingCase{"RowOfMarkersTypesFromTheOtherRow",
            [](Kit& k) { return k.Equal({k.Other(), k.Probe()}, {Kit::Column(SQL_DOUBLE), Kit::One()}); }, SQL_DOUBLE,
            false, 0},
        TypingCase{"LikePatternTypesFromTheValue",
            [](Kit& k) {
                // The null third operand means there is no ESCAPE, so the tested value is the one
                // source for the pattern's type.
                return AutoPtr<AENode>(new SE::AELikePredicate(&k.m_handler, Kit::Column(SQL_VARCHAR, 20), k.Probe(),
                    SharedPtr<AEValueExpr>()));
            },
            SQL_VARCHAR, false, 100},
        TypingCase{"TopCount", [](Kit& k) { return Kit::Top(k.Probe(), false); }, SQL_BIGINT, true, 0},
        TypingCase{"TopPercent", [](Kit& k) { return Kit::Top(k.Probe(), true); }, SQL_DOUBLE, true, 0},
        TypingCase{"FunctionArgumentTakesItsExpectedType",
            [](Kit& k) { return Kit::Hold(Kit::Function({Kit::One(), k.Probe()})); },
            SQL_VARCHAR, false, 30},
        TypingCase{"CaseOperandTakesTheWhenValuesType",
            [](Kit& k) {
                // The THEN is a character literal on purpose: a probe typed from a result instead
                // of the WHEN value would show up as text, not DOUBLE.
                return Kit::Hold(k.Simple(k.Probe(), Pairs{{Kit::Column(SQL_DOUBLE), Kit::Literal(SE::PS_LITERAL_CHARSTR, L"a")}}));
            },
            SQL_DOUBLE, false, 0},
        TypingCase{"WhenValueTakesTheCaseOperandsType",
            [](Kit& k) {
                // The reverse direction: the WHEN value looks to the operand and, again, not to
                // the character THEN beside it.
                return Kit::Hold(k.Simple(Kit::Column(SQL_DOUBLE), Pairs{{k.Probe(), Kit::Literal(SE::PS_LITERAL_CHARSTR, L"a")}}));
            },
            SQL_DOUBLE, false, 0},
        TypingCase{"NegatedWhenValueTakesTheCaseOperandsType",
            [](Kit& k) {
                // A negation between the marker and its WHEN clause does not hide the operand's
                // type.
                return Kit::Hold(k.Simple(Kit::Column(SQL_DOUBLE),
                    Pairs{{SharedPtr<AEValueExpr>(new SE::AENegate(k.Probe())), Kit::Literal(SE::PS_LITERAL_CHARSTR, L"a")}}));
            },
            SQL_DOUBLE, false, 0},
        TypingCase{"ThenTakesAnotherThensType",
            [](Kit& k) {
                // DOUBLE occurs only in the second THEN, so the result proves that one THEN is
                // typed from another and not from the operand or the WHEN values.
                return Kit::Hold(k.Simple(Kit::Column(SQL_INTEGER),
                    Pairs{{Kit::One(), k.Probe()}, {Kit::One(), Kit::Column(SQL_DOUBLE)}}));
            },
            SQL_DOUBLE, false, 0},
        TypingCase{"TwoThenMarkersEndWithoutAType",
            [](Kit& k) {
                // Neither THEN has a type and there is no ELSE, so the probe falls back to
                // INTEGER. The DOUBLE operand shows that the tested value is not used for results.
                return Kit::Hold(k.Simple(Kit::Column(SQL_DOUBLE), Pairs{{Kit::One(), k.Probe()}, {Kit::One(), k.Other()}}));
            },
            SQL_INTEGER, false, 0},
        TypingCase{"TwoThenMarkersTakeTheElse",
            [](Kit& k) {
                // The other THEN is a marker without a type, so the search goes on to the ELSE and
                // finds DOUBLE.
                return Kit::Hold(k.Simple(Kit::Column(SQL_INTEGER), Pairs{{Kit::One(), k.Probe()}, {Kit::One(), k.Other()}},
                    Kit::Column(SQL_DOUBLE)));
            },
            SQL_DOUBLE, false, 0},
        TypingCase{"ThenTakesAnElseColumn",
            [](Kit& k) {
                return Kit::Hold(k.Simple(Kit::Column(SQL_INTEGER), Pairs{{Kit::One(), k.Probe()}}, Kit::Column(SQL_DOUBLE)));
            },
            SQL_DOUBLE, false, 0},
        TypingCase{"ThenTakesAnElseLiteral",
            [](Kit& k) {
                // The type is the literal's CHAR, but the length is the widened 100 and not the
                // three characters of the text.
                return Kit::Hold(k.Simple(Kit::Column(SQL_INTEGER), Pairs{{Kit::One(), k.Probe()}},
                    Kit::Literal(SE::PS_LITERAL_CHARSTR, L"abc")));
            },
            SQL_CHAR, false, 100},
        TypingCase{"ThenTakesAnElseFunction",
            [](Kit& k) {
                // The type comes from the function's return type. The length is left unchecked by
                // the 0.
                return Kit::Hold(k.Simple(Kit::Column(SQL_INTEGER), Pairs{{Kit::One(), k.Probe()}},
                    Kit::Function({Kit::One()})));
            },
            SQL_VARCHAR, false, 0},
        TypingCase{"ThenBesideAnElseMarker",
            [](Kit& k) { return Kit::Hold(k.Simple(Kit::Column(SQL_DOUBLE), Pairs{{Kit::One(), k.Probe()}}, k.Other())); },
            SQL_INTEGER, false, 0},
        TypingCase{"NegatedElseTakesTheThenType",
            [](Kit& k) {
                // An ELSE looks to the THEN values, and a negation around the marker does not stop
                // it.
                return Kit::Hold(k.Simple(Kit::Column(SQL_INTEGER), Pairs{{Kit::One(), Kit::Column(SQL_DOUBLE)}},
                    SharedPtr<AEValueExpr>(new SE::AENegate(k.Probe()))));
            },
            SQL_DOUBLE, false, 0},
        TypingCase{"ElseTakesTheThenType",
            [](Kit& k) {
                return Kit::Hold(k.Simple(Kit::Column(SQL_INTEGER), Pairs{{Kit::One(), Kit::Column(SQL_DOUBLE)}}, k.Probe()));
            },
            SQL_DOUBLE, false, 0}),
    [](const testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.m_name); });

// One procedure call: the parameters the procedure declares, the shape of the call, and what the
// probed marker must report.
struct ProcedureCase
{
    const char* m_name;
    std::vector<DSIExtTest::ParameterDef> m_parameters;
    // True when the call has the leading "? =" marker. That marker is then counted in m_arguments
    // and has index 0.
    bool m_callHasReturnValue;
    unsigned int m_arguments;
    // A zero-based index into the markers; the marker's own number is one higher.
    unsigned int m_probe;
    short m_type;
    Orvex::DSI::DSIParameterType m_direction;
};

class AEParameterProcedureTest : public testing::TestWithParam<ProcedureCase>
{
protected:
    EngineContextFixture m_context;
};

TEST_P(AEParameterProcedureTest, TakesTheParameterItStandsFor)
{
    const ProcedureCase& c = GetParam();
    AutoPtr<AEValueList> arguments(new AEValueList());
    std::vector<AEParameter*> markers;
    // Marker numbers start at 1, since 0 is refused by the constructor. The raw pointers stay
    // usable because the argument list owns the markers.
    for (unsigned int i = 0; i < c.m_arguments; ++i)
    {
        markers.push_back(new AEParameter(static_cast<std::uint16_t>(i + 1), false, m_context.Get()));
        arguments->AddNode(SharedPtr<AEValueExpr>(markers.back()));
    }
    // Constructing the call puts the markers under a parent that knows the procedure, and the call
    // must stay in scope while the probe is read.
    SE::AEProcedure call(SharedPtr<SE::DSIExtProcedure>(new DSIExtTest::FakeProcedure(c.m_parameters)),
        std::move(arguments), c.m_callHasReturnValue);
    AEParameter* probe = markers[c.m_probe];
    // With the offset minus one, marker index 1 meets parameter 0 and becomes DOUBLE. Marker index
    // 0 then has no parameter at all and is described as an INTEGER output. With plus one, marker
    // index 0 skips the return value and meets parameter 1.
    EXPECT_EQ(c.m_type, probe->GetMetadata()->GetSqlType());
    // A marker outside a call reports input, so the other directions expected here must have come
    // from the procedure.
    EXPECT_EQ(c.m_direction, probe->GetParameterType());
}

using Orvex::DSI::DSI_PARAM_INPUT;
using Orvex::DSI::DSI_PARAM_INPUT_OUTPUT;
using Orvex::DSI::DSI_PARAM_OUTPUT;
using Orvex::DSI::DSI_PARAM_RETURN_VALUE;

// {? = call p(?)} on a procedure without a return value steps back one parameter, a call without
// the return marker on a procedure with one steps forward one; otherwise they line up.
INSTANTIATE_TEST_SUITE_P(Offsets, AEParameterProcedureTest,
    testing::Values(ProcedureCase{"StatusOfAProcedureWithoutReturnValue", {{0, DSI_PARAM_INPUT, false, SQL_DOUBLE}},
                        true, 2, 0, SQL_INTEGER, DSI_PARAM_OUTPUT},
        ProcedureCase{"OffsetMinusOne", {{0, DSI_PARAM_INPUT_OUTPUT, false, SQL_DOUBLE}}, true, 2, 1, SQL_DOUBLE,
            DSI_PARAM_INPUT_OUTPUT},
        ProcedureCase{"OffsetZeroReturnValue",
            {{0, DSI_PARAM_RETURN_VALUE, false, SQL_DOUBLE}, {1, DSI_PARAM_INPUT_OUTPUT, false, SQL_VARCHAR}}, true, 2,
            0, SQL_DOUBLE, DSI_PARAM_RETURN_VALUE},
        ProcedureCase{"OffsetZeroArgument",
            {{0, DSI_PARAM_RETURN_VALUE, false, SQL_DOUBLE}, {1, DSI_PARAM_INPUT_OUTPUT, false, SQL_VARCHAR}}, true, 2,
            1, SQL_VARCHAR, DSI_PARAM_INPUT_OUTPUT},
        ProcedureCase{"OffsetPlusOne",
            {{0, DSI_PARAM_RETURN_VALUE, false, SQL_DOUBLE}, {1, DSI_PARAM_INPUT_OUTPUT, false, SQL_VARCHAR}}, false,
            1, 0, SQL_VARCHAR, DSI_PARAM_INPUT_OUTPUT}),
    [](const testing::TestParamInfo<ProcedureCase>& info) { return std::string(info.param.m_name); });

// Shares the fixture for its context but is a plain test, so GetParam() must not be called here.
TEST_F(AEParameterProcedureTest, NamedAndDefaultedParametersDescribeTheMarker)
{
    auto* procedure = new DSIExtTest::FakeProcedure({{0, DSI_PARAM_INPUT, true, SQL_DOUBLE}, {1, DSI_PARAM_INPUT, false, SQL_DOUBLE}});
    // Named while the raw pointer is at hand and before the call is built around the procedure.
    // Parameter 1 stays unnamed for contrast.
    procedure->m_parameters[0].SetName(orvex_wstring(L"amount"));
    auto* named = new AEParameter(1, false, m_context.Get());
    auto* plain = new AEParameter(2, false, m_context.Get());
    SE::AEProcedure call(SharedPtr<SE::DSIExtProcedure>(procedure),
        TreeKit::List({SharedPtr<AEValueExpr>(named), SharedPtr<AEValueExpr>(plain)}), false);
    // Both parameters are DOUBLE, so the type cannot tell them apart. The default and the name
    // show which parameter each marker met.
    ASSERT_EQ(SQL_DOUBLE, named->GetMetadata()->GetSqlType());
    EXPECT_TRUE(named->HasDefaultValue());
    EXPECT_EQ("amount", NameOf(named));
    EXPECT_FALSE(named->IsUnnamed());
    ASSERT_EQ(SQL_DOUBLE, plain->GetMetadata()->GetSqlType());
    EXPECT_FALSE(plain->HasDefaultValue());
    EXPECT_TRUE(plain->IsUnnamed());
}

class AEParameterTest : public testing::Test
{
protected:
    // Returns an unowned node: the caller must hand it to a shared pointer at once.
    AEParameter* Make(std::uint16_t number, bool useDefault = false)
    {
        return new AEParameter(number, useDefault, m_context.Get());
    }

    EngineContextFixture m_context;
    SE::DSIExtCoercionHandler m_handler;
};

TEST_F(AEParameterTest, NumbersAndDefaults)
{
    // Number 0 and, for an ordinary marker, 65535 are refused, as is a null context.
    EXPECT_EQ("InvalidArgument", KeyOf([&] { AEParameter marker(0, false, m_context.Get()); }));
    EXPECT_EQ("InvalidArgument", KeyOf([&] { AEParameter marker(65535, false, m_context.Get()); }));
    EXPECT_EQ("InvalidArgument", KeyOf([&] { AEParameter marker(1, false, nullptr); }));
    // The largest 16-bit number is accepted only together with the default flag, and such a marker
    // reports itself as a static default.
    AEParameter staticDefault(65535, true, m_context.Get());
    EXPECT_TRUE(staticDefault.IsStaticDefault());
    EXPECT_TRUE(staticDefault.UseDefaultValue());
    AEParameter marker(3, false, m_context.Get());
    EXPECT_FALSE(marker.IsStaticDefault());
    EXPECT_EQ(3, marker.GetIndex());
    // This marker has no parent, so these answers do not depend on a place in a tree, unlike its
    // type.
    EXPECT_EQ(Orvex::DSI::DSI_PARAM_INPUT, marker.GetParameterType());
    EXPECT_EQ(Orvex::DSI::DSI_NULLABLE, marker.GetNullable());
    EXPECT_TRUE(marker.IsDynamicParameterExpr());
    EXPECT_EQ(0, marker.GetColumnMetadata()->m_collatingCoercibility);
}

TEST_F(AEParameterTest, WidenedLengthsSizeTheOctets)
{
    struct Case
    {
        short m_type;
        unsigned int m_octets;
    };
    // The size of a wide code unit depends on the configured encoding, so the expected octets are
    // computed: 100 characters need 200 octets with two-byte units and 400 with four-byte units.
    const unsigned int wideUnit =
        Orvex::Support::EncodingInfo::GetNumBytesInCodeUnit(orvex_wstring::s_databaseWCharEncoding);
    // A neighbour of length 20 and 300 octets: narrow text keeps the larger octet length, wide text
    // counts its widened length in code units.
    for (const Case& c : {Case{SQL_VARCHAR, 300}, Case{SQL_WVARCHAR, 100 * wideUnit}})
    {
        SharedPtr<AEValueExpr> column = TreeKit::Column(c.m_type, 20);
        // Replaces the 20 octets set by Column(). Because 300 is above the widened length of 100,
        // a narrow marker that recomputed its octets would report 100 and fail.
        column->GetMetadata()->SetOctetLength(300);
        SharedPtr<AEValueExpr> marker(Make(1));
        AutoPtr<AENode> tree(new SE::AEComparison(
            &m_handler, SE::SE_COMP_EQUAL, TreeKit::List({column}), TreeKit::List({marker})));
        EXPECT_EQ(100u, marker->GetMetadata()->GetLengthOrIntervalPrecision()) << c.m_type;
        EXPECT_EQ(c.m_octets, marker->GetMetadata()->GetOctetLength()) << c.m_type;
    }
}

TEST_F(AEParameterTest, SetClauseValueTakesTheColumnsType)
{
    // The table is a local declared first, so it outlives the column reference and the clause made
    // from it.
    FakeTable table("k", "s", "t", {{"a", SQL_DOUBLE}});
    SharedPtr<AEValueExpr> marker(Make(1));
    SharedPtr<SE::AEColumn> column(MakeColumnRef(&table, 0)->GetAsColumn());
    SE::AESetClause clause(column, marker);
    // The marker is the assigned value, and its only source is column a, the target on the other
    // side of the clause.
    EXPECT_EQ(SQL_DOUBLE, marker->GetMetadata()->GetSqlType());
}

// One INSERT of a single row of markers, with the type, lengths and nullability the last marker
// must take from its target.
struct InsertCase
{
    const char* m_name;
    // Zero-based table columns in the order of the column list. Empty means an INSERT without a
    // list.
    std::vector<std::uint16_t> m_listed;
    unsigned int m_markers;
    short m_type;
    unsigned int m_length;
    unsigned int m_octets;
    Orvex::DSI::DSINullable m_nullable;
    bool m_widen = true;
};

class AEParameterInsertTest : public testing::TestWithParam<InsertCase>
{
};

// The last marker of the row is checked; t is (a INTEGER, b VARCHAR(20) NOT NULL).
TEST_P(AEParameterInsertTest, ValueTakesItsTargetColumn)
{
    const InsertCase& c = GetParam();
    // Built in the test body, as each case chooses its own widening.
    EngineContextFixture context(c.m_widen);
    AutoPtr<SE::AETable> table = MakeTable("k", "s", "t", {{"a", SQL_INTEGER}, {"b", SQL_VARCHAR, Orvex::DSI::DSI_NO_NULLS, 20}});
    AutoPtr<AEValueList> listed(new AEValueList());
    for (std::uint16_t column : c.m_listed)
    {
        // The references are made while the local pointer still holds the table; it is moved into
        // the INSERT further down.
        listed->AddNode(SharedPtr<AEValueExpr>(new SE::AEColumn(InfoFor(table.Get(), column))));
    }
    AutoPtr<AEValueList> row(new AEValueList());
    // Overwritten on each pass, so it ends at the last marker. A case needs at least one marker,
    // or this would stay null.
    AEParameter* marker = nullptr;
    for (unsigned int i = 0; i < c.m_markers; ++i)
    {
        marker = new AEParameter(static_cast<std::uint16_t>(i + 1), false, context.Get());
        row->AddNode(SharedPtr<AEValueExpr>(marker));
    }
    // The row reaches the INSERT as a table constructor, so the marker has to find its target
    // across that node. Afterwards the INSERT owns the marker, which is read while it is in scope.
    SE::AEInsert insert(std::move(table), std::move(listed),
        AutoPtr<SE::AERelationalExpr>(new SE::AETableConstructor(std::move(row))), context.Get());
    SqlTypeMetadata* type = marker->GetMetadata();
    EXPECT_EQ(c.m_type, type->GetSqlType());
    EXPECT_EQ(c.m_length, type->GetLengthOrIntervalPrecision());
    EXPECT_EQ(c.m_octets, type->GetOctetLength());
    EXPECT_EQ(c.m_nullable, marker->GetNullable());
}

// With the list {1, 0} the second marker belongs to list entry 1, which is column 0, so it is
// INTEGER. Without a list the second marker belongs to table column 1 and is VARCHAR, 100 widened
// or 20 as declared. The nullability follows the same column.
INSTANTIATE_TEST_SUITE_P(Targets, AEParameterInsertTest,
    testing::Values(InsertCase{"ListedIntegerTakesItsColumnSize", {0}, 1, SQL_INTEGER, 10, 10, Orvex::DSI::DSI_NULLABLE},
        InsertCase{"ListedTextWidened", {1}, 1, SQL_VARCHAR, 100, 100, Orvex::DSI::DSI_NO_NULLS},
        InsertCase{"ListedTextKeptWithoutWidening", {1}, 1, SQL_VARCHAR, 20, 20, Orvex::DSI::DSI_NO_NULLS, false},
        InsertCase{"ListOrderNotTableOrder", {1, 0}, 2, SQL_INTEGER, 10, 10, Orvex::DSI::DSI_NULLABLE},
        InsertCase{"WithoutListTheTablesColumnAtThePosition", {}, 2, SQL_VARCHAR, 100, 100, Orvex::DSI::DSI_NO_NULLS},
        InsertCase{"WithoutListNorWidening", {}, 2, SQL_VARCHAR, 20, 20, Orvex::DSI::DSI_NO_NULLS, false}),
    [](const testing::TestParamInfo<InsertCase>& info) { return std::string(info.param.m_name); });

TEST_F(AEParameterTest, EqualByNumberOnly)
{
    SharedPtr<AEValueExpr> one(Make(1));
    SharedPtr<AEValueExpr> sameNumber(Make(1));
    SharedPtr<AEValueExpr> two(Make(2));
    SharedPtr<AEValueExpr> literal = TreeKit::One();
    // Two separate objects with the same number are equal. The literal is compared in both
    // directions, because each side has its own IsEqual.
    EXPECT_TRUE(one->IsEqual(sameNumber.Get()));
    EXPECT_FALSE(one->IsEqual(two.Get()));
    EXPECT_FALSE(one->IsEqual(literal.Get()));
    EXPECT_FALSE(literal->IsEqual(one.Get()));
}

TEST_F(AEParameterTest, ValueIsRefusedWhileItVaries)
{
    AEParameter marker(1, false, m_context.Get());
    const char bytes[] = "abc";
    marker.SetInputData(bytes, 3);
    unsigned int length = 0;
    // This compares addresses: the marker hands back the caller's buffer and not a copy, so the
    // buffer must live as long as the marker may be read.
    EXPECT_EQ(bytes, marker.GetInputData(length));
    EXPECT_EQ(3u, length);
    // While the flag is set, both the default flag and the input data refuse to answer; clearing
    // it makes them readable again.
    marker.SetValueVariesDuringExecution(true);
    EXPECT_EQ("CannotQueryParameterValueDuringPassdown", KeyOf([&] { marker.UseDefaultValue(); }));
    EXPECT_EQ("CannotQueryParameterValueDuringPassdown", KeyOf([&] { marker.GetInputData(length); }));
    marker.SetValueVariesDuringExecution(false);
    EXPECT_FALSE(marker.UseDefaultValue());
}

TEST_F(AEParameterTest, BindingTypeReplacesTheSettledOne)
{
    SharedPtr<AEValueExpr> held(Make(1));
    // A select list settles the marker on the INTEGER fallback, so that there is a type for the
    // binding to replace.
    AutoPtr<AENode> tree = TreeKit::Select({held});
    AEParameter* marker = held->GetAsParameter();
    EXPECT_EQ(SQL_INTEGER, marker->GetMetadata()->GetSqlType());
    EXPECT_EQ("InvalidArgument", KeyOf([&] { marker->SetMetadata(nullptr); }));

    SqlTypeMetadata* bound = MakeType(SQL_VARCHAR);
    bound->SetLengthOrIntervalPrecision(42);
    marker->SetMetadata(bound);
    // The same pointer comes back, so the marker adopts the object it is given and the test must
    // not delete it.
    EXPECT_EQ(bound, marker->GetMetadata());
    // The column metadata has to follow the bound type, or the two descriptions of the marker
    // would disagree on the length.
    EXPECT_EQ(42u, marker->GetColumnMetadata()->m_columnLength);
    // Setting the held type again keeps it alive (ASan sees a use after free otherwise).
    marker->SetMetadata(bound);
    EXPECT_EQ(SQL_VARCHAR, marker->GetMetadata()->GetSqlType());
}

TEST_F(AEParameterTest, CloneKeepsTheSettledTypeOrSettlesInItsOwnTree)
{
    SharedPtr<AEValueExpr> settled(Make(1));
    AutoPtr<AENode> first(new SE::AEComparison(&m_handler, SE::SE_COMP_EQUAL, TreeKit::List({TreeKit::Column(SQL_DOUBLE)}),
        TreeKit::List({settled})));
    ASSERT_EQ(SQL_DOUBLE, settled->GetMetadata()->GetSqlType());
    SharedPtr<AEValueExpr> copy(static_cast<AEValueExpr*>(settled->Clone()));
    // The copy has no parent to search from, so it can answer only because the settled type was
    // cloned with it.
    EXPECT_EQ(SQL_DOUBLE, copy->GetMetadata()->GetSqlType());
    // Different objects: each marker has metadata of its own, and changing one leaves the other
    // alone.
    EXPECT_NE(settled->GetMetadata(), copy->GetMetadata());

    SharedPtr<AEValueExpr> unsettled(Make(2));
    // Cloned before any type was settled, so each of the two must search in its own tree: DOUBLE
    // under TOP PERCENT, INTEGER in a select list.
    SharedPtr<AEValueExpr> copy2(static_cast<AEValueExpr*>(unsettled->Clone()));
    AutoPtr<AENode> second = TreeKit::Top(copy2, true);
    EXPECT_EQ(SQL_DOUBLE, copy2->GetMetadata()->GetSqlType());
    AutoPtr<AENode> third = TreeKit::Select({unsettled});
    EXPECT_EQ(SQL_INTEGER, unsettled->GetMetadata()->GetSqlType());
}

TEST_F(AEParameterTest, UnknownPlacesAreRefusedAndAskedAgain)
{
    // A THEN of a searched CASE has no sibling rule.
    SharedPtr<AEValueExpr> then(Make(1));
    AutoPtr<AEValueList> clauses(new AEValueList());
    clauses->AddNode(SharedPtr<AEValueExpr>(
        new SE::AESearchedWhenClause(AutoPtr<SE::AEBooleanExpr>(new SE::AEBooleanTrue()), then)));
    // Here the constructor already needs the result type, so the error comes from building the
    // node and not from a later request.
    EXPECT_EQ("InvalidAET", KeyOf([&] { SE::AESearchedCase searched(std::move(clauses), TreeKit::One(), &m_handler); }));

    // Nor has the operand of an aggregate function.
    SharedPtr<AEValueExpr> marker(Make(1));
    // A fake node with the node type of an aggregate function is enough to represent one. Building
    // it succeeds; the error waits until the type is requested.
    AutoPtr<AENode> tree = TreeKit::Hold(SharedPtr<AEValueExpr>(new FakeUnaryValue(marker, AE_NT_AGGR_FUNCTION)));
    EXPECT_EQ("InvalidAET", KeyOf([&] { marker->GetMetadata(); }));
    // The failed search left no type and no mark: the next request searches again and fails again.
    EXPECT_EQ("InvalidAET", KeyOf([&] { marker->GetMetadata(); }));

    // Without a parent there is no place to derive a type from, and the error key is the same.
    SharedPtr<AEValueExpr> orphan(Make(2));
    EXPECT_EQ("InvalidAET", KeyOf([&] { orphan->GetMetadata(); }));
}

TEST_F(AEParameterTest, GroupingByABareMarkerIsRefused)
{
    // Groups by a column and the given item and reports the outcome as text. The aggregate itself
    // is dropped before the lambda returns.
    auto group = [&](SharedPtr<AEValueExpr> item) {
        AutoPtr<AEValueList> aggregates(new AEValueList());
        aggregates->AddNode(MakeValue(AE_NT_AGGR_FUNCTION));
        return KeyOf([&] {
            SE::AEAggregate aggregate(AutoPtr<SE::AERelationalExpr>(new FakeTable("k", "s", "t", {{"a"}})),
                TreeKit::List({MakeValue(AE_NT_COLUMN), std::move(item)}), {}, std::move(aggregates), SomeScope());
        });
    };
    // Taken before any node of the refused aggregate exists, to be compared once the exception has
    // unwound.
    const int before = LiveNodes();
    try
    {
        // Held inside the try block, so that this handle is gone too when the nodes are counted
        // again. The case is written out because KeyOf() would drop the message parameters.
        SharedPtr<AEValueExpr> marker(Make(1));
        AutoPtr<AEValueList> aggregates(new AEValueList());
        aggregates->AddNode(MakeValue(AE_NT_AGGR_FUNCTION));
        SE::AEAggregate aggregate(AutoPtr<SE::AERelationalExpr>(new FakeTable("k", "s", "t", {{"a"}})),
            TreeKit::List({marker}), {}, std::move(aggregates), SomeScope());
        ADD_FAILURE() << "a bare grouping marker was accepted";
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ("DynParamNotAllowed", e.GetMessageKeyOrText().GetAsUTF8());
        // ASSERT, since the next check reads the first parameter and must not run on an empty
        // list.
        ASSERT_EQ(1u, e.GetMessageParams().size());
        EXPECT_EQ("GROUP BY", e.GetMessageParams()[0].GetAsUTF8());
    }
    // A constructor that throws must still release the table, lists and marker it was given; a
    // leaked node would leave the count higher.
    EXPECT_EQ(before, LiveNodes());
    // Inside a grouping expression the marker is typed by that expression.
    EXPECT_EQ("nothing thrown", group(SharedPtr<AEValueExpr>(new FakeUnaryValue(SharedPtr<AEValueExpr>(Make(2))))));
    // The control case: the same grouping with a column passes, so the refusal above is due to the
    // marker.
    EXPECT_EQ("nothing thrown", group(MakeValue(AE_NT_COLUMN)));
}

TEST_F(AEParameterTest, FunctionArgumentsAreFoundByNumber)
{
    // Number 4 stands second in the argument list and gets the second expected type, VARCHAR(30).
    // The marker's number is therefore not taken as its argument position.
    SharedPtr<AEValueExpr> marker(Make(4));
    AutoPtr<AENode> function = TreeKit::Hold(TreeKit::Function({TreeKit::One(), marker}));
    EXPECT_EQ(30u, marker->GetMetadata()->GetLengthOrIntervalPrecision());
    // A third argument has no expected type to take.
    SharedPtr<AEValueExpr> extra(Make(5));
    // Three arguments meet two expected types. Building this succeeds, and the request for the
    // third type fails with a different key than an unknown place does.
    AutoPtr<AENode> longer = TreeKit::Hold(TreeKit::Function({TreeKit::One(), TreeKit::One(), extra}));
    EXPECT_EQ("LogicError", KeyOf([&] { extra->GetMetadata(); }));
}

} // namespace
