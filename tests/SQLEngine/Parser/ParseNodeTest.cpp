/*
 * Checks the parser's node classes and the function name lookups directly, without running a
 * parser. Tests build small trees by hand, then compare their log strings, SQL texts, types and
 * child links with literal values, and check which exception a refused call raises. Linking a
 * child passes no ownership, so most trees here are made of local nodes; a cloned tree has to be
 * deleted node by node, while a root node frees what was added to its collection. Log strings and
 * SQL texts are separate outputs, and both are pinned character for character.
 */
#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNodeIterator.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSScalarFnParseNode.h"
#include "SQLEngine/SEFunctionNames.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using Orvex::Support::orvex_wstring;

namespace {

std::string Utf8(const orvex_wstring& text)
{
    return text.GetAsUTF8();
}

// The key and first parameter of the internal error that `call` throws.
template <typename Exception, typename Call>
std::string ThrownOperation(Call call)
{
    // Catches only the type the caller names and types derived from it. Another exception leaves
    // the helper and fails the test, so a comparison checks the class as well as the text.
    try
    {
        call();
    }
    catch (const Exception& e)
    {
        // The parameter is read with at(0), so an error without parameters raises
        // std::out_of_range here instead of reading past an empty list.
        return Utf8(e.GetMessageKeyOrText()) + " " + Utf8(e.GetMessageParams().at(0));
    }
    // Reached when the call returns normally. The text matches no expected key, so a missing
    // refusal shows up as a plain string mismatch.
    return "nothing thrown";
}

} // namespace

// Pins which type values have names, in both tables, and that the constructor refuses a value
// without one.
TEST(PSNonTerminalNamesTest, TablesNameEveryBuildableConstruct)
{
    // Values 0 to 137 are 138 candidates; without the two gaps at 122 and 130 that leaves 136
    // entries. Checking the size as well as each value catches an entry outside the looped range.
    EXPECT_EQ(PSNonTerminalParseNode::s_typesToStringMap.size(), 136u);
    EXPECT_EQ(PSNonTerminalParseNode::s_typesToSQLMap.size(), 136u);
    for (int value = 0; value <= 137; ++value)
    {
        const bool named = value != 122 && value != 130;
        const auto type = static_cast<PSNonTerminalType>(value);
        // Using count looks a type up without inserting it, so probing a gap cannot change the
        // size checked above.
        EXPECT_EQ(PSNonTerminalParseNode::s_typesToStringMap.count(type), named ? 1u : 0u) << value;
        EXPECT_EQ(PSNonTerminalParseNode::s_typesToSQLMap.count(type), named ? 1u : 0u) << value;
    }
    EXPECT_THROW(PSNonTerminalParseNode{static_cast<PSNonTerminalType>(122)}, SEInvalidArgumentException);
    EXPECT_THROW(PSNonTerminalParseNode{PS_NT_UPDATE_SOURCE}, SEInvalidArgumentException);
    // 138 is the first value past the range, so this covers the upper bound, where the two checks
    // above cover types that have no table entry.
    EXPECT_THROW(PSNonTerminalParseNode{static_cast<PSNonTerminalType>(138)}, SEInvalidArgumentException);
}

