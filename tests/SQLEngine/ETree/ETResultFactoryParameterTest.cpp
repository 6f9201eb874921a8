/*
 * Checks how parameter sources are validated and how their values reach the parameters of a
 * statement. The fixture builds a procedure call with one AEParameter marker per parameter,
 * registers the markers with the engine context, and feeds scripted sources to UpdateParameters
 * through a factory that exposes it. Outcomes come back from Thrown as text, either an error key
 * with its parameters or "nothing thrown", and bound values are read back from the markers. The
 * last test leaves the markers aside and writes straight to executable parameters through the
 * static UpdateETParameters, the path used when a built tree is kept.
 */
#include "SQLEngine/ETree/ETResultFactory.h"

#include "ETFactoryTestSupport.h"

#include "../DSIExt/FakeProcedure.h"

#include "DSI/IParameterSource.h"
#include "DSI/Metadata/MetadataTestSupport.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/ETRowCountResultFactory.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using DSIExtTest::FakeProcedure;
using DSIExtTest::ParameterDef;
using ETTestSupport::MakeEngineContext;
using ETTestSupport::RecordingETParameter;
using ETTestSupport::ScriptedSource;
using Orvex::DSI::DSIParameterType;
using Orvex::DSI::IParameterSource;
using Orvex::SQLEngine::AEParameter;
using Orvex::SQLEngine::AEProcedure;
using Orvex::SQLEngine::AEProcedureCall;
using Orvex::SQLEngine::AEValueExpr;
using Orvex::SQLEngine::AEValueList;
using Orvex::SQLEngine::DSIExtDataEngineContext;
using Orvex::SQLEngine::DSIExtExecutorContext;
using Orvex::SQLEngine::DSIExtProcedure;
using Orvex::SQLEngine::ETParameter;
using Orvex::SQLEngine::ETResultFactory;
using Orvex::SQLEngine::ETRowCountResultFactory;
using Orvex::SQLEngine::PushedParamData;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;

constexpr DSIParameterType IN = Orvex::DSI::DSI_PARAM_INPUT;
constexpr DSIParameterType INOUT = Orvex::DSI::DSI_PARAM_INPUT_OUTPUT;
constexpr DSIParameterType OUT = Orvex::DSI::DSI_PARAM_OUTPUT;
constexpr DSIParameterType RET = Orvex::DSI::DSI_PARAM_RETURN_VALUE;

