/*
 * Checks how character comparisons treat NULL, empty values, trailing blanks, encodings and
 * collation. Most tests go through AllOperators, which builds one node per operator with the
 * factory and joins the six answers into a string, so that a single case shows whether the
 * operators agree with each other. The parameterized suites feed it tables of operand pairs, and
 * the collator tests vary the column's collation. The node tests at the end build the comparison
 * template directly, to count collator calls and references.
 */
#include "ETComparisonTestSupport.h"
#include "ETScriptedValueExpr.h"
#include "ETThrownText.h"

#include "SQLEngine/DSIExt/DSIExtCollator.h"
#include "SQLEngine/ETree/Boolean/ETCharComparisonT.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;
using namespace ETTestSupport;

namespace {

using Text = std::optional<std::string>;

struct Comparison
{
    short sqlType = SQL_VARCHAR;
    EncodingType encoding = ENC_UTF_8;
    bool emptyIsNull = false;
    Orvex::DSI::DSIColumnMetadata column;
};

// A missing value leaves the node without SetValue, and such a node answers NULL. An empty string
// is set like any other, so the two stay distinct.
ETScriptedValueExpr* Operand(const Text& value)
{
    auto* node = new ETScriptedValueExpr();
    if (value)
    {
        node->SetValue(*value);
    }
    return node;
}

// The results of EQ, NE, GT, GE, LT and LE (operator codes 0 to 5), as letters.
std::string AllOperators(const Comparison& comparison, const Text& left, const Text& right)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(comparison.sqlType);
    type->SetEncoding(comparison.encoding);
    // Both factories are declared outside the loop and so outlive the nodes made with them.
    DSIExtFunctorFactory functors;
    DSIExtCollatorFactory collators;
    std::string results;
    // Relies on the six operator codes being consecutive. The place of a letter in the result is
    // its operator code.
    for (int op = SE_COMP_EQUAL; op <= SE_COMP_LESS_THAN_OR_EQUAL; ++op)
    {
        // Each operator gets new operand nodes, so nothing read by one comparison can influence
        // the next.
        std::unique_ptr<ETBooleanExpr> node(ETComparisonFactory::MakeNewComparison(static_cast<SEComparisonType>(op),
            type.get(), comparison.column, SharedPtr<ETValueExpr>(Operand(left)), SharedPtr<ETValueExpr>(Operand(right)),
            &functors, &collators, comparison.emptyIsNull));
        node->Open();
        results += Letter(node->Evaluate());
    }
    return results;
}

// Read as EQ false, NE true, GT false, GE false, LT true, LE true.
constexpr const char* LESS = "FTFFTT";
constexpr const char* EQUAL = "TFFTFT";
constexpr const char* GREATER = "FTTTFF";
constexpr const char* UNKNOWN = "UUUUUU";
// Differs from UNKNOWN in that the answer is definite, and from the three orders in that even NE
// is false.
constexpr const char* NEVER = "FFFFFF";

struct ModeCase
{
    const char* name;
    bool emptyIsNull;
    Text left;
    Text right;
    // EQ NE GT GE LT LE
    const char* expected;
};

class ETCharComparisonModeTest : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(ETCharComparisonModeTest, NullEmptyAndBlankValues)
{
    Comparison comparison;
    comparison.emptyIsNull = GetParam().emptyIsNull;
    EXPECT_EQ(GetParam().expected, AllOperators(comparison, GetParam().left, GetParam().right));
}

