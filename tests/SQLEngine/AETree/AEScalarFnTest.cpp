/*
 * Tests the node for a scalar function call: what its constructor makes of the given result
 * description, how it guards its argument list, equality, cloning, and how its metadata is
 * refreshed. Call and IntegerCall build the nodes, and Raised turns an exception into text that
 * can be compared. For the refresh tests, UpdateMetadataFrom takes ScriptedRules as a template
 * argument; it answers from static state that each case sets first and logs the calls made to it.
 * A refresh must replace the description as a whole or leave the node as it was.
 */
#include "AEValueTestNodes.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEFunctionNames.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace AETestNodes;
namespace SE = Orvex::SQLEngine;
using Orvex::Support::AutoPtr;
using SE::AEScalarFn;
using SE::AEValueList;

namespace {

// Gives the message key, and for InvalidOperation also its first parameter, as in
// InvalidOperation|GetChild. Exceptions of other types are not caught and fail the test.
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
        if (!e.GetMessageParams().empty() && text == "InvalidOperation")
        {
            text += "|" + e.GetMessageParams()[0].GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

AutoPtr<AEValueList> Arguments(std::size_t count)
{
    AutoPtr<AEValueList> list(new AEValueList());
    for (std::size_t i = 0; i < count; ++i)
    {
        auto* value = new FakeValue(AE_NT_COLUMN, "arg");
        // A share is taken right after construction, so the value has an owner before the list
        // receives it.
        SharedPtr<AEValueExpr> held(value);
        value->SetType(SQL_VARCHAR);
        list->AddNode(held);
    }
    return list;
}

AutoPtr<SqlTypeMetadata> Varchar(unsigned int length)
{
    AutoPtr<SqlTypeMetadata> type(MakeType(SQL_VARCHAR));
    type->SetLengthOrIntervalPrecision(length);
    return type;
}

// Builds a call returning VARCHAR of length 40, with one expected VARCHAR type per argument. The
// description is given a name and marked not nullable on purpose, so a test can see which parts
// the constructor overrides.
std::unique_ptr<AEScalarFn> Call(const char* name, SE::SEScalarFnID id, std::size_t argumentCount = 1)
{
    std::vector<SqlTypeMetadata*> expected;
    for (std::size_t i = 0; i < argumentCount; ++i)
    {
        expected.push_back(MakeType(SQL_VARCHAR));
    }
    AutoPtr<DSIColumnMetadata> column(new DSIColumnMetadata());
    column->m_name = orvex_wstring(name);
    column->m_unnamed = false;
    column->m_nullable = Orvex::DSI::DSI_NO_NULLS;
    // With no arguments the node gets a null list, not an empty one.
    return std::make_unique<AEScalarFn>(orvex_wstring(name), id, Varchar(40), std::move(column),
        argumentCount ? Arguments(argumentCount) : AutoPtr<AEValueList>(), expected);
}

TEST(AEScalarFnTest, BuiltCallDescribesAnUnnamedResultSizedByItsType)
{
    auto call = Call("lcase", SE::SE_FN_LCASE);
    EXPECT_EQ(SE::SE_FN_LCASE, call->GetScalarFnID());
    EXPECT_EQ(SQL_VARCHAR, call->GetMetadata()->GetSqlType());
    // The description was passed in as named; the constructor marks it unnamed, and takes the
    // column length of 40 from the result type.
    EXPECT_TRUE(call->IsUnnamed());
    EXPECT_EQ("", call->GetColumnMetadata()->m_name.GetAsUTF8());
    EXPECT_EQ(40u, call->GetColumnMetadata()->m_columnLength);
    // The rest of the given description is kept.
    EXPECT_EQ(Orvex::DSI::DSI_NO_NULLS, call->IsNullable());
    ASSERT_EQ(1u, call->GetExpectedArgMetadata().size());
    EXPECT_EQ(1u, call->GetChildCount());
    // The one child is the argument list as a whole; the arguments themselves are children of that
    // list.
    EXPECT_EQ(call->GetArguments(), call->GetChild(0));
    EXPECT_EQ(call.get(), call->GetArguments()->GetParent());
    EXPECT_EQ("AEScalarFn: " + SE::SEGetStringForScalarFn(SE::SE_FN_LCASE).GetAsUTF8(), call->GetLogString().GetAsUTF8());
}

TEST(AEScalarFnTest, ChildAndArgumentMisuse)
{
    auto none = Call("curdate", SE::SE_FN_CURDATE, 0);
    EXPECT_FALSE(none->HasArguments());
    EXPECT_EQ(0u, none->GetChildCount());
    // Without arguments, index 0 is refused as an invalid operation, while index 1, which no call
    // could have, is an invalid argument.
    EXPECT_EQ("InvalidOperation|GetChild", Raised([&] { none->GetChild(0); }));
    EXPECT_EQ("InvalidArgument", Raised([&] { none->GetChild(1); }));
    // An empty list is refused too: a call either has arguments or holds no list.
    EXPECT_EQ("InvalidArgument", Raised([&] { none->SetArguments(AutoPtr<AEValueList>(new AEValueList())); }));
    none->SetArguments(Arguments(1));
    EXPECT_EQ(1u, none->GetChildCount());
    // Arguments can be supplied once; a second list is refused instead of replacing the first.
    EXPECT_EQ("InvalidOperation|SetArguments", Raised([&] { none->SetArguments(Arguments(1)); }));

    // With neither a result type nor a column description the constructor throws, so no node comes
    // into being.
    EXPECT_EQ("InvalidArgument", Raised([] {
        AEScalarFn(orvex_wstring("lcase"), SE::SE_FN_LCASE, AutoPtr<SqlTypeMetadata>(), AutoPtr<DSIColumnMetadata>(),
            Arguments(1), {MakeType(SQL_VARCHAR)});
    }));
}

TEST(AEScalarFnTest, EqualityIsByFunctionIdAndArguments)
{
    auto lower = Call("lcase", SE::SE_FN_LCASE);
    // The spelling of the name does not count, just the id and the arguments. LOWER differs from
    // LCASE because its id does, and two arguments differ from one.
    EXPECT_TRUE(lower->IsEquivalent(Call("LCASE", SE::SE_FN_LCASE).get()));
    EXPECT_FALSE(lower->IsEquivalent(Call("LOWER", SE::SE_FN_LOWER).get()));
    EXPECT_FALSE(lower->IsEquivalent(Call("lcase", SE::SE_FN_LCASE, 2).get()));
}

TEST(AEScalarFnTest, CloneOwnsCopiesOfEverything)
{
    auto call = Call("left", SE::SE_FN_LEFT, 2);
    // Changed after construction, so finding 7 in the copy shows that the clone takes the current
    // state of the expected types.
    call->GetExpectedArgMetadata()[1]->SetLengthOrIntervalPrecision(7);
    std::unique_ptr<AENode> node(call->Clone());
    auto* copy = node->GetAsValueExpr()->GetAsScalarFn();
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ("left", copy->GetFunctionName().GetAsUTF8());
    EXPECT_NE(call->GetArguments(), copy->GetArguments());
    // The copied list must have the copy as its parent, not the call it came from.
    EXPECT_EQ(copy, copy->GetArguments()->GetParent());
    ASSERT_EQ(2u, copy->GetExpectedArgMetadata().size());
    EXPECT_NE(call->GetExpectedArgMetadata()[1], copy->GetExpectedArgMetadata()[1]);
    EXPECT_EQ(7u, copy->GetExpectedArgMetadata()[1]->GetLengthOrIntervalPrecision());
    EXPECT_TRUE(copy->IsEquivalent(call.get()));
}

// Stands in for the scalar-function rules: answers what the case scripts and records what it was asked.
struct ScriptedRules
{
    // The default type matches what IntegerCall builds, a signed INTEGER of length 10, so an
    // unscripted answer means no change. Its single expected type differs from the node's two,
    // which would reveal a list replaced by mistake.
    struct Answer
    {
        bool m_describes = true;  // false: no description, as for an id past the catalogue
        short m_type = SQL_INTEGER;
        bool m_unsigned = false;
        unsigned int m_length = 10;
        // Not part of the comparison: a different precision alone leaves the node as it is.
        short m_precision = 0;
        bool m_withColumn = false;
        // How many expected DOUBLE types MakeNewMetadata hands out; the node itself starts with
        // VARCHAR ones.
        std::size_t m_expected = 1;
        bool m_makeFails = false;      // after the expected types were handed out
        bool m_validateFails = false;
    };

    // Static because the rules are passed as a type, with no object to carry state. Values survive
    // from case to case, so the test resets both members each time.
    static Answer s_answer;
    static std::vector<std::string> s_calls;

    // The results go into the three reference parameters, which the caller must not copy to the
    // node until validation has passed.
    static void MakeNewMetadata(SE::DSIExtDataEngineContext*, const orvex_wstring& name, SE::SEScalarFnID id,
        AEValueList* arguments, AutoPtr<SqlTypeMetadata>& result, AutoPtr<DSIColumnMetadata>& column,
        std::vector<SqlTypeMetadata*>& expected)
    {
        s_calls.push_back("make " + name.GetAsUTF8() + " " + std::to_string(id) + " " +
            std::to_string(arguments ? arguments->GetChildCount() : 0));
        // The expected types go out before the failure below, so the caller is left with half an
        // answer that must not reach the node.
        for (std::size_t i = 0; i < s_answer.m_expected; ++i)
        {
            expected.push_back(MakeType(SQL_DOUBLE));
        }
        if (s_answer.m_makeFails)
        {
            throw SE::SESqlErrorException(SE::SESqlError(SE::InvalidScalarFnArgCount), {name});
        }
        if (s_answer.m_describes)
        {
            result.Attach(MakeType(s_answer.m_type, s_answer.m_unsigned));
            // Confirms that the factory kept the requested sign. On a mismatch the assertion
            // returns from this function alone, not from the test.
            ASSERT_EQ(s_answer.m_unsigned, result->IsUnsigned());
            result->SetLengthOrIntervalPrecision(s_answer.m_length);
            result->SetPrecision(s_answer.m_precision);
        }
        if (s_answer.m_withColumn)
        {
            column.Attach(new DSIColumnMetadata());
            // Names the column deliberately; after a replacement the node must still come out
            // unnamed.
            column->m_name = orvex_wstring("named by the rules");
            column->m_unnamed = false;
            column->m_nullable = Orvex::DSI::DSI_NULLABLE;
        }
    }

    // Logs the call before it may throw, so a refusal still shows in s_calls.
    static void ValidateMetadata(SE::DSIExtDataEngineContext*, const orvex_wstring& name, SE::SEScalarFnID, AEValueList*)
    {
        s_calls.push_back("validate " + name.GetAsUTF8());
        if (s_answer.m_validateFails)
        {
            throw SE::SESqlErrorException(SE::SESqlError(SE::IncompatibleArgTypeForScalarFn), {name});
        }
    }
};

ScriptedRules::Answer ScriptedRules::s_answer;
std::vector<std::string> ScriptedRules::s_calls;

struct UpdateCase
{
    const char* m_name;
    std::function<void(ScriptedRules::Answer&)> m_script;
    const char* m_outcome;  // "kept", "replaced" or the key raised
};

// A call typed INTEGER of length 10, signed, named by its builder yet unnamed, not nullable, with two
// arguments expected as VARCHAR.
std::unique_ptr<AEScalarFn> IntegerCall()
{
    AutoPtr<SqlTypeMetadata> type(MakeType(SQL_INTEGER));
    type->SetLengthOrIntervalPrecision(10);
    AutoPtr<DSIColumnMetadata> column(new DSIColumnMetadata());
    column->m_name = orvex_wstring("abs");
    column->m_nullable = Orvex::DSI::DSI_NO_NULLS;
    // Two arguments and two expected types, against the one type the script hands out by default,
    // make a replaced list visible by its size.
    return std::make_unique<AEScalarFn>(orvex_wstring("abs"), SE::SE_FN_ABS, std::move(type), std::move(column),
        Arguments(2), std::vector<SqlTypeMetadata*>{MakeType(SQL_VARCHAR), MakeType(SQL_VARCHAR)});
}

TEST(AEScalarFnTest, UpdateMetadataReplacesOnlyANewTypeCodeSignOrLength)
{
    // Just the type code, sign and length decide. In the case with the same type and a column
    // description, that new description is dropped as well, because nothing is replaced.
    const UpdateCase cases[] = {
        {"the same type", [](ScriptedRules::Answer&) {}, "kept"},
        {"only the precision moved", [](ScriptedRules::Answer& a) { a.m_precision = 5; }, "kept"},
        {"no description at all", [](ScriptedRules::Answer& a) { a.m_describes = false; }, "kept"},
        {"a new length", [](ScriptedRules::Answer& a) { a.m_length = 80; }, "replaced"},
        {"a new sign", [](ScriptedRules::Answer& a) { a.m_unsigned = true; }, "replaced"},
        {"a new type code", [](ScriptedRules::Answer& a) { a.m_type = SQL_BIGINT; }, "replaced"},
        {"a new type and column description",
            [](ScriptedRules::Answer& a) {
                a.m_type = SQL_DOUBLE;
                a.m_withColumn = true;
                a.m_expected = 1;
            },
            "replaced"},
        {"the same type with a column description", [](ScriptedRules::Answer& a) { a.m_withColumn = true; }, "kept"},
        {"the rules refuse the arguments",
            [](ScriptedRules::Answer& a) {
                // The new type alone would lead to a replacement, so this case shows that
                // validation comes before the node is touched.
                a.m_type = SQL_DOUBLE;
                a.m_validateFails = true;
            },
            "IncompatibleArgTypeForScalarFn"},
        {"the rules fail halfway", [](ScriptedRules::Answer& a) { a.m_makeFails = true; }, "InvalidScalarFnArgCount"},
    };
    for (const UpdateCase& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // Starts from the defaults again, so a case changes only what its script names.
        ScriptedRules::s_answer = ScriptedRules::Answer();
        c.m_script(ScriptedRules::s_answer);
        ScriptedRules::s_calls.clear();
        auto call = IntegerCall();
        // Pointers are remembered so that a kept node can be shown to hold the very same objects,
        // not equal ones.
        const SqlTypeMetadata* typeBefore = call->GetMetadata();
        const std::vector<SqlTypeMetadata*> expectedBefore = call->GetExpectedArgMetadata();

        std::string outcome;
        try
        {
            // The null context is harmless here, as ScriptedRules ignores that parameter.
            outcome = call->UpdateMetadataFrom<ScriptedRules>(nullptr) ? "replaced" : "kept";
        }
        catch (const Orvex::Support::ErrorException& e)
        {
            outcome = e.GetMessageKeyOrText().GetAsUTF8();
        }
        EXPECT_EQ(c.m_outcome, outcome);

        // Rules first, then their check, over the name as written, the id and the node's own arguments.
        const std::string make = "make abs " + std::to_string(SE::SE_FN_ABS) + " 2";
        if (ScriptedRules::s_answer.m_makeFails)
        {
            // When making the metadata throws, validation must not be reached, so the log ends
            // after one entry.
            EXPECT_EQ(std::vector<std::string>({make}), ScriptedRules::s_calls);
        }
        else
        {
            EXPECT_EQ(std::vector<std::string>({make, "validate abs"}), ScriptedRules::s_calls);
        }

        // Fetched after the update, since a replacement may have put another description in place.
        DSIColumnMetadata* column = call->GetColumnMetadata();
        EXPECT_TRUE(column->m_unnamed);
        EXPECT_EQ("", column->m_name.GetAsUTF8());
        // Covers the kept cases and both failures alike: in each the type, expected types, length
        // and nullability must be as before.
        if (std::string("replaced") != outcome)
        {
            EXPECT_EQ(typeBefore, call->GetMetadata());
            EXPECT_EQ(expectedBefore, call->GetExpectedArgMetadata());
            EXPECT_EQ(10u, column->m_columnLength);
            EXPECT_EQ(Orvex::DSI::DSI_NO_NULLS, column->m_nullable);
            continue;
        }
        const ScriptedRules::Answer& answer = ScriptedRules::s_answer;
        EXPECT_EQ(answer.m_type, call->GetMetadata()->GetSqlType());
        EXPECT_EQ(answer.m_unsigned, call->GetMetadata()->IsUnsigned());
        // The length is carried from the new type into the description even when the old one
        // stays, as with 80 in the case of a new length.
        EXPECT_EQ(answer.m_length, column->m_columnLength);
        // A new column description replaces the old one, still unnamed; without one the old stays.
        EXPECT_EQ(answer.m_withColumn ? Orvex::DSI::DSI_NULLABLE : Orvex::DSI::DSI_NO_NULLS, column->m_nullable);
        // The old list is replaced, not added to: two VARCHAR entries become one DOUBLE.
        ASSERT_EQ(answer.m_expected, call->GetExpectedArgMetadata().size());
        for (SqlTypeMetadata* expected : call->GetExpectedArgMetadata())
        {
            EXPECT_EQ(SQL_DOUBLE, expected->GetSqlType());
        }
    }
}

TEST(AEScalarFnTest, UpdateMetadataKeepsTheNodeWhenTheCatalogueRefuses)
{
    // LCASE takes one argument: the catalogue refuses two.
    auto call = Call("lcase", SE::SE_FN_LCASE, 2);
    const SqlTypeMetadata* typeBefore = call->GetMetadata();
    // Uses the node's regular rules instead of scripted ones; the call has two arguments and two
    // expected types, and both the old type and that list must survive the refusal.
    EXPECT_EQ("InvalidScalarFnArgCount", Raised([&] { call->UpdateMetadata(nullptr); }));
    EXPECT_EQ(typeBefore, call->GetMetadata());
    EXPECT_EQ(2u, call->GetExpectedArgMetadata().size());
}

} // namespace