// Log name and SQL text come from different tables and need not agree. A type without SQL wording
// of its own gives its log name for both, as PS_NT_ACTION_LIST does. Some log names also differ
// from the enumerator: PS_NT_RIGHT_OUTER_JOIN logs as PS_NT_OUTER_JOIN but prints RIGHT OUTER
// JOIN. Correcting such a spelling changes output this test holds fixed.
TEST(PSNonTerminalNamesTest, LogNamesAndSqlTextsKeepTheirQuirks)
{
    struct Case
    {
        PSNonTerminalType m_type;
        const char* m_log;
        const char* m_sql;
    };
    const Case cases[] = {
        {PS_NT_SELECT_STATEMENT, "PS_NT_SELECT_STATEMENT", "SELECT"},
        {PS_NT_TOP_LEVEL_SELECT_STATEMENT, "PS_NT_TOP_LEVEL_SELECT_STATEMENT", "PS_NT_TOP_LEVEL_SELECT_STATEMENT"},
        {PS_NT_EQUALS_OP, "PS_NT_EQUALS_OP", "="},
        {PS_NT_NOT_EQUALS_OP, "PS_NT_NOT_EQUALS_OP", "!="},
        {PS_NT_DIVISION_SIGN, "PS_NT_DIVISION_SIGN", "/"},
        {PS_NT_CONCAT_SIGN, "PS_NT_CONCAT_SIGN", "+"},
        {PS_NT_DATE_LITERAL, "PS_NT_DATE_LITERAL_STR", "PS_NT_DATE_LITERAL_STR"},
        {PS_NT_RIGHT_OUTER_JOIN, "PS_NT_OUTER_JOIN", "RIGHT OUTER JOIN"},
        {PS_NT_SET_QUANTIFIER_OPT, "PS_NT_SET_QUANTIFIER", "PS_NT_SET_QUANTIFIER"},
        {PS_NT_ACTION_LIST, "PS_NT_ACTION_LIST", "PS_NT_ACTION_LIST"},
        {PS_NT_WHERE_CLAUSE, "PS_NT_WHERE_CLAUSE", "WHERE"},
    };
    for (const Case& c : cases)
    {
        const PSNonTerminalParseNode node(c.m_type);
        EXPECT_EQ(Utf8(node.GetLogString()), c.m_log) << c.m_type;
        EXPECT_EQ(Utf8(node.ToString()), c.m_sql) << c.m_type;
    }
}

// The children are locals, destroyed at the end of the test, so a node that deleted its children
// would free stack memory here.
TEST(PSNonTerminalParseNodeTest, ChildrenAreLinkedNotOwned)
{
    PSNonTerminalParseNode node(PS_NT_AND);
    PSIdentifierParseNode a(orvex_wstring("a"));
    PSIdentifierParseNode b(orvex_wstring("b"));
    PSIdentifierParseNode c(orvex_wstring("c"));
    EXPECT_THROW(node.GetChild(0), SEInvalidArgumentException);
    // A refused null must leave the list as it was, which the count of 0 on the next line
    // confirms.
    EXPECT_THROW(node.AddChild(nullptr), SEInvalidArgumentException);
    EXPECT_EQ(node.GetChildCount(), 0u);
    // AddChild returns the node it was called on, not the child, so the chained call appends b
    // next to a rather than beneath it.
    EXPECT_EQ(node.AddChild(&a)->AddChild(&b), &node);
    // SetChild, unlike AddChild, returns the child it was given. It replaces b at index 1, so the
    // count stays at 2, and b is left to its owner.
    EXPECT_EQ(node.SetChild(1, &c), &c);
    EXPECT_EQ(node.GetChildCount(), 2u);
    EXPECT_EQ(node.GetChild(1), &c);
    // Index 2 equals the child count. SetChild replaces an existing slot and cannot be used to
    // append.
    EXPECT_THROW(node.SetChild(2, &a), SEInvalidArgumentException);
    // Index 0 holds a child at this point, so the refusal is about the operation itself and not
    // about a bad index.
    EXPECT_EQ(ThrownOperation<SEInvalidOperationException>([&] { node.TakeChild(0); }), "InvalidOperation TakeChild");
    EXPECT_EQ(node.GetAsNonTerminalParseNode(), &node);
}