namespace {

// The error key with every parameter, or "nothing thrown".
template <typename F>
std::string Thrown(F&& action)
{
    // Only ErrorException is turned into text; any other exception passes through and fails the
    // test.
    try
    {
        action();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        // Parameters follow the key, each after a space: the key InvalidNumberParameters with the
        // parameter 1 reads "InvalidNumberParameters 1".
        for (const Orvex::Support::orvex_wstring& parameter : e.GetMessageParams())
        {
            text += " " + parameter.GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

// The protected parameter handling, reachable for tests.
class ParameterFactory : public ETResultFactory
{
public:
    explicit ParameterFactory(DSIExtExecutorContext* context) : ETResultFactory(context, false, false) {}

    // Gives the class the override it needs to be instantiated; the tests here use only the
    // parameter handling, so it returns an empty pointer.
    AutoPtr<Orvex::DSI::IResults> CreateResultsForMetadata() override { return {}; }

    using ETResultFactory::HasParameters;
    using ETResultFactory::UpdateParameters;
};

// A call of a procedure with the given parameters (their numbers are ignored), one marker per
// parameter, numbered in order from 1; markers are registered in `registration` order (1-based), else in number order.
class ETResultFactoryParameterTest : public ::testing::Test
{
protected:
    ETResultFactoryParameterTest()
        : m_engineContext(MakeEngineContext(m_objects, m_engine)), m_context(m_engineContext, nullptr)
    {
        ETTestSupport::EnsureValueFactories();
    }


    // Builds the call and fails the test if that throws. The assertion returns only from this
    // function, so the test body carries on after a failure.
    void Call(const std::vector<ParameterDef>& parameters, std::vector<std::uint16_t> registration = {},
        std::vector<bool> useDefault = {})
    {
        ASSERT_EQ("nothing thrown", Thrown([&] { MakeCall(parameters, registration, useDefault); }));
    }

    void MakeCall(const std::vector<ParameterDef>& parameters, std::vector<std::uint16_t> registration,
        const std::vector<bool>& useDefault)
    {
        // A return value is recognized only in first position.
        const bool returns = !parameters.empty() && (RET == parameters[0].m_type);
        // The procedure counts its parameters from 0.
        std::vector<ParameterDef> numbered = parameters;
        for (std::size_t position = 0; position < numbered.size(); ++position)
        {
            // Overwrites whatever number the test wrote: definitions given as 1 and 2 become 0 and
            // 1, while their markers stay 1 and 2.
            numbered[position].m_number = static_cast<std::uint16_t>(position);
        }
        SharedPtr<DSIExtProcedure> procedure(new FakeProcedure(numbered));
        AutoPtr<AEValueList> arguments(new AEValueList());
        for (std::uint16_t number = 1; number <= parameters.size(); ++number)
        {
            // `useDefault` may be shorter than the parameter list, and parameters past its end do
            // not take their default. The length is tested first so that the index stays in range.
            const bool takesDefault = (number <= useDefault.size()) && useDefault[number - 1];
            auto* marker = new AEParameter(number, takesDefault, m_engineContext.Get());
            // A marker is found at its number minus one. The pointer is borrowed: the argument
            // list holds the reference, and through it the call in m_call keeps the marker alive.
            m_markers.push_back(marker);
            arguments->AddNode(SharedPtr<AEValueExpr>(marker));
        }
        // Moves the finished list into the procedure, so the arguments have to be complete by this
        // point.
        m_call.Attach(new AEProcedureCall(AutoPtr<AEProcedure>(new AEProcedure(procedure, std::move(arguments), returns))));
        if (registration.empty())
        {
            for (std::uint16_t number = 1; number <= parameters.size(); ++number)
            {
                registration.push_back(number);
            }
        }
        // An order of {2, 1} registers the second marker first; m_markers itself stays in number
        // order.
        for (std::uint16_t number : registration)
        {
            m_engineContext->AddParameter(m_markers[number - 1]);
        }
        // Settle every marker's type from its procedure parameter.
        for (AEParameter* marker : m_markers)
        {
            marker->GetMetadata();
        }
    }

    // Runs UpdateParameters for one set and returns its outcome as text. `first` tells the factory
    // whether this is the first set of an execution, which matters for changed bindings.
    std::string Bind(std::vector<ScriptedSource*> inputs, std::vector<ScriptedSource*> outputs, bool first = true,
        const ETResultFactory::PushedParameters* pushed = nullptr)
    {
        // A vector of ScriptedSource pointers does not convert to one of interface pointers, so
        // the lists are copied element by element.
        const std::vector<IParameterSource*> in(inputs.begin(), inputs.end());
        const std::vector<IParameterSource*> out(outputs.begin(), outputs.end());
        return Thrown([&] { m_factory.UpdateParameters(in, out, pushed, first); });
    }

    static std::string InputOf(AEParameter* parameter)
    {
        unsigned int length = 0;
        const void* data = parameter->GetInputData(length);
        // A null pointer is the sign of a NULL value, which keeps it apart from an empty string of
        // length zero.
        return (nullptr == data) ? "NULL" : std::string(static_cast<const char*>(data), length);
    }

    // Declared in the order of need: the engine context is made from the two objects above it, the
    // executor context from the engine context, and the factory keeps the address of the executor
    // context.
    Orvex::DSI::Test::CatalogObjects m_objects;
    AETestNodes::PropertyEngine m_engine{&m_objects.m_statement, true};
    SharedPtr<DSIExtDataEngineContext> m_engineContext;
    DSIExtExecutorContext m_context;
    ParameterFactory m_factory{&m_context};
    std::vector<AEParameter*> m_markers;
    AutoPtr<AEProcedureCall> m_call;
};

// Pairs a procedure parameter with the source bound to it. `expected` is the full text from
// Thrown, in which a type error names the parameter's number, then the source's SQL type, then the
// parameter's.
struct TypeCase
{
    const char* name;
    DSIParameterType parameterType;
    short parameterSqlType;
    DSIParameterType sourceType;
    short sourceSqlType;
    const char* expected;
};

class ETResultFactoryTypeTest : public ETResultFactoryParameterTest, public ::testing::WithParamInterface<TypeCase>
{
};

TEST_P(ETResultFactoryTypeTest, SourceIsCheckedAgainstTheParameter)
{
    const TypeCase& c = GetParam();
    Call({ParameterDef{1, c.parameterType, false, c.parameterSqlType}});
    ScriptedSource source(1, c.sourceType, c.sourceSqlType);
    // The lists are chosen by the source's direction, not the parameter's, so a source of the
    // wrong direction really reaches the check. An in-out source goes into both lists, an output
    // or return value source only into the outputs.
    const bool input = (IN == c.sourceType) || (INOUT == c.sourceType);
    const bool output = (IN != c.sourceType);
    EXPECT_EQ(c.expected, Bind(input ? std::vector<ScriptedSource*>{&source} : std::vector<ScriptedSource*>{},
                              output ? std::vector<ScriptedSource*>{&source} : std::vector<ScriptedSource*>{}));
}

// For output, lengths within one family mix, so a VARCHAR source fits a CHAR parameter, but narrow
// and wide characters do not, and INTEGER does not take BIGINT. Inputs skip this check. On
// direction, output and return value stand in for each other, and an in-out source can serve an
// output parameter but not a return value.
INSTANTIATE_TEST_SUITE_P(Matrix, ETResultFactoryTypeTest,
    ::testing::Values(
        TypeCase{"OutCharFromVarchar", OUT, SQL_CHAR, OUT, SQL_VARCHAR, "nothing thrown"},
        TypeCase{"OutCharFromLongVarchar", OUT, SQL_CHAR, OUT, SQL_LONGVARCHAR, "nothing thrown"},
        TypeCase{"OutWcharFromWvarchar", OUT, SQL_WCHAR, OUT, SQL_WVARCHAR, "nothing thrown"},
        TypeCase{"OutBinaryFromVarbinary", OUT, SQL_BINARY, OUT, SQL_VARBINARY, "nothing thrown"},
        TypeCase{"OutIntegerFromInteger", OUT, SQL_INTEGER, OUT, SQL_INTEGER, "nothing thrown"},
        TypeCase{"OutCharFromWvarchar", OUT, SQL_CHAR, OUT, SQL_WVARCHAR,
            "IncompatibleParameterSqlTypes 1 SQL_WVARCHAR SQL_CHAR"},
        TypeCase{"OutIntegerFromBigint", OUT, SQL_INTEGER, OUT, SQL_BIGINT,
            "IncompatibleParameterSqlTypes 1 SQL_BIGINT SQL_INTEGER"},
        TypeCase{"InOutCharFromWvarchar", INOUT, SQL_CHAR, INOUT, SQL_WVARCHAR,
            "IncompatibleParameterSqlTypes 1 SQL_WVARCHAR SQL_CHAR"},
        TypeCase{"InputNeverCheckedForSqlType", IN, SQL_INTEGER, IN, SQL_BIGINT, "nothing thrown"},
        TypeCase{"InOutSourceServesOutput", OUT, SQL_INTEGER, INOUT, SQL_INTEGER, "nothing thrown"},
        TypeCase{"OutputSourceForInput", IN, SQL_INTEGER, OUT, SQL_INTEGER, "IncompatibleParameterTypes 1"},
        TypeCase{"InputSourceForOutput", OUT, SQL_INTEGER, IN, SQL_INTEGER, "IncompatibleParameterTypes 1"},
        TypeCase{"OutputSourceForReturnValue", RET, SQL_INTEGER, OUT, SQL_INTEGER, "nothing thrown"},
        TypeCase{"ReturnValueSourceForOutput", OUT, SQL_INTEGER, RET, SQL_INTEGER, "nothing thrown"},
        TypeCase{"InOutSourceForReturnValue", RET, SQL_INTEGER, INOUT, SQL_INTEGER, "IncompatibleParameterTypes 1"}),
    [](const ::testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

TEST_F(ETResultFactoryParameterTest, SourcesAreMatchedByNumberNotByRegistration)
{
    // Markers may be registered out of number order: 2 first, then 1.
    Call({ParameterDef{1, OUT, false, SQL_CHAR}, ParameterDef{2, IN, false, SQL_INTEGER}}, {2, 1});
    // The types differ on purpose: matching by registration order would pair this character source
    // with the integer parameter and report incompatible types.
    ScriptedSource first(1, OUT, SQL_VARCHAR);
    ScriptedSource second(2, IN, SQL_INTEGER);
    EXPECT_EQ("nothing thrown", Bind({&second}, {&first}));
    // Repeated as a later set, since the matching must hold there as well as on the first one.
    EXPECT_EQ("nothing thrown", Bind({&second}, {&first}, false));
    EXPECT_EQ("abc", InputOf(m_markers[1]));
}

TEST_F(ETResultFactoryParameterTest, NumberWithoutParameterIsRefusedOnEverySet)
{
    Call({ParameterDef{1, IN}});
    ScriptedSource known(1, IN);
    // Below the lowest number, just above the only one, and the largest the type can hold.
    for (std::uint16_t number : {0, 2, 65535})
    {
        ScriptedSource stray(number, IN);
        // The 1 in the message is how many parameters there are, not the stray number, so the text
        // is the same for all three values.
        EXPECT_EQ("InvalidNumberParameters 1", Bind({&known, &stray}, {}, true)) << number;
        EXPECT_EQ("InvalidNumberParameters 1", Bind({&known, &stray}, {}, false)) << number;
    }
    // A parameter without any source is an internal error when its value is bound.
    EXPECT_EQ("InvalidArgument", Bind({}, {}, false).substr(0, 15));
}

// One parameter of a given direction, with or without a default, and a source that may ask for it.
// `usesDefault` is compared only when nothing is thrown, so in the failing cases it has no effect.
struct DefaultCase
{
    const char* name;
    DSIParameterType type;
    bool hasDefault;
    bool sourceAsks;
    const char* expected;
    bool usesDefault;
};

class ETResultFactoryDefaultTest : public ETResultFactoryParameterTest, public ::testing::WithParamInterface<DefaultCase>
{
};

TEST_P(ETResultFactoryDefaultTest, DefaultIsTakenOnlyWhereThereIsOne)
{
    const DefaultCase& c = GetParam();
    // Parameter 2 sits in position 1, so the reported position is 1.
    Call({ParameterDef{1, IN}, ParameterDef{2, c.type, c.hasDefault}});
    ScriptedSource plain(1, IN);
    ScriptedSource source(2, c.type);
    // Set before either call to Bind, so both sets see the same request.
    source.m_default = c.sourceAsks;
    // An input source goes only into the inputs, an output source only into the outputs, and an
    // in-out source into both.
    const bool input = (OUT != c.type);
    std::vector<ScriptedSource*> inputs{&plain};
    if (input)
    {
        inputs.push_back(&source);
    }
    // Both passes work on the same markers, so the second also shows that the outcome holds once
    // the first set has left its state behind.
    for (bool first : {true, false})
    {
        EXPECT_EQ(c.expected, Bind(inputs, input && (IN == c.type) ? std::vector<ScriptedSource*>{}
                                                                      : std::vector<ScriptedSource*>{&source},
                                  first))
            << first;
        if (std::string("nothing thrown") == c.expected)
        {
            EXPECT_EQ(c.usesDefault, m_markers[1]->UseDefaultValue()) << first;
        }
    }
}

// These errors report the position counted from 0, so parameter 2 appears as 1, whereas the type
// errors above report the number. An output parameter asking for a default gets a different key
// from an input or in-out parameter that has none.
INSTANTIATE_TEST_SUITE_P(Defaults, ETResultFactoryDefaultTest,
    ::testing::Values(DefaultCase{"InputWithDefault", IN, true, true, "nothing thrown", true},
        DefaultCase{"InputNotAsking", IN, true, false, "nothing thrown", false},
        DefaultCase{"InputWithoutDefault", IN, false, true, "DefaultSpecForNonDefaultParam 1", false},
        DefaultCase{"InOutWithoutDefault", INOUT, false, true, "DefaultSpecForNonDefaultParam 1", false},
        DefaultCase{"OutputAsking", OUT, false, true, "InvalidDefaultParam 1", false}),
    [](const ::testing::TestParamInfo<DefaultCase>& info) { return std::string(info.param.name); });

TEST_F(ETResultFactoryParameterTest, InOutParameterUsingItsDefaultKeepsAskingForIt)
{
    Call({ParameterDef{1, INOUT, true}});
    // One source object stands in both lists, because an in-out parameter is matched once as input
    // and once as output.
    ScriptedSource source(1, INOUT);
    source.m_default = true;
    EXPECT_EQ("nothing thrown", Bind({&source}, {&source}));
    EXPECT_TRUE(m_markers[0]->UseDefaultValue());
    // The parameter already uses its default, so a later set keeps it even without asking.
    source.m_default = false;
    EXPECT_EQ("nothing thrown", Bind({&source}, {&source}, false));
    EXPECT_TRUE(m_markers[0]->UseDefaultValue());
}

TEST_F(ETResultFactoryParameterTest, ValuesComeFromPiecesSourcesOrNull)
{
    // Each parameter covers one origin: the source's own bytes, pushed pieces, NULL, and an output
    // buffer. The first also has a default, which the second half of the test needs.
    Call({ParameterDef{1, IN, true}, ParameterDef{2, IN}, ParameterDef{3, IN}, ParameterDef{4, OUT}});
    EXPECT_TRUE(m_factory.HasParameters());
    ScriptedSource bound(1, IN);
    ScriptedSource pushed(2, IN);
    ScriptedSource null(3, IN);
    null.m_null = true;
    ScriptedSource output(4, OUT);
    // The factories return bare pointers, so both objects are held here. The metadata is declared
    // first and is therefore destroyed after the data created from it.
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> type(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            SQL_INTEGER, false, Orvex::Support::TDW_BUFFER_OWNED));
    std::unique_ptr<Orvex::Support::SqlData> holder(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataFactory>::s_instance->CreateNewSqlData(type.get()));
    // The source only borrows the holder, which has to live until the last check on it.
    output.m_output = holder.get();

    ETResultFactory::PushedParameters pieces;
    for (const char* text : {"first", "second"})
    {
        // A piece carries its length separately and its bytes have no terminator, so "first" takes
        // exactly five.
        PushedParamData piece;
        piece.m_length = static_cast<std::uint32_t>(std::strlen(text));
        piece.m_data.reset(new unsigned char[piece.m_length]);
        std::memcpy(piece.m_data.get(), text, piece.m_length);
        // Pieces are keyed by parameter number, not position. Each owns its buffer, so it is moved
        // into the list.
        pieces[2].push_back(std::move(piece));
    }
    // An empty piece list counts as nothing pushed.
    pieces[1];

    EXPECT_EQ("nothing thrown", Bind({&bound, &pushed, &null}, {&output}, true, &pieces));
    EXPECT_EQ("abc", InputOf(m_markers[0]));
    // Two pieces were pushed, yet only the first is bound here; the second is not appended to it.
    EXPECT_EQ("first", InputOf(m_markers[1]));
    EXPECT_EQ("NULL", InputOf(m_markers[2]));
    // The marker holds the very object the source supplied, not a copy, so output written to it
    // lands in the caller's buffer.
    EXPECT_EQ(holder.get(), m_markers[3]->GetOutputData());

    // A set that asks for the default binds nothing, not even its NULL.
    bound.m_default = true;
    // NULL is requested together with the default, so had anything been bound, the marker would
    // now read "NULL" instead of its earlier "abc".
    bound.m_null = true;
    EXPECT_EQ("nothing thrown", Bind({&bound, &pushed, &null}, {&output}, false, nullptr));
    EXPECT_EQ("abc", InputOf(m_markers[0]));
    // Nothing is pushed this time, so the source's own bytes replace the "first" left by the
    // previous set.
    EXPECT_EQ("abc", InputOf(m_markers[1]));
}

TEST_F(ETResultFactoryParameterTest, ChangedBindingRetypesOnTheFirstSetOnly)
{
    Call({ParameterDef{1, IN, false, SQL_INTEGER}, ParameterDef{2, OUT, false, SQL_INTEGER}});
    // A character source for an integer input is accepted, since inputs are not checked for SQL
    // type; that makes the retyping below visible.
    ScriptedSource input(1, IN, SQL_VARCHAR);
    input.m_length = 12;
    input.m_bindingChanged = true;
    ScriptedSource output(2, OUT, SQL_INTEGER);
    output.m_bindingChanged = true;

    // The later set has to come before the first one here: once the marker has become VARCHAR, a
    // set that wrongly retyped it could no longer be noticed.
    EXPECT_EQ("nothing thrown", Bind({&input}, {&output}, false));
    EXPECT_EQ(SQL_INTEGER, m_markers[0]->GetMetadata()->GetSqlType());

    EXPECT_EQ("nothing thrown", Bind({&input}, {&output}, true));
    EXPECT_EQ(SQL_VARCHAR, m_markers[0]->GetMetadata()->GetSqlType());
    // The length comes over from the source together with the type.
    EXPECT_EQ(12u, m_markers[0]->GetMetadata()->GetLengthOrIntervalPrecision());
    EXPECT_EQ(SQL_INTEGER, m_markers[1]->GetMetadata()->GetSqlType());
}

TEST(ETRowCountResultFactoryParameterTest, KeptTreeTakesEachSetsValues)
{
    RecordingETParameter first;
    RecordingETParameter third;
    // Number 2 has no parameter in the tree.
    const std::vector<ETParameter*> parameters{&first, nullptr, &third};
    ScriptedSource one(1, IN);
    ScriptedSource three(3, IN);
    // Marks the value as pushed, so it is taken from the pieces for number 3 and not from the
    // source's bytes.
    three.m_pushed = true;
    ETResultFactory::PushedParameters pieces;
    PushedParamData piece;
    piece.m_length = 2;
    piece.m_data.reset(new unsigned char[2]{'p', 'q'});
    pieces[3].push_back(std::move(piece));

    // UpdateETParameters is static and gets its parameter list directly, which is why this test
    // needs no fixture, factory or engine context.
    const auto update = [&](std::vector<IParameterSource*> inputs, const ETResultFactory::PushedParameters* pushed) {
        return Thrown([&] { ETRowCountResultFactory::UpdateETParameters(parameters, inputs, pushed); });
    };
    // The parameter list is indexed by number minus one, so number 3 reaches `third` past the null
    // entry for number 2.
    EXPECT_EQ("nothing thrown", update({&one, &three}, &pieces));
    EXPECT_EQ("abc", first.m_value);
    EXPECT_EQ("pq", third.m_value);

    // A default set, then a set with a value again: the default does not stick.
    one.m_default = true;
    // The bytes change along with the default request, so a value written by mistake would show as
    // "xyz".
    one.m_bytes = "xyz";
    // Leaving out number 3 is accepted: this update goes through the sources it is given, while
    // UpdateParameters refuses a parameter that has no source.
    EXPECT_EQ("nothing thrown", update({&one}, nullptr));
    EXPECT_TRUE(first.IsDefaultValue());
    // Asking for the default sets only the flag; the value from the earlier set stays in place
    // unused.
    EXPECT_EQ("abc", first.m_value);
    one.m_default = false;
    one.m_null = true;
    EXPECT_EQ("nothing thrown", update({&one}, nullptr));
    // Binding a value clears the flag, even when that value is NULL.
    EXPECT_FALSE(first.IsDefaultValue());
    EXPECT_EQ("NULL", first.m_value);

    // Numbers the tree has no parameter for, and pushed values without pieces.
    for (std::uint16_t number : {0, 2, 4})
    {
        ScriptedSource stray(number, IN);
        // Number 0 is below the range, 2 falls on the null entry and 4 is past the end. The
        // reported 3 is the length of the list, null entry included.
        EXPECT_EQ("InvalidNumberParameters 3", update({&stray}, &pieces)) << number;
    }
    ETResultFactory::PushedParameters emptyPieces;
    emptyPieces[3];
    // Pieces pushed for another number only.
    ETResultFactory::PushedParameters otherPieces;
    // This piece is filed under number 1, so the pushed source with number 3 still finds nothing
    // under its own number.
    otherPieces[1].push_back(PushedParamData());
    // The loop covers no pieces at all, an empty list for number 3 and pieces for another number.
    // The casts give the three entries one common type, without which the braced list could not be
    // deduced.
    for (const ETResultFactory::PushedParameters* pushed : {static_cast<const ETResultFactory::PushedParameters*>(nullptr),
             static_cast<const ETResultFactory::PushedParameters*>(&emptyPieces),
             static_cast<const ETResultFactory::PushedParameters*>(&otherPieces)})
    {
        // "InvalidArgument" is 15 characters long, so the cut compares the key alone and leaves
        // out the parameters that follow it.
        EXPECT_EQ("InvalidArgument", update({&three}, pushed).substr(0, 15));
    }
}

} // namespace
