#include "ETScriptedFailure.h"
#include "ETScriptedValueExpr.h"
#include "ETValueTestSupport.h"

#include "../ThrownError.h"

#include "SQLEngine/ETree/Boolean/ETLikePredicate.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Orvex::SQLEngine::ET_FALSE;
using Orvex::SQLEngine::ET_TRUE;
using Orvex::SQLEngine::ET_UNKNOWN;
using Orvex::SQLEngine::ETBoolean;
using Orvex::SQLEngine::ETBooleanValue;
using Orvex::SQLEngine::ETLikePredicate;
using Orvex::SQLEngine::ETValueExpr;
using Orvex::Support::EncodingType;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlTypeMetadata;
using ETTestSupport::ETScriptedValueExpr;
using SQLEngineTestSupport::ThrownKeyAndFirstParameter;

using Text = std::optional<std::string>;  // no value: SQL NULL

// The narrow form stores UTF-8, the wide form UTF-16LE; texts are written in UTF-8.
struct Width
{
    const char* m_name;
    short m_sqlType;
    EncodingType m_encoding;
};
const Width NARROW{"Narrow", SQL_VARCHAR, Orvex::Support::ENC_UTF_8};
const Width WIDE{"Wide", SQL_WVARCHAR, Orvex::Support::ENC_UTF_16LE};

std::unique_ptr<SqlTypeMetadata> Type(const Width& width)
{
    ETTestSupport::EnsureTypeFactories();
    std::unique_ptr<SqlTypeMetadata> type(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            width.m_sqlType, false, Orvex::Support::TDW_BUFFER_OWNED));
    type->SetEncoding(width.m_encoding);
    return type;
}

// UTF-8 bytes stay as they are, so that a test can also give a broken sequence.
std::string Encoded(const std::string& utf8, EncodingType encoding)
{
    if (Orvex::Support::ENC_UTF_8 == encoding)
    {
        return utf8;
    }
    return Orvex::Support::orvex_wstring(
        reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()), Orvex::Support::ENC_UTF_8)
        .GetAsAnsiString(encoding);
}

SharedPtr<ETValueExpr> Operand(const Text& text, EncodingType encoding)
{
    auto* node = new ETScriptedValueExpr();
    if (text)
    {
        node->SetValue(Encoded(*text, encoding));
    }
    return SharedPtr<ETValueExpr>(node);
}

// A predicate over scripted operands; the escape operand is given only when `hasEscape`, and is
// a one-byte CHAR text of its own (not of the predicate's width).
struct Predicate
{
    Predicate(const Width& width, const Text& value, const Text& pattern, bool hasEscape, const Text& escape,
        bool emptyIsNull)
        : m_type(Type(width)),
          m_node(m_type.get(), emptyIsNull, Operand(value, width.m_encoding), Operand(pattern, width.m_encoding),
              hasEscape ? Operand(escape, Orvex::Support::ENC_UTF_8) : SharedPtr<ETValueExpr>())
    {
    }

    std::unique_ptr<SqlTypeMetadata> m_type;
    ETLikePredicate m_node;
};

struct LikeCase
{
    const char* m_name;
    Text m_value;
    Text m_pattern;
    bool m_hasEscape;
    Text m_escape;
    bool m_emptyIsNull;
    ETBooleanValue m_expected;
};

