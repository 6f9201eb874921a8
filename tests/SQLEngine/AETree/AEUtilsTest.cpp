/*
 * Pins what the AEUtils helpers answer: which SQL types convert, which type wins when two meet,
 * how metadata is copied, how qualified names are written, and how parse codes and trees become
 * comparison types and column names. Several tests run a small table of inputs and expected
 * answers through a helper. The conversion test joins two tables: TYPES gives a type its class,
 * and LEGAL gives the verdict for a pair of classes. Refusals are compared by the thrown error's
 * text, which includes its place. Tree searches are compared by node address, on trees built by
 * hand.
 */
#include "AEValueTestNodes.h"

#include "SQLEngine/AETree/AEQColumnName.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"

#include <gtest/gtest.h>

#include <memory>

using namespace AETestNodes;

namespace {

// Every type with its conversion class (numbered as the legality rows below).
struct TypeClass
{
    short m_type;
    // Serves both as the bit number expected from SqlTypeToBitMask and as the row and column index
    // into LEGAL, so it has to stay within 0 to 24.
    int m_class;
};

// Types that convert alike share a number: SQL_DATE and SQL_TYPE_DATE are both 15, and the
// day-time intervals are all 20. Renumbering a class means moving its row and its column in LEGAL
// together, or the lookups read another class's verdict.
const TypeClass TYPES[] = {
    {SQL_CHAR, 0}, {SQL_NUMERIC, 1}, {SQL_DECIMAL, 2}, {SQL_INTEGER, 3}, {SQL_SMALLINT, 4}, {SQL_FLOAT, 5},
    {SQL_REAL, 6}, {SQL_DOUBLE, 7}, {SQL_VARCHAR, 8}, {SQL_LONGVARCHAR, 9}, {SQL_BINARY, 10},
    {SQL_VARBINARY, 11}, {SQL_BIT, 12}, {SQL_TINYINT, 13}, {SQL_BIGINT, 14}, {SQL_TYPE_DATE, 15}, {SQL_DATE, 15},
    {SQL_TYPE_TIME, 16}, {SQL_TIME, 16}, {SQL_TYPE_TIMESTAMP, 17}, {SQL_TIMESTAMP, 17}, {SQL_LONGVARBINARY, 18},
    {SQL_INTERVAL_YEAR, 19}, {SQL_INTERVAL_MONTH, 19}, {SQL_INTERVAL_YEAR_TO_MONTH, 19},
    {SQL_INTERVAL_DAY, 20}, {SQL_INTERVAL_HOUR, 20}, {SQL_INTERVAL_MINUTE, 20}, {SQL_INTERVAL_SECOND, 20},
    {SQL_INTERVAL_DAY_TO_HOUR, 20}, {SQL_INTERVAL_DAY_TO_MINUTE, 20}, {SQL_INTERVAL_DAY_TO_SECOND, 20},
    {SQL_INTERVAL_HOUR_TO_MINUTE, 20}, {SQL_INTERVAL_HOUR_TO_SECOND, 20}, {SQL_INTERVAL_MINUTE_TO_SECOND, 20},
    {SQL_WCHAR, 21}, {SQL_WLONGVARCHAR, 22}, {SQL_WVARCHAR, 23}, {SQL_GUID, 24}};

// Row: source class; column: target class, in the order CHAR NUMERIC DECIMAL INTEGER SMALLINT
// FLOAT REAL DOUBLE VARCHAR LONGVARCHAR BINARY VARBINARY BIT TINYINT BIGINT DATE TIME TIMESTAMP
// LONGVARBINARY year-month day-time WCHAR WLONGVARCHAR WVARCHAR GUID.
const char* const LEGAL[] = {
    "1111111111111111111111111", // CHAR
    "1111111111000110000111110", // NUMERIC
    "1111111111000110000111110", // DECIMAL
    "1111111111111110000111110", // INTEGER
    "1111111111111110000111110", // SMALLINT
    "1111111111111110000111110", // FLOAT
    "1111111111111110000111110", // REAL
    "1111111111111110000111110", // DOUBLE
    "1111111111111111111111111", // VARCHAR
    "1111111111001111110111111", // LONGVARCHAR
    "1000000011110000001001110", // BINARY
    "1000000011110000001001110", // VARBINARY
    "1111111111111110001001110", // BIT
    "1111111111111110000111110", // TINYINT
    "1111111111111110000111110", // BIGINT
    "1000000011110001010001110", // DATE
    "1000000011110000110001110", // TIME
    "1000000011110001110001110", // TIMESTAMP
    "1000000011110000001001110", // LONGVARBINARY
    "1111100011110110000101110", // year-month intervals
    "1111100011110110000011110", // day-time intervals
    "1111111111111111111111111", // WCHAR
    "1111111111001111110111111", // WLONGVARCHAR
    "1111111111111111111111111", // WVARCHAR
    "1000000011110000000001111", // GUID
};

TEST(AEUtilsTest, ConversionLegalityOverEveryPairOfTypes)
{
    for (const TypeClass& from : TYPES)
    {
        // The mask has exactly one bit set, at the class number. SQL_TYPE_DATE and SQL_DATE, for
        // example, both have to give 1u << 15, which is 32768.
        EXPECT_EQ(1u << from.m_class, AEUtils::SqlTypeToBitMask(from.m_type)) << from.m_type;
        for (const TypeClass& to : TYPES)
        {
            // The order of the pair matters, because the table is not symmetric. INTEGER to BINARY
            // reads row 3, column 10 and finds '1', while BINARY to INTEGER reads row 10, column 3
            // and finds '0'. Likewise a DATE converts to a TIMESTAMP but not to a TIME.
            EXPECT_EQ('1' == LEGAL[from.m_class][to.m_class], AEUtils::IsConversionLegal(from.m_type, to.m_type))
                << from.m_type << " -> " << to.m_type;
        }
    }
}

TEST(AEUtilsTest, TypesOfNoClassAreRefusedSourceFirst)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    // Runs the call and flattens the error into one string: the key, then its first two
    // parameters, separated by spaces. An error with fewer than two parameters would make at()
    // throw out of the handler and fail the test.
    const auto firstParam = [](auto call) {
        try
        {
            call();
        }
        catch (const Orvex::Support::ErrorException& e)
        {
            return e.GetMessageKeyOrText().GetAsUTF8() + " " + e.GetMessageParams().at(0).GetAsUTF8() + " " +
                   e.GetMessageParams().at(1).GetAsUTF8();
        }
        // Has to be a std::string and not a literal, since all returns of a lambda with a deduced
        // type must agree. The text matches none of the expected prefixes, so a call that accepts
        // its arguments fails the checks below.
        return std::string("nothing thrown");
    };
    // Neither argument has a class here, so the error could come from either one. The comparison
    // with a legal target further down settles which is looked at first.
    const std::string unknownSource = firstParam([] { AEUtils::IsConversionLegal(0, 12345); });
    // rfind with position 0 can match only at the very start, which makes it a prefix test. The
    // whole text is streamed out on failure because the middle parameter is not pinned.
    EXPECT_EQ(0u, unknownSource.rfind("InvalidSqlDataType ", 0)) << unknownSource;
    EXPECT_NE(std::string::npos, unknownSource.find(" AETree/AEUtils"));
    // The same text whether the target is 12345 or SQL_CHAR shows that the source is refused
    // before the target has any influence on the message.
    EXPECT_EQ(unknownSource, firstParam([] { AEUtils::IsConversionLegal(0, SQL_CHAR); }));
    EXPECT_EQ(0u, firstParam([] { AEUtils::IsConversionLegal(SQL_CHAR, 12345); }).rfind("InvalidSqlDataType", 0));
    EXPECT_EQ(0u, firstParam([] { AEUtils::SqlTypeToBitMask(SQL_UNKNOWN_TYPE); }).rfind("InvalidSqlDataType", 0));
}