// The tree has two levels and mixed node kinds, so a clone that shared the nested list or its
// leaves would fail the pointer comparisons.
TEST(PSNonTerminalParseNodeTest, CloneCopiesTheWholeSubtree)
{
    PSNonTerminalParseNode top(PS_NT_SELECT_STATEMENT);
    PSNonTerminalParseNode list(PS_NT_SELECT_LIST);
    PSIdentifierParseNode a(orvex_wstring("a"));
    PSLiteralParseNode one(orvex_wstring("1"), PS_LITERAL_USINT);
    PSNullParseNode none;
    list.AddChild(&a)->AddChild(&one);
    top.AddChild(&list)->AddChild(&none);

    // The unique_ptr frees only the top node of the copy, because a non-terminal does not delete
    // its children. The rest is deleted by hand at the end.
    std::unique_ptr<PSParseNode> copy(top.Clone());
    ASSERT_EQ(copy->GetChildCount(), 2u);
    PSParseNode* copiedList = copy->GetChild(0);
    EXPECT_NE(copiedList, &list);
    // A wrong count stops the test here, before the calls below index into the list.
    ASSERT_EQ(copiedList->GetChildCount(), 2u);
    EXPECT_NE(copiedList->GetChild(0), &a);
    EXPECT_EQ(Utf8(copiedList->GetChild(0)->GetLogString()), "PS_DT_IDENTIFIER: a");
    EXPECT_EQ(copiedList->GetChild(1)->GetLiteralType(), PS_LITERAL_USINT);
    EXPECT_EQ(Utf8(copy->GetChild(1)->GetLogString()), "PS_DT_NULL");
    // The copy's caller owns every node of it.
    delete copiedList->GetChild(0);
    delete copiedList->GetChild(1);
    // The list goes after its two leaves because they are reached through it. The top node
    // outlives the list in the same way and is released when copy leaves scope.
    delete copiedList;
    delete copy->GetChild(1);
}

// Runs one node of each leaf kind through the same checks: no children, the same refusals, and a
// clone that prints the same texts.
TEST(PSLeafParseNodeTest, LeavesRefuseChildOperations)
{
    std::vector<std::unique_ptr<PSParseNode>> leaves;
    leaves.emplace_back(new PSIdentifierParseNode(orvex_wstring("x")));
    leaves.emplace_back(new PSNullParseNode());
    leaves.emplace_back(new PSFlagParseNode(PS_NT_SET_QUANTIFIER_OPT, PS_FLAG_ALL));
    leaves.emplace_back(new PSScalarFnParseNode(orvex_wstring("ucase")));
    leaves.emplace_back(new PSLiteralParseNode(orvex_wstring("'a'"), PS_LITERAL_CHARSTR));
    leaves.emplace_back(new PSParameterParseNode(2, false));
    leaves.emplace_back(new PSIntervalLiteralParseNode(PS_LITERAL_INTERVAL_DAY, orvex_wstring("3"), 2, 6));
    leaves.emplace_back(new PSIntervalDataTypeParseNode(PS_INTERVAL_DAY, 2, 6));
    int expectedType = 1;
    for (const auto& leaf : leaves)
    {
        // The vector must stay in the order of the data type values, because expectedType counts
        // up from 1: the identifier is 1, the null node 2, and the interval data type, eighth in
        // the vector, is 8. A leaf inserted in the middle shifts those after it.
        EXPECT_EQ(leaf->GetDataType(), expectedType++);
        EXPECT_EQ(leaf->GetChildCount(), 0u);
        // Reading a child is refused as a bad argument, whose first parameter is the class name.
        // Adding and taking are refused as invalid operations, whose first parameter is the method
        // name.
        EXPECT_EQ(ThrownOperation<SEInvalidArgumentException>([&] { leaf->GetChild(0); }), "InvalidArgument PSParseNode");
        EXPECT_EQ(ThrownOperation<SEInvalidOperationException>([&] { leaf->AddChild(leaf.get()); }),
            "InvalidOperation AddChild");
        EXPECT_EQ(ThrownOperation<SEInvalidOperationException>([&] { leaf->TakeChild(0); }),
            "InvalidOperation TakeChild");
        std::unique_ptr<PSParseNode> copy(leaf->Clone());
        EXPECT_EQ(Utf8(copy->GetLogString()), Utf8(leaf->GetLogString()));
        EXPECT_EQ(Utf8(copy->ToString()), Utf8(leaf->ToString()));
    }
}

