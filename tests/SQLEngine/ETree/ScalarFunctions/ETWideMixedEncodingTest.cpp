/*
 * Feeds the wide instances of several string functions with arguments that are each stored in a
 * different encoding, and asks for the result in yet another. Each case carries its own evaluator,
 * because the functions are distinct template types that could not otherwise share one table. The
 * test builds one holder per argument, joins their nodes into a single argument list, and passes
 * that list to the evaluator, which returns the result as text.
 */
#include "ScalarFnTestSupport.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETInsertFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLCaseFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLocate2Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLocate3Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETReplaceFn.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Orvex::Support::EncodingType;
using Orvex::Support::orvex_wstring;
using ScalarFnTestSupport::Arg;
using ScalarFnTestSupport::Int;
using ScalarFnTestSupport::ResultRequest;
using ScalarFnTestSupport::ScalarFnArgs;

namespace {

constexpr auto UTF8 = Orvex::Support::ENC_UTF_8;
constexpr auto UTF16 = Orvex::Support::ENC_UTF_16LE;
constexpr auto UTF32 = Orvex::Support::ENC_UTF_32LE;

// One argument held in an encoding of its own.
struct HeldArg
{
    Arg m_arg;
    EncodingType m_encoding;
};

HeldArg Wide(const char* text, EncodingType encoding) { return HeldArg{Arg{SQL_WVARCHAR, text}, encoding}; }
HeldArg Narrow(const char* text) { return HeldArg{Arg{SQL_VARCHAR, text}, UTF8}; }
HeldArg Number(const char* number) { return HeldArg{Int(number), UTF8}; }

using Evaluation = std::function<std::string(const std::vector<Orvex::Support::SqlTypeMetadata*>&,
    Orvex::Support::AutoPtr<Orvex::SQLEngine::ETValueList>, ResultRequest&)>;

// Hides the node type Fn behind one common signature. The node lives only during the call, so the
// result is turned into a string before it goes.
template <typename Fn>
Evaluation Evaluate()
{
    return [](const std::vector<Orvex::Support::SqlTypeMetadata*>& types,
               Orvex::Support::AutoPtr<Orvex::SQLEngine::ETValueList> list, ResultRequest& result) {
        // The node takes ownership of the list but gets plain pointers to the types, which the
        // caller must keep alive until the call returns.
        Fn node(types, std::move(list));
        node.Open();
        node.RetrieveData(result.Get());
        return result.Shown();
    };
}

// m_resultType and m_resultEncoding describe the result holder alone; they need not match any
// argument, as when a UTF-32 argument is lowered into UTF-8.
struct MixedCase
{
    const char* m_name;
    Evaluation m_evaluate;
    std::vector<HeldArg> m_args;
    short m_resultType;
    EncodingType m_resultEncoding;
    const char* m_expected;
};

void PrintTo(const MixedCase& c, std::ostream* os) { *os << c.m_name; }

class ETWideMixedEncodingTest : public ::testing::TestWithParam<MixedCase>
{
};

// The wide instance decodes each character argument with its own holder's encoding and encodes
// the result in the result's: arguments held in different encodings still meet as text.
TEST_P(ETWideMixedEncodingTest, EachArgumentIsDecodedInItsOwnEncoding)
{
    const MixedCase& c = GetParam();
    // A ScalarFnArgs applies one encoding to all it holds, so each argument gets its own. The
    // vector keeps them, and the metadata in `types`, alive until the evaluation is over.
    std::vector<std::unique_ptr<ScalarFnArgs>> held;
    std::vector<Orvex::Support::SqlTypeMetadata*> types;
    Orvex::Support::AutoPtr<Orvex::SQLEngine::ETValueList> list(new Orvex::SQLEngine::ETValueList());
    for (const HeldArg& arg : c.m_args)
    {
        held.emplace_back(new ScalarFnArgs({arg.m_arg}, arg.m_encoding));
        // Index 0 is right for every argument: each holder contains a single one, whatever its
        // position in the joined list.
        types.push_back(held.back()->Types()[0]);
        list->AddNode(Orvex::Support::SharedPtr<Orvex::SQLEngine::ETValueExpr>(&held.back()->Node(0)));
    }
    ResultRequest result(c.m_resultType, c.m_resultEncoding);
    EXPECT_EQ(c.m_expected, c.m_evaluate(types, std::move(list), result));
}

// Comparing stored bytes would fail here: "é" is E9 00 in UTF-16LE but C3 A9 in UTF-8, and still
// has to be found in "aéb" at position 2. Positions count characters from 1: the search for "b" in
// "abcb" from 3 passes over the one at 2 and gives 4. The insert removes 1 character at 2 from
// "abc" and puts "é" there, giving "aéc".
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETWideMixedEncodingTest,
    ::testing::Values(
        MixedCase{"locateUtf16InUtf8", Evaluate<Orvex::SQLEngine::ETLocate2Fn<orvex_wstring>>(),
            {Wide("é", UTF16), Narrow("aéb")}, SQL_INTEGER, UTF8, "2"},
        MixedCase{"locateUtf32InUtf16From3", Evaluate<Orvex::SQLEngine::ETLocate3Fn<orvex_wstring>>(),
            {Wide("b", UTF32), Wide("abcb", UTF16), Number("3")}, SQL_INTEGER, UTF8, "4"},
        MixedCase{"replaceThreeEncodings", Evaluate<Orvex::SQLEngine::ETReplaceFn<orvex_wstring>>(),
            {Narrow("aéa"), Wide("é", UTF32), Wide("ü", UTF16)}, SQL_WVARCHAR, UTF16, "aüa"},
        MixedCase{"insertIntoUtf16FromUtf8", Evaluate<Orvex::SQLEngine::ETInsertFn<orvex_wstring>>(),
            {Wide("abc", UTF16), Number("2"), Number("1"), Narrow("é")}, SQL_WVARCHAR, UTF32, "aéc"},
        MixedCase{"lowerUtf32IntoUtf8", Evaluate<Orvex::SQLEngine::ETLCaseFn<orvex_wstring>>(),
            {Wide("ÀB", UTF32)}, SQL_WVARCHAR, UTF8, "àb"}),
    [](const ::testing::TestParamInfo<MixedCase>& info) { return std::string(info.param.m_name); });

} // namespace