// With emptyIsNull, NULL equals an empty or blank value. The mode does not simply turn an empty
// value into NULL, though: against "a" an empty string is LESS, so NE and LT hold, while a real
// NULL gives NEVER. In the Distinct cases one NULL is enough for UNKNOWN, whatever the other side
// holds. Trailing blanks and tabs are dropped in both modes, leading ones count.
const std::vector<ModeCase> MODE_CASES = {
    {"DistinctNullLeft", false, std::nullopt, Text("a"), UNKNOWN},
    {"DistinctNullRight", false, Text("a"), std::nullopt, UNKNOWN},
    {"DistinctNullBoth", false, std::nullopt, std::nullopt, UNKNOWN},
    {"DistinctNullAgainstEmpty", false, std::nullopt, Text(""), UNKNOWN},
    {"DistinctEmptyEqualsBlanks", false, Text(""), Text("   "), EQUAL},
    {"DistinctEmptyBeforeLetter", false, Text(""), Text("a"), LESS},
    {"DistinctTrailingBlanksAndTabsIgnored", false, Text("abc"), Text("abc \t "), EQUAL},
    {"DistinctLeadingBlankCounts", false, Text(" abc"), Text("abc"), LESS},
    {"DistinctPrefixFirst", false, Text("ab"), Text("abc"), LESS},
    {"DistinctBlankBeforeTrailingLetterCounts", false, Text("abc d"), Text("abc"), GREATER},
    {"EmptyIsNullBothNull", true, std::nullopt, std::nullopt, EQUAL},
    {"EmptyIsNullNullAndEmpty", true, std::nullopt, Text(""), EQUAL},
    {"EmptyIsNullNullAndBlanks", true, std::nullopt, Text("  \t"), EQUAL},
    {"EmptyIsNullBlanksAndNull", true, Text(" "), std::nullopt, EQUAL},
    {"EmptyIsNullNullAgainstLetter", true, std::nullopt, Text("a"), NEVER},
    {"EmptyIsNullLetterAgainstNull", true, Text("a"), std::nullopt, NEVER},
    {"EmptyIsNullEmptyBeforeLetter", true, Text(""), Text("a"), LESS},
    {"EmptyIsNullBlanksBeforeLetter", true, Text("   "), Text("a"), LESS},
    {"EmptyIsNullTrailingBlanksIgnored", true, Text("abc"), Text("abc  "), EQUAL},
    {"EmptyIsNullValuesByCollator", true, Text("b"), Text("a"), GREATER},
};