const std::vector<LikeCase> LIKE_CASES = {
    // Trailing spaces of the value are ignored, the pattern's are not; matching keeps case.
    {"ValueTrailingSpacesIgnored", "abc  ", "abc", false, {}, false, ET_TRUE},
    {"PatternTrailingSpaceCounts", "abc", "abc ", false, {}, false, ET_FALSE},
    {"CaseSensitive", "ABC", "abc", false, {}, false, ET_FALSE},
    {"EmptyLikePercent", "", "%", false, {}, false, ET_TRUE},
    {"EmptyLikeEmpty", "", "", false, {}, false, ET_TRUE},
    {"EmptyLikeUnderscore", "", "_", false, {}, false, ET_FALSE},
    {"ValueLikeEmptyPattern", "x", "", false, {}, false, ET_FALSE},
    {"BlankLikeEmptyPattern", " ", "", false, {}, false, ET_TRUE},
    {"UnderscoreTakesOne", "abc", "a_c", false, {}, false, ET_TRUE},
    {"UnderscoreNeedsOne", "ac", "a_c", false, {}, false, ET_FALSE},
    {"PercentRunsActAsOne", "abc", "a%%%c", false, {}, false, ET_TRUE},
    {"PercentBacktracks", "xaxbxab", "%a%ab", false, {}, false, ET_TRUE},
    {"PercentManyRunsNoMatch", "aaaaaaaaaaaaaaaaaaaa", "%a%a%a%b", false, {}, false, ET_FALSE},
    {"ValueUsedUpRestPercent", "ab", "ab%%", false, {}, false, ET_TRUE},
    {"ValueUsedUpRestLiteral", "ab", "ab%c", false, {}, false, ET_FALSE},
    // Escapes: before a wildcard or itself it quotes; elsewhere it stands for itself.
    {"EscapedPercentIsLiteral", "a%b", "a!%b", true, "!", false, ET_TRUE},
    {"EscapedPercentRefusesOther", "axb", "a!%b", true, "!", false, ET_FALSE},
    {"EscapeBeforeOrdinaryIsItself", "a!b", "a!b", true, "!", false, ET_TRUE},
    {"DoubledEscapeIsOne", "a!", "a!!", true, "!", false, ET_TRUE},
    {"EscapedUnderscoreIsLiteral", "a_", "a!_", true, "!", false, ET_TRUE},
    {"EscapedUnderscoreRefusesOther", "ab", "a!_", true, "!", false, ET_FALSE},
    {"EscapeAtPatternEndIsItself", "a!", "a!", true, "!", false, ET_TRUE},
    {"NoEscapeBangIsOrdinary", "a%b", "a!%b", false, {}, false, ET_FALSE},
    {"NullEscapeIsUnknown", "a", "a", true, {}, false, ET_UNKNOWN},
    {"NullEscapeBeatsEmptyRule", "", "", true, {}, true, ET_UNKNOWN},
    // NULLs, and the empty-string-is-NULL rule.
    {"NullValue", {}, "a%", false, {}, false, ET_UNKNOWN},
    {"NullPattern", "a", {}, false, {}, false, ET_UNKNOWN},
    {"NullLikeNull", {}, {}, false, {}, false, ET_UNKNOWN},
    {"EmptyIsNullNullLikeNull", {}, {}, false, {}, true, ET_TRUE},
    {"EmptyIsNullEmptyLikeEmpty", "", "", false, {}, true, ET_TRUE},
    {"EmptyIsNullNullLikeEmpty", {}, "", false, {}, true, ET_TRUE},
    {"EmptyIsNullValueLikeNull", "a", {}, false, {}, true, ET_UNKNOWN},
    {"EmptyIsNullEmptyLikeValue", "", "a", false, {}, true, ET_FALSE},
    {"EmptyIsNullEmptyLikePercent", "", "%", true, "!", true, ET_TRUE},
};

class ETLikePredicateCaseTest : public testing::TestWithParam<std::tuple<LikeCase, Width>>
{
};

TEST_P(ETLikePredicateCaseTest, GivesTheTableResult)
{
    const LikeCase& c = std::get<0>(GetParam());
    Predicate predicate(std::get<1>(GetParam()), c.m_value, c.m_pattern, c.m_hasEscape, c.m_escape, c.m_emptyIsNull);
    EXPECT_EQ(ETBoolean(c.m_expected), predicate.m_node.Evaluate());
    // Nothing is kept between rows: the same row evaluates the same again.
    EXPECT_EQ(ETBoolean(c.m_expected), predicate.m_node.Evaluate());
}

INSTANTIATE_TEST_SUITE_P(Table, ETLikePredicateCaseTest,
    testing::Combine(testing::ValuesIn(LIKE_CASES), testing::Values(NARROW, WIDE)),
    [](const testing::TestParamInfo<std::tuple<LikeCase, Width>>& info) {
        return std::string(std::get<0>(info.param).m_name) + "_" + std::get<1>(info.param).m_name;
    });

// A narrow type matches the stored bytes, so '_' takes one byte of a two-byte character; a wide
// type matches code units, so '_' takes the whole character.
TEST(ETLikePredicateTest, UnderscoreTakesAByteNarrowAndACharacterWide)
{
    struct Case
    {
        const Width& m_width;
        const char* m_pattern;
        ETBooleanValue m_expected;
    };
    const std::vector<Case> cases = {
        {NARROW, "_", ET_FALSE}, {NARROW, "__", ET_TRUE}, {NARROW, "\xC3_", ET_TRUE},
        {WIDE, "_", ET_TRUE}, {WIDE, "__", ET_FALSE},
    };
    for (const Case& c : cases)
    {
        Predicate predicate(c.m_width, std::string("\xC3\xA9"), std::string(c.m_pattern), false, {}, false);
        EXPECT_EQ(ETBoolean(c.m_expected), predicate.m_node.Evaluate()) << c.m_width.m_name << " " << c.m_pattern;
    }
}

// A zero code unit ends the value and the pattern, in both widths.
TEST(ETLikePredicateTest, ZeroCodeUnitEndsTheStrings)
{
    for (const Width& width : {NARROW, WIDE})
    {
        Predicate valueCut(width, std::string("ab\0cd", 5), std::string("ab"), false, {}, false);
        EXPECT_EQ(ETBoolean(ET_TRUE), valueCut.m_node.Evaluate()) << width.m_name;
        Predicate patternCut(width, std::string("ab"), std::string("ab\0x", 4), false, {}, false);
        EXPECT_EQ(ETBoolean(ET_TRUE), patternCut.m_node.Evaluate()) << width.m_name;
    }
}