TEST(PSLeafParseNodeTest, LogStringsAndTexts)
{
    PSScalarFnParseNode fn(orvex_wstring("ucase"));
    // SetString has no effect on a scalar function node; the name given to the constructor stays.
    fn.SetString(orvex_wstring("ignored"));
    EXPECT_EQ(Utf8(fn.ToString()), "ucase");
    EXPECT_EQ(Utf8(fn.GetLogString()), "PS_DT_SCALARFN: ucase");
    EXPECT_EQ(Utf8(PSParameterParseNode(2, false).GetLogString()), "PS_DT_PARAMETER: 2");
    // 65535 is the largest unsigned 16-bit value and must print unsigned. The constructor's second
    // argument does not appear in the log string.
    EXPECT_EQ(Utf8(PSParameterParseNode(65535, true).GetLogString()), "PS_DT_PARAMETER: 65535");
    EXPECT_EQ(Utf8(PSParameterParseNode(1, false).ToString()), "?");
    EXPECT_EQ(Utf8(PSNullParseNode().ToString()), "NULL");
    EXPECT_EQ(Utf8(PSLiteralParseNode(orvex_wstring("'it's'"), PS_LITERAL_CHARSTR).GetLogString()),
        "PS_DT_LITERAL: 'it's'");
    EXPECT_EQ(Utf8(PSIntervalLiteralParseNode(PS_LITERAL_INTERVAL_DAY_TO_HOUR, orvex_wstring("-3 04"), 2, 9)
                       .GetLogString()),
        "PS_DT_INTERVAL_LITERAL: -3 04; Day-Hour Interval");
    // A literal type that is not an interval has no interval description, but the separator is
    // still written, so the string ends in a semicolon and a space.
    EXPECT_EQ(Utf8(PSIntervalLiteralParseNode(PS_LITERAL_USINT, orvex_wstring("1"), 2, 9).GetLogString()),
        "PS_DT_INTERVAL_LITERAL: 1; ");
}

// The node keeps the non-terminal type it was given, while its text follows the flag alone.
// PS_FLAG_RETURNVAL's text includes its trailing space.
TEST(PSFlagParseNodeTest, EveryBuiltFlagLogsWithoutThrowing)
{
    struct Case
    {
        PSFlagValue m_flag;
        const char* m_text;
    };
    const Case cases[] = {
        {PS_FLAG_ALL, "ALL"},
        {PS_FLAG_ALL_PRIVILEGES, "ALL PRIVILEGES"},
        {PS_FLAG_CASCADE, "CASCADE"},
        {PS_FLAG_DEFAULT, "DEFAULT"},
        {PS_FLAG_DELETE, "DELETE"},
        {PS_FLAG_NOTNULL, "NOT NULL"},
        {PS_FLAG_PRIMARY_KEY, "PRIMARY KEY"},
        {PS_FLAG_RETURNVAL, "? = "},
        {PS_FLAG_PUBLIC, "PUBLIC"},
        {PS_FLAG_RESTRICT, "RESTRICT"},
        {PS_FLAG_STAR, "*"},
        {PS_FLAG_USAGE, "USAGE"},
        {PS_FLAG_USER, "USER"},
    };
    for (const Case& c : cases)
    {
        const PSFlagParseNode node(PS_NT_VALUE, c.m_flag);
        EXPECT_EQ(Utf8(node.ToString()), c.m_text) << c.m_flag;
        EXPECT_EQ(Utf8(node.GetLogString()), std::string("PS_DT_FLAG: ") + c.m_text) << c.m_flag;
        EXPECT_EQ(node.GetNonTerminalType(), PS_NT_VALUE);
    }
    // For a value without a text the two outputs differ: ToString throws, while the log string
    // falls back to the number, so logging a tree does not fail on it.
    const PSFlagParseNode unused(PS_NT_VALUE, static_cast<PSFlagValue>(16));
    EXPECT_THROW(unused.ToString(), SEInvalidArgumentException);
    EXPECT_EQ(Utf8(unused.GetLogString()), "PS_DT_FLAG: 16");
}