INSTANTIATE_TEST_SUITE_P(Modes, ETCharComparisonModeTest, ::testing::ValuesIn(MODE_CASES),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// The encoding decides which code units are blanks; a unit that merely contains a blank's byte is
// not one.
struct EncodingCase
{
    const char* name;
    short sqlType;
    EncodingType encoding;
    // A std::string rather than a C string, as values in the wide encodings contain zero bytes.
    std::string left;
    std::string right;
    const char* expected;
};

class ETCharComparisonEncodingTest : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P(ETCharComparisonEncodingTest, TrimsWholeBlankUnits)
{
    Comparison comparison;
    comparison.sqlType = GetParam().sqlType;
    comparison.encoding = GetParam().encoding;
    EXPECT_EQ(GetParam().expected, AllOperators(comparison, GetParam().left, GetParam().right));
}

// The length is given because the constructor would otherwise stop at the first zero byte and keep
// just "a".
const std::string U16_AB("a\0b\0", 4);
const std::string U32_AB("a\0\0\0b\0\0\0", 8);

// In UTF-16 two bytes 0x20 form the single unit 0x2020, which is not the blank 0x0020. It must
// stay, which makes the left value longer and GREATER. A trimmer that worked on bytes would answer
// EQUAL. In code page 037 the blank is 0x40, so 0x20 at the end is kept there.
const std::vector<EncodingCase> ENCODING_CASES = {
    {"Utf8BlanksAndTabs", SQL_VARCHAR, ENC_UTF_8, "ab \t", "ab", EQUAL},
    {"Utf8MultiByteLastCharacterKept", SQL_VARCHAR, ENC_UTF_8, "ab\xC2\xA0", "ab", GREATER},
    {"Utf16LeBlanksAndTabs", SQL_WVARCHAR, ENC_UTF_16LE, U16_AB + std::string(" \0\t\0", 4), U16_AB, EQUAL},
    {"Utf16LeUnitHoldingBlankBytesKept", SQL_WVARCHAR, ENC_UTF_16LE, U16_AB + std::string("  ", 2), U16_AB, GREATER},
    {"Utf16LeOddTrailingByteNotAUnit", SQL_WCHAR, ENC_UTF_16LE, U16_AB + std::string(" ", 1), U16_AB, GREATER},
    {"Utf32Blanks", SQL_WLONGVARCHAR, ENC_UTF_32LE, U32_AB + std::string(" \0\0\0\t\0\0\0", 8), U32_AB, EQUAL},
    {"Utf32UnitHoldingBlankByteKept", SQL_WVARCHAR, ENC_UTF_32LE, U32_AB + std::string("\0 \0\0", 4), U32_AB, GREATER},
    {"Ebcdic037BlanksAreX40", SQL_CHAR, ENC_IBM037, "\x81\x82\x40\x40", "\x81\x82", EQUAL},
    {"Ebcdic037AsciiBlankIsNoBlank", SQL_CHAR, ENC_IBM037, "\x81\x82\x20", "\x81\x82", GREATER},
    {"Ebcdic037LeadingBlankKept", SQL_LONGVARCHAR, ENC_IBM037, "\x40\x81", "\x81", LESS},
};

INSTANTIATE_TEST_SUITE_P(Encodings, ETCharComparisonEncodingTest, ::testing::ValuesIn(ENCODING_CASES),
    [](const ::testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

TEST(ETCharComparisonCollatorTest, ByteCollatorOrdersUnsignedBytes)
{
    Comparison comparison;
    // 0xE9 is 233 and 'z' is 122. Compared as signed characters 0xE9 would be -23 and come first.
    EXPECT_EQ(GREATER, AllOperators(comparison, Text("\xE9"), Text("z")));
    // Byte order puts every capital before the small letters: 'B' is 0x42, 'a' is 0x61.
    EXPECT_EQ(LESS, AllOperators(comparison, Text("B"), Text("a")));
    EXPECT_EQ(GREATER, AllOperators(comparison, Text("ABC"), Text("ABB")));
}

TEST(ETCharComparisonCollatorTest, LocaleCollationOrdersLetters)
{
    Comparison comparison;
    comparison.column.m_collatingSequence.m_collatorKind = 1;
    comparison.column.m_collatingSequence.m_isCaseSensitive = false;
    // The same pair as in the byte order test, with the opposite result.
    EXPECT_EQ(GREATER, AllOperators(comparison, Text("B"), Text("a")));
    // Case is ignored by the collator, and the blanks are still trimmed before it.
    EXPECT_EQ(EQUAL, AllOperators(comparison, Text("ABC  "), Text("abc")));
    // The left value starts with an accented e and sorts before "f". By bytes 0xC3 would come
    // after 0x66.
    EXPECT_EQ(LESS, AllOperators(comparison, Text("\xC3\xA9t\xC3\xA9"), Text("f")));
}

// The node reads both operands even when the left one is NULL: in the empty-string mode it takes
// part in the comparison.
TEST(ETCharComparisonNodeTest, ReadsBothOperandsAndSharesItsCollator)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_VARCHAR);
    auto* collator = new CountingCollator();
    SharedPtr<ICollator> held(collator);
    auto* left = new ETScriptedValueExpr();
    auto* right = new ETScriptedValueExpr();
    right->SetValue("x");
    {
        // Built without the factory so that the test can hand in its own collator. The functor's
        // false stands for the mode in which NULL gives UNKNOWN.
        ETCharComparisonT<ETNECharFunctorT<false>> node(
            SE_COMP_NOT_EQUAL, type.get(), SharedPtr<ETValueExpr>(left), SharedPtr<ETValueExpr>(right), held);
        // One reference is held by the test and one by the node; the count after the block shows
        // that the node gave its own back.
        EXPECT_EQ(2, collator->GetRefCount());
        EXPECT_EQ(ET_UNKNOWN, node.Evaluate());
        EXPECT_EQ(1, left->Calls("RetrieveData"));
        EXPECT_EQ(1, right->Calls("RetrieveData"));
        // With a NULL operand the result is settled without the collator, although both operands
        // were read.
        EXPECT_EQ(0, collator->Compares());
        left->SetValue("x ");
        // "x " and "x" are equal once trimmed, so NE is false. The node reads its operands anew on
        // each call, or the value set just now would go unnoticed.
        EXPECT_EQ(ET_FALSE, node.Evaluate());
        EXPECT_EQ(1, collator->Compares());
        EXPECT_EQ("ETComparison: NE", node.GetLogString().GetAsUTF8());
        EXPECT_EQ(ET_NT_COMPARISON, node.GetNodeType());
    }
    EXPECT_EQ(1, collator->GetRefCount());
}

TEST(ETCharComparisonNodeTest, NullCollatorIsRefusedAndNothingIsKept)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_VARCHAR);
    SharedPtr<ETValueExpr> left(new ETScriptedValueExpr());
    SharedPtr<ETValueExpr> right(new ETScriptedValueExpr());
    EXPECT_EQ("InvalidArgument|./Include/ETree/ETCharComparisonT|75", ThrownText([&] {
        ETCharComparisonT<ETEQCharFunctorT<true>>(SE_COMP_EQUAL, type.get(), left, right, SharedPtr<ICollator>());
    }));
    // The constructor threw, so no destructor of the node ran. Back at one reference, the operands
    // show that whatever it had taken by then was released.
    EXPECT_EQ(1, left->GetRefCount());
    EXPECT_EQ(1, right->GetRefCount());
}

} // namespace