// One pair of operand types and the type that has to come out. The order of the operands counts,
// because pairs of equal rank are settled by position.
struct PrecedenceCase
{
    short m_left;
    short m_right;
    short m_expected;
};

TEST(AEUtilsTest, PrecedencePicksTheHigherRankedType)
{
    // The winner may stand on either side: DECIMAL with NUMERIC gives the right operand, DOUBLE
    // with FLOAT the left. BINARY and VARBINARY appear in both orders and the left one is returned
    // each time, so between equals the left operand is kept. Dropping one of those two rows would
    // leave that rule untested.
    const PrecedenceCase cases[] = {{SQL_DECIMAL, SQL_NUMERIC, SQL_NUMERIC}, {SQL_DOUBLE, SQL_FLOAT, SQL_DOUBLE},
        {SQL_CHAR, SQL_WCHAR, SQL_WCHAR}, {SQL_TIMESTAMP, SQL_TYPE_DATE, SQL_TIMESTAMP},
        {SQL_TYPE_TIMESTAMP, SQL_TIMESTAMP, SQL_TYPE_TIMESTAMP}, {SQL_CHAR, SQL_CHAR, SQL_CHAR},
        {SQL_BINARY, SQL_VARBINARY, SQL_BINARY}, {SQL_VARBINARY, SQL_BINARY, SQL_VARBINARY},
        {SQL_BINARY, SQL_VARCHAR, SQL_VARCHAR}, {SQL_INTERVAL_YEAR, SQL_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_DAY_TO_SECOND},
        {SQL_GUID, SQL_WLONGVARCHAR, SQL_WLONGVARCHAR}, {SQL_BIT, SQL_TINYINT, SQL_TINYINT}};
    for (const PrecedenceCase& c : cases)
    {
        EXPECT_EQ(c.m_expected, AEUtils::ComputeTypeUsingPrecedence(c.m_left, c.m_right)) << c.m_left << ", " << c.m_right;
    }
}