// Precision appears only where the kind uses it. The fractional precision is printed for kinds
// that end in seconds, so HOUR TO MINUTE with 2 and 0 prints only the 2. Plain SECOND prints the
// fractional precision alone: 2 and 6 give INTERVAL SECOND(6). The SQL types are ODBC's interval
// codes, 101 to 106 for single fields and 107 to 113 for ranges.
TEST(PSIntervalDataTypeParseNodeTest, TextAndSqlTypeOfEveryKind)
{
    struct Case
    {
        PSIntervalDataType m_type;
        unsigned m_leading;
        unsigned m_fractional;
        const char* m_text;
        int m_sqlType;
    };
    const Case cases[] = {
        {PS_INTERVAL_YEAR, 2, 9, "INTERVAL YEAR(2)", 101},
        {PS_INTERVAL_YEAR_TO_MONTH, 3, 9, "INTERVAL YEAR(3) TO MONTH", 107},
        {PS_INTERVAL_MONTH, 4, 9, "INTERVAL MONTH(4)", 102},
        {PS_INTERVAL_DAY, 9, 9, "INTERVAL DAY(9)", 103},
        {PS_INTERVAL_DAY_TO_HOUR, 2, 9, "INTERVAL DAY(2) TO HOUR", 108},
        {PS_INTERVAL_DAY_TO_MINUTE, 2, 9, "INTERVAL DAY(2) TO MINUTE", 109},
        {PS_INTERVAL_DAY_TO_SECOND, 9, 6, "INTERVAL DAY(9) TO SECOND(6)", 110},
        {PS_INTERVAL_HOUR, 1, 9, "INTERVAL HOUR(1)", 104},
        {PS_INTERVAL_HOUR_TO_MINUTE, 2, 0, "INTERVAL HOUR(2) TO MINUTE", 111},
        {PS_INTERVAL_HOUR_TO_SECOND, 2, 0, "INTERVAL HOUR(2) TO SECOND(0)", 112},
        {PS_INTERVAL_MINUTE, 5, 9, "INTERVAL MINUTE(5)", 105},
        {PS_INTERVAL_MINUTE_TO_SECOND, 2, 3, "INTERVAL MINUTE(2) TO SECOND(3)", 113},
        {PS_INTERVAL_SECOND, 2, 6, "INTERVAL SECOND(6)", 106},
    };
    for (const Case& c : cases)
    {
        const PSIntervalDataTypeParseNode node(c.m_type, c.m_leading, c.m_fractional);
        EXPECT_EQ(Utf8(node.ToString()), c.m_text);
        EXPECT_EQ(node.GetSqlType(), c.m_sqlType) << c.m_text;
        EXPECT_EQ(Utf8(node.GetLogString()), std::string("PS_DT_INTERVAL_DATATYPE: ") + c.m_text + "; ");
    }
}

TEST(PSNodeIteratorTest, WalksChildrenInOrderThenRefuses)
{
    EXPECT_THROW(PSNodeIterator(nullptr), SEInvalidArgumentException);
    PSNonTerminalParseNode node(PS_NT_OR);
    PSNullParseNode a;
    PSNullParseNode b;
    // Taken while the node has no children, and kept in use after two are added.
    PSNodeIterator empty = node.GetChildren();
    EXPECT_FALSE(empty.HasMore());
    // The refused GetNext must not advance the position, otherwise the first successful call below
    // would return b instead of a.
    EXPECT_THROW(empty.GetNext(), SEInvalidOperationException);
    node.AddChild(&a)->AddChild(&b);
    // HasMore asks the node again, so children added later are seen.
    EXPECT_TRUE(empty.HasMore());
    EXPECT_EQ(empty.GetNext(), &a);
    EXPECT_EQ(empty.GetNext(), &b);
    EXPECT_FALSE(empty.HasMore());
}