// An escape of other than one byte is refused with its text, before the NULL and empty rules.
TEST(ETLikePredicateTest, EscapeOfOtherThanOneByteIsRefusedWithItsText)
{
    struct Case
    {
        const char* m_name;
        Text m_value;
        std::string m_escape;
        bool m_emptyIsNull;
        std::string m_thrown;
    };
    const std::vector<Case> cases = {
        {"Empty", "a", "", false, "InvalidEscapeChar "},
        {"TwoCharacters", "a", "ab", false, "InvalidEscapeChar ab"},
        {"TwoCharactersNullValue", {}, "ab", false, "InvalidEscapeChar ab"},
        {"EmptyUnderEmptyIsNull", "", "", true, "InvalidEscapeChar "},
        {"TwoByteCharacter", "a", "\xC3\xA9", false, "InvalidEscapeChar \xC3\xA9"},
    };
    for (const Width& width : {NARROW, WIDE})
    {
        for (const Case& c : cases)
        {
            Predicate predicate(width, c.m_value, std::string("a"), true, c.m_escape, c.m_emptyIsNull);
            EXPECT_EQ(c.m_thrown, ThrownKeyAndFirstParameter([&] { predicate.m_node.Evaluate(); }))
                << width.m_name << " " << c.m_name;
        }
    }
}

// The escape is read but is no child: walkers see value and pattern only.
TEST(ETLikePredicateTest, EscapeIsNoChild)
{
    Predicate predicate(NARROW, std::string("a"), std::string("a"), true, std::string("!"), false);
    ASSERT_EQ(2u, predicate.m_node.GetChildCount());
    EXPECT_EQ(predicate.m_node.GetLeft(), predicate.m_node.GetChild(0));
    EXPECT_EQ(predicate.m_node.GetRight(), predicate.m_node.GetChild(1));
    EXPECT_EQ("InvalidArgument", SQLEngineTestSupport::ThrownKey([&] { predicate.m_node.GetChild(2); }));
    EXPECT_EQ(Orvex::SQLEngine::ET_NT_LIKE_PREDICATE, predicate.m_node.GetNodeType());
    EXPECT_EQ("ETLikePredicate", predicate.m_node.GetLogString().GetAsUTF8());
}

// Open, Close and Reset reach value, pattern and escape; IsOpen needs all three.
TEST(ETLikePredicateTest, LifeCycleReachesTheEscape)
{
    auto type = Type(NARROW);
    auto* value = new ETScriptedValueExpr();
    auto* pattern = new ETScriptedValueExpr();
    auto* escape = new ETScriptedValueExpr();
    ETLikePredicate node(type.get(), false, SharedPtr<ETValueExpr>(value), SharedPtr<ETValueExpr>(pattern),
        SharedPtr<ETValueExpr>(escape));
    node.Open();
    EXPECT_TRUE(node.IsOpen());
    escape->Close();
    EXPECT_FALSE(node.IsOpen());
    node.Reset();
    node.Close();
    for (const ETScriptedValueExpr* operand : {value, pattern, escape})
    {
        EXPECT_EQ(1, operand->Calls("Open"));
        EXPECT_EQ(1, operand->Calls("Reset"));
    }
    EXPECT_EQ(1, value->Calls("Close"));
    EXPECT_EQ(2, escape->Calls("Close"));
}

// A missing value, pattern or type is refused at construction and the operands taken are released.
TEST(ETLikePredicateTest, MissingOperandIsRefusedAndOperandsReleased)
{
    auto type = Type(NARROW);
    SharedPtr<ETValueExpr> pattern(new ETScriptedValueExpr());
    SharedPtr<ETValueExpr> escape(new ETScriptedValueExpr());
    EXPECT_EQ("InvalidArgument", SQLEngineTestSupport::ThrownKey([&] {
        ETLikePredicate node(type.get(), false, SharedPtr<ETValueExpr>(), pattern, escape);
    }));
    SharedPtr<ETValueExpr> value(new ETScriptedValueExpr());
    EXPECT_EQ("InvalidArgument", SQLEngineTestSupport::ThrownKey([&] {
        ETLikePredicate node(nullptr, false, value, pattern, escape);
    }));
    EXPECT_EQ(1, value->GetRefCount());
    EXPECT_EQ(1, pattern->GetRefCount());
    EXPECT_EQ(1, escape->GetRefCount());
}

// Errors of the operands pass through unchanged.
TEST(ETLikePredicateTest, OperandFailurePassesThrough)
{
    auto type = Type(NARROW);
    auto* pattern = new ETScriptedValueExpr();
    pattern->FailOn("RetrieveData");
    ETLikePredicate node(type.get(), false, Operand(std::string("a"), Orvex::Support::ENC_UTF_8),
        SharedPtr<ETValueExpr>(pattern), SharedPtr<ETValueExpr>());
    EXPECT_THROW(node.Evaluate(), ETTestSupport::ETScriptedFailure);
}

} // namespace