TEST(AEUtilsTest, TypeTestsAndMetadataCopies)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    // DECIMAL answers unsigned even with both flags false. For the integer types the flags decide,
    // and both must be true: INTEGER with true and false is signed, BIGINT with true and true is
    // unsigned.
    EXPECT_TRUE(AEUtils::IsCoercedTypeUnsigned(SQL_DECIMAL, false, false));
    EXPECT_FALSE(AEUtils::IsCoercedTypeUnsigned(SQL_INTEGER, true, false));
    EXPECT_TRUE(AEUtils::IsCoercedTypeUnsigned(SQL_BIGINT, true, true));
    // BIT counts as numeric along with the integer, exact and approximate types. The second loop
    // holds the other side: character, binary, date, interval and GUID types are not numeric.
    for (short numeric : {SQL_BIT, SQL_TINYINT, SQL_INTEGER, SQL_DECIMAL, SQL_DOUBLE})
    {
        std::unique_ptr<SqlTypeMetadata> type(MakeType(numeric));
        EXPECT_TRUE(AEUtils::IsTypeNumeric(type.get())) << numeric;
    }
    for (short other : {SQL_CHAR, SQL_BINARY, SQL_TYPE_DATE, SQL_INTERVAL_DAY, SQL_GUID})
    {
        std::unique_ptr<SqlTypeMetadata> type(MakeType(other));
        EXPECT_FALSE(AEUtils::IsTypeNumeric(type.get())) << other;
    }

    std::unique_ptr<SqlTypeMetadata> unsignedInt(MakeType(SQL_INTEGER, true));
    EXPECT_TRUE(AEUtils::CloneMetadata(unsignedInt.get())->IsUnsigned());
    std::unique_ptr<SqlTypeMetadata> decimal(MakeType(SQL_DECIMAL));
    // Precision and scale are set by hand so that the copy has to carry these values over. A clone
    // rebuilt from the type code alone would not be expected to show 12 and 3.
    decimal->SetPrecision(12);
    decimal->SetScale(3);
    AutoPtr<SqlTypeMetadata> copy = AEUtils::CloneMetadata(decimal.get());
    EXPECT_EQ(SQL_DECIMAL, copy->GetSqlType());
    EXPECT_EQ(12, copy->GetPrecision());
    EXPECT_EQ(3, copy->GetScale());
    EXPECT_EQ(decimal->GetOctetLength(), copy->GetOctetLength());

    // The column gets a length, a nullability, a country and a coercibility chosen so that each
    // can be recognised again after copying.
    FakeTable table("", "", "t", {{"v", SQL_VARCHAR, Orvex::DSI::DSI_NO_NULLS, 40}});
    table.GetColumn(0)->GetCollatingSequence().m_country = "DE";
    table.GetColumn(0)->GetColumnMetadata()->m_collatingCoercibility = 1;
    DSIColumnMetadata fromColumn;
    AEUtils::CopyColMetadata(table.GetColumn(0), &fromColumn);
    DSIColumnMetadata fromDescription;
    // The second copy starts from the result of the first, so the overload taking a description is
    // checked against the same expected values as the one taking a column.
    AEUtils::CopyColMetadata(&fromColumn, &fromDescription);
    for (const DSIColumnMetadata* description : {&fromColumn, &fromDescription})
    {
        EXPECT_EQ(40u, description->m_columnLength);
        EXPECT_EQ(Orvex::DSI::DSI_NO_NULLS, description->m_nullable);
        EXPECT_EQ(1, description->m_collatingCoercibility);
        EXPECT_EQ("DE", description->m_collatingSequence.m_country);
        // The source column is called "v", yet the name stays empty: only the properties of the
        // type and the collation are carried over, and naming the target is left to the caller.
        EXPECT_TRUE(description->m_name.IsEmpty());
    }
}