TEST(PSRootParseNodeTest, OwnsEveryNodeOfItsCollection)
{
    PSRootParseNode root;
    // These nodes come from new because the root deletes what its collection still holds when it
    // is destroyed; a local node must not be added.
    auto* top = new PSNonTerminalParseNode(PS_NT_SELECT_LIST);
    auto* child = new PSNullParseNode();
    auto* unlinked = new PSIdentifierParseNode(orvex_wstring("u"));
    top->AddChild(child);
    // A default-made root already has a collection to add to.
    root.AddParseNode(top);
    // Linking child under top did not hand it over, so it needs its own entry in the collection.
    // SetRootNode later only chooses where the tree starts.
    root.AddParseNode(child);
    root.AddParseNode(unlinked);
    root.SetRootNode(top);
    EXPECT_EQ(root.GetRootNode(), top);
    root.RemoveParseNode(unlinked);
    // This node was not added to the collection, and removing it must be refused rather than
    // ignored.
    PSNullParseNode stranger;
    EXPECT_THROW(root.RemoveParseNode(&stranger), SEInvalidArgumentException);
}

TEST(SEFunctionNamesTest, NamesAndRefusals)
{
    EXPECT_EQ(Utf8(SEGetStringForScalarFn(SE_FN_SUBSTRING3)), "SUBSTRING3");
    // Raw numbers pin the enumerator order, which is not uniform: SUBSTRING3 at 16 comes before
    // SUBSTRING2 at 17, while LOCATE2 at 7 comes before LOCATE3 at 8.
    EXPECT_EQ(Utf8(SEGetStringForScalarFn(static_cast<SEScalarFnID>(16))), "SUBSTRING3");
    EXPECT_EQ(Utf8(SEGetStringForScalarFn(static_cast<SEScalarFnID>(17))), "SUBSTRING2");
    EXPECT_EQ(Utf8(SEGetStringForScalarFn(static_cast<SEScalarFnID>(7))), "LOCATE2");
    EXPECT_EQ(Utf8(SEGetStringForScalarFn(static_cast<SEScalarFnID>(8))), "LOCATE3");
    EXPECT_EQ(Utf8(SEGetStringForScalarFn(static_cast<SEScalarFnID>(69))), "NULL");
    EXPECT_EQ(Utf8(SEGetStringForScalarFn(static_cast<SEScalarFnID>(74))), "UPPER");
    // 75 follows UPPER at 74, the last named scalar function, and must be refused rather than read
    // past the names.
    EXPECT_THROW(SEGetStringForScalarFn(static_cast<SEScalarFnID>(75)), SEInvalidArgumentException);
    EXPECT_EQ(Utf8(SEGetStringForArithmeticFn(static_cast<SEArithmeticExprType>(4))), "negation");
    EXPECT_THROW(SEGetStringForArithmeticFn(static_cast<SEArithmeticExprType>(5)), SEInvalidArgumentException);
    // The position in this array is the function id. COUNT stands twice because ids 1 and 2 share
    // that name, and 10 is the first id refused.
    const char* const aggregates[] = {
        "AVG", "COUNT", "COUNT", "MAX", "MIN", "STDDEV", "STDDEV_POP", "SUM", "VAR", "VAR_POP"};
    for (int id = 0; id < 10; ++id)
    {
        EXPECT_EQ(Utf8(SEGetStringForAggrFn(static_cast<SEAggrFunctionID>(id))), aggregates[id]) << id;
    }
    EXPECT_THROW(SEGetStringForAggrFn(static_cast<SEAggrFunctionID>(10)), SEInvalidArgumentException);
}