// Name parts with the two texts expected from them: m_qualifier from GetQualifier, and
// m_columnText from GetQColString with "col" as the column.
struct NameTextCase
{
    const char* m_catalog;
    const char* m_schema;
    const char* m_table;
    const char* m_qualifier;
    const char* m_columnText;
};

TEST(AEUtilsTest, QualifiedNameTexts)
{
    // Leading empty parts vanish together with their dots, but an empty part between two filled
    // ones keeps its place. So "c", "", "t" gives "c..t", while "", "s", "t" gives "s.t". With
    // every qualifier empty the column stands alone, without a leading dot.
    const NameTextCase cases[] = {{"c", "s", "t", "c.s.t", "c.s.t.col"}, {"c", "", "t", "c..t", "c..t.col"},
        {"", "s", "t", "s.t", "s.t.col"}, {"", "", "t", "t", "t.col"}, {"", "", "", "", "col"}};
    for (const NameTextCase& c : cases)
    {
        AEQColumnName name;
        name.m_catalogName = orvex_wstring(c.m_catalog);
        name.m_schemaName = orvex_wstring(c.m_schema);
        name.m_tableName = orvex_wstring(c.m_table);
        name.m_columnName = orvex_wstring("col");
        EXPECT_EQ(c.m_qualifier, AEUtils::GetQualifier(name).GetAsUTF8());
        EXPECT_EQ(c.m_columnText, AEUtils::GetQColString(name).GetAsUTF8());
    }
    // A qualified name without a column is refused, as is a null column. The cast in the second
    // check selects the overload that takes an AEColumn pointer.
    EXPECT_EQ("InvalidArgument AETree/AEUtils", Thrown([] { AEUtils::GetQColString(AEQColumnName()); }));
    EXPECT_EQ("InvalidArgument AETree/AEUtils", Thrown([] { AEUtils::GetQColString(static_cast<AEColumn*>(nullptr)); }));

    FakeTable table("k", "", "t", {{"a"}});
    SharedPtr<AEValueExpr> column = MakeColumnRef(&table, 0);
    // The column's own description names no table here: only its name is written.
    EXPECT_EQ("a", AEUtils::GetQColString(column->GetAsColumn()).GetAsUTF8());
}

TEST(AEUtilsTest, StripCharFromEndsRemovesEnclosingQuotesOnly)
{
    const orvex_wstring quote("'");
    // A quote goes only when both ends have one, so "'abc" and "abc'" come back whole. The lone
    // quote is the edge case: it is first and last character at once, and the result is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"'abc'", "abc"}, {"'", ""}, {"''", ""}, {"'abc", "'abc"}, {"abc'", "abc'"}, {"", ""}, {"a'b", "a'b"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.second, AEUtils::StripCharFromEnds(orvex_wstring(c.first), quote).GetAsUTF8()) << c.first;
    }
}

TEST(AEUtilsTest, ParseCodesTranslateOrAreRefused)
{
    const std::pair<PSNonTerminalType, SEComparisonType> comparisons[] = {{PS_NT_EQUALS_OP, SE_COMP_EQUAL},
        {PS_NT_NOT_EQUALS_OP, SE_COMP_NOT_EQUAL}, {PS_NT_GREATER_THAN_OP, SE_COMP_GREATER_THAN},
        {PS_NT_GREATER_THAN_OR_EQUALS_OP, SE_COMP_GREATER_THAN_OR_EQUAL}, {PS_NT_LESS_THAN_OP, SE_COMP_LESS_THAN},
        {PS_NT_LESS_THAN_OR_EQUALS_OP, SE_COMP_LESS_THAN_OR_EQUAL}};
    for (const auto& c : comparisons)
    {
        EXPECT_EQ(c.second, AEUtils::TranslatePTComparisonType(c.first));
    }
    EXPECT_EQ(SE_QUANT_ALL, AEUtils::TranslatePTQuantifierFlag(PS_FLAG_ALL));
    EXPECT_EQ(SE_QUANT_ANY, AEUtils::TranslatePTQuantifierFlag(PS_FLAG_ANY));
    // Codes outside the translated set throw instead of falling back to a default: a column name
    // is no comparison operator, and the AND flag is no quantifier.
    EXPECT_EQ("InvalidArgument AETree/AEUtils", Thrown([] { AEUtils::TranslatePTComparisonType(PS_NT_COLUMN_NAME); }));
    EXPECT_EQ("InvalidArgument AETree/AEUtils", Thrown([] { AEUtils::TranslatePTQuantifierFlag(PS_FLAG_AND); }));
}

TEST(AEUtilsTest, ColumnNamesFromAParsedReference)
{
    // Holds every node made below, roots and children alike, until the test ends. The trees are
    // linked with plain pointers, so a node created without keep would have no owner here.
    std::vector<std::unique_ptr<PSParseNode>> owned;
    const auto keep = [&](PSParseNode* node) {
        owned.emplace_back(node);
        return node;
    };
    // Builds a column reference with its four children in the fixed order catalog, schema, table,
    // column. The arguments may be evaluated in any order, which is harmless because the loop
    // alone decides the order of the children.
    const auto reference = [&](PSParseNode* catalog, PSParseNode* schema, PSParseNode* table, PSParseNode* column) {
        PSParseNode* node = keep(new PSNonTerminalParseNode(PS_NT_COLUMN_NAME));
        for (PSParseNode* child : {catalog, schema, table, column})
        {
            node->AddChild(child);
        }
        return node;
    };
    const auto id = [&](const char* text) { return keep(new PSIdentifierParseNode(orvex_wstring(text))); };
    // Fills the slot of a part that was not written. A null node is needed instead of a missing
    // child, since GetColumnNames refuses a reference with fewer children.
    const auto none = [&] { return keep(new PSNullParseNode()); };
    const auto star = [&] { return keep(new PSFlagParseNode(PS_NT_COLUMN_NAME, PS_FLAG_ALL)); };

    AEQColumnName name;
    AEUtils::GetColumnNames(reference(id("c"), none(), id("t"), id("col")), name);
    EXPECT_EQ("c..t.col", AEUtils::GetQColString(name).GetAsUTF8());
    // Reuses the name filled by the call before. The result is "t.*" and not "c..t.*", so parts
    // absent from the reference are emptied, not left over.
    AEUtils::GetColumnNames(reference(none(), none(), id("t"), star()), name);
    EXPECT_EQ("t.*", AEUtils::GetQColString(name).GetAsUTF8());
    // A bare star leaves the column name empty, unlike "t.*". The fields are read directly because
    // GetQColString throws when there is no column name.
    AEUtils::GetColumnNames(reference(none(), none(), none(), star()), name);
    EXPECT_TRUE(name.m_columnName.IsEmpty() && name.m_tableName.IsEmpty());

    PSParseNode* threeParts = keep(new PSNonTerminalParseNode(PS_NT_COLUMN_NAME));
    threeParts->AddChild(none());
    threeParts->AddChild(none());
    threeParts->AddChild(id("x"));
    EXPECT_EQ("InvalidParseTree AETree/AEUtils", Thrown([&] { AEUtils::GetColumnNames(threeParts, name); }));

    // The identifier "x" stands at positions 1 and 3, so the search has to return the earlier one.
    // A null node carries no text and is found with an empty string.
    PSParseNode* root = reference(none(), id("x"), id("t"), id("x"));
    EXPECT_EQ(root->GetChild(1), AEUtils::FindNextParseNodeOfType(root, PS_DT_IDENTIFIER, orvex_wstring("x")));
    EXPECT_EQ(root->GetChild(2), AEUtils::FindNextParseNodeOfType(root, PS_DT_IDENTIFIER, orvex_wstring("t")));
    EXPECT_EQ(root->GetChild(0), AEUtils::FindNextParseNodeOfType(root, PS_DT_NULL, orvex_wstring()));
    EXPECT_EQ(nullptr, AEUtils::FindNextParseNodeOfType(root, PS_DT_IDENTIFIER, orvex_wstring("y")));
}

TEST(AEUtilsTest, NodeSearchesAndParameterTests)
{
    SharedPtr<AEValueExpr> parameter = MakeValue(AE_NT_PARAMETER, "p");
    // A parameter is recognised by itself and through a negation, but not through a rename.
    // Negating a literal does not make it one, so the operand has to be examined as well as the
    // operator.
    SharedPtr<AEValueExpr> negated(new FakeUnaryValue(parameter, AE_NT_NEGATE));
    SharedPtr<AEValueExpr> negatedLiteral(new FakeUnaryValue(MakeValue(AE_NT_LITERAL), AE_NT_NEGATE));
    SharedPtr<AEValueExpr> renamed(new FakeUnaryValue(parameter, AE_NT_RENAME));
    EXPECT_TRUE(AEUtils::IsDynamicParameter(parameter.Get()));
    EXPECT_TRUE(AEUtils::IsDynamicParameter(negated.Get()));
    EXPECT_FALSE(AEUtils::IsDynamicParameter(negatedLiteral.Get()));
    EXPECT_FALSE(AEUtils::IsDynamicParameter(renamed.Get()));

    AEValueList list;
    list.AddNode(negatedLiteral);
    list.AddNode(negated);
    // The search begins with the start node itself, then goes down in child order. The first
    // negation is therefore the one over the literal, and the parameter is found two levels down,
    // inside the second element.
    EXPECT_EQ(&list, AEUtils::FindNextAENodeOfType(&list, AE_NT_VALUE_LIST));
    EXPECT_EQ(negatedLiteral.Get(), AEUtils::FindNextAENodeOfType(&list, AE_NT_NEGATE));
    EXPECT_EQ(parameter.Get(), AEUtils::FindNextAENodeOfType(&list, AE_NT_PARAMETER));
    EXPECT_EQ(nullptr, AEUtils::FindNextAENodeOfType(&list, AE_NT_COLUMN));
}

} // namespace
