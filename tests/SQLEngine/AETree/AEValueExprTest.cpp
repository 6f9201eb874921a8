/*
 * Exercises the behaviour shared by value expressions through the fake leaf and the fake unary
 * node. A value carries type metadata, absent until set, and a column description with names,
 * length and collation; the tests show which answers come from which. A unary value passes type
 * questions to its operand but keeps names of its own. Two tables of cases drive the name matching
 * and the refused casts. The remaining tests cover copying, the parameter flag, logging and
 * freeing through reference counts.
 */
#include "AEValueTestNodes.h"

#include "SQLEngine/AETree/AEQColumnName.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "DSI/DSILog.h"
#include "Support/TestTempDirectory.h"

#include <gtest/gtest.h>

#include <functional>

using namespace AETestNodes;
using Orvex::DSI::DSI_NO_NULLS;
using Orvex::DSI::DSI_NULLABLE;
using Orvex::DSI::DSI_NULLABLE_UNKNOWN;

namespace {

TEST(AEValueExprTest, NewNodeAnswersWithTheDefaultDescription)
{
    FakeValue value;
    // Starts out filled so that the null result proves GetLabel writes to it. An untouched label
    // would still hold "x".
    orvex_wstring label(L"x");
    value.GetLabel(label);
    EXPECT_TRUE(label.IsNull());
    EXPECT_EQ("", NameOf(&value));
    EXPECT_TRUE(value.IsUnnamed());
    EXPECT_TRUE(value.IsSortable());
    EXPECT_EQ(DSI_NULLABLE_UNKNOWN, value.IsNullable());
    EXPECT_EQ(3, value.GetSearchable());
    EXPECT_EQ(0, value.GetUpdatable());
    EXPECT_EQ(2, value.GetCollatingCoercibility());
    // Size is answered as 0 even though there is no type yet, whereas GetMetadata throws in the
    // same state. Callers can ask for the size of an untyped value but not for its metadata.
    EXPECT_EQ(0u, value.GetColumnSize());
    EXPECT_EQ("en", value.GetCollatingSequence().m_language);
    // The value lives on the stack and no SharedPtr has taken it, so nothing has been counted.
    EXPECT_EQ(0, value.GetRefCount());
    EXPECT_FALSE(value.IsDynamicParameterExpr());
    EXPECT_EQ("InvalidOperation GetMetadata AETree/Value/AEValueExpr", Thrown([&] { value.GetMetadata(); }));
    // Both faces give the same answers.
    IColumn& column = value;
    EXPECT_EQ(value.GetColumnMetadata(), column.GetColumnMetadata());
}

TEST(AEValueExprTest, ColumnSizeComesFromTheTypeWhenThereIsOne)
{
    FakeValue text;
    text.SetType(SQL_VARCHAR);
    // A VARCHAR takes its size from the description's length: 0 while that is unset, then 25. An
    // INTEGER ignores the description, so the 3 set below has no effect and the type's own 10 is
    // returned.
    EXPECT_EQ(0u, text.GetColumnSize());
    text.GetColumnMetadata()->m_columnLength = 25;
    EXPECT_EQ(25u, text.GetColumnSize());
    FakeValue number;
    number.SetType(SQL_INTEGER);
    number.GetColumnMetadata()->m_columnLength = 3;
    EXPECT_EQ(10u, number.GetColumnSize());
}

TEST(AEValueExprTest, SetNameNamesAndLabelsOnly)
{
    FakeValue value;
    // One call fills both the name and the label. The table, schema and catalog stay empty, so the
    // value can be matched by its column name but belongs to no table.
    value.SetName(orvex_wstring("X"));
    EXPECT_EQ("X", NameOf(&value));
    EXPECT_EQ("X", LabelOf(&value));
    EXPECT_FALSE(value.IsUnnamed());
    AEQColumnName name;
    value.GetQColName(name);
    EXPECT_EQ("X", name.m_columnName.GetAsUTF8());
    EXPECT_TRUE(name.m_tableName.IsEmpty() && name.m_schemaName.IsEmpty() && name.m_catalogName.IsEmpty());
}

TEST(AEValueExprTest, CopyIsDetachedWithDescriptionsOfItsOwn)
{
    // The value is placed under a parent first, since a copy without a parent proves nothing if
    // the source had none either. The downcast holds because MakeValue creates a FakeValue.
    FakeUnaryValue parent(MakeValue());
    FakeValue& value = static_cast<FakeValue&>(*parent.GetOperand());
    value.SetType(SQL_DECIMAL);
    value.SetName(orvex_wstring("n"));
    value.SetDynamicParameterExpr(true);
    value.GetCollatingSequence().m_country = "US";
    SharedPtr<AEValueExpr> copy(static_cast<AEValueExpr*>(value.Clone()));

    EXPECT_EQ(nullptr, copy->GetParent());
    EXPECT_EQ(&parent, value.GetParent());
    // The count belongs to the object and is not copied: the clone has one share, the SharedPtr
    // that just took it.
    EXPECT_EQ(1, copy->GetRefCount());
    EXPECT_TRUE(copy->IsDynamicParameterExpr());
    EXPECT_EQ("US", copy->GetCollatingSequence().m_country);
    EXPECT_NE(value.GetMetadata(), copy->GetMetadata());
    EXPECT_NE(value.GetColumnMetadata(), copy->GetColumnMetadata());
    // Writes to the copy and then reads the source. Different addresses alone would not show that
    // a change to one leaves the other untouched.
    copy->GetMetadata()->SetScale(4);
    copy->SetName(orvex_wstring("m"));
    EXPECT_NE(4, value.GetMetadata()->GetScale());
    EXPECT_EQ("n", NameOf(&value));
    EXPECT_EQ(SQL_DECIMAL, copy->GetMetadata()->GetSqlType());
}

// The parts of a qualified name to look up, the case rule and the expected verdict. An empty
// qualifier means it was not given. m_name becomes the suffix of the test's name, so it has to be
// unique and free of spaces.
struct ValueMatchCase
{
    const char* m_name;
    const char* m_catalog;
    const char* m_schema;
    const char* m_table;
    const char* m_column;
    bool m_caseSensitive;
    bool m_matches;
};

class AEValueMatchNameTest : public ::testing::TestWithParam<ValueMatchCase>
{
};

TEST_P(AEValueMatchNameTest, QualifiedNameMatchesTheValuesNames)
{
    FakeValue value;
    // Every case is compared with a value fully named K.S.T.C. A part left empty in the lookup is
    // not compared, so "C" alone matches, while a given part that differs, such as table "U", is
    // enough to fail.
    DSIColumnMetadata* description = value.GetColumnMetadata();
    description->m_name = orvex_wstring("C");
    description->m_tableName = orvex_wstring("T");
    description->m_schemaName = orvex_wstring("S");
    description->m_catalogName = orvex_wstring("K");
    const ValueMatchCase& c = GetParam();
    AEQColumnName name;
    name.m_catalogName = orvex_wstring(c.m_catalog);
    name.m_schemaName = orvex_wstring(c.m_schema);
    name.m_tableName = orvex_wstring(c.m_table);
    name.m_columnName = orvex_wstring(c.m_column);
    EXPECT_EQ(c.m_matches, value.MatchName(name, c.m_caseSensitive));

    // A value without a name matches no lookup, even when case is ignored.
    FakeValue unnamed;
    EXPECT_FALSE(unnamed.MatchName(name, false));
}

// The last two rows separate the case rule: "t" and "c" match T and C when case is ignored, but
// "c" does not match C when it counts.
INSTANTIATE_TEST_SUITE_P(Names, AEValueMatchNameTest,
    ::testing::Values(ValueMatchCase{"ColumnAlone", "", "", "", "C", true, true},
        ValueMatchCase{"TableAndColumn", "", "", "T", "C", true, true},
        ValueMatchCase{"SchemaTableColumn", "", "S", "T", "C", true, true},
        ValueMatchCase{"FullyQualified", "K", "S", "T", "C", true, true},
        ValueMatchCase{"OtherTable", "", "", "U", "C", true, false},
        ValueMatchCase{"OtherSchema", "", "X", "T", "C", true, false},
        ValueMatchCase{"OtherCatalog", "X", "S", "T", "C", true, false},
        ValueMatchCase{"FoldedColumn", "", "", "t", "c", false, true},
        ValueMatchCase{"ExactColumn", "", "", "", "c", true, false}),
    [](const ::testing::TestParamInfo<ValueMatchCase>& info) { return std::string(info.param.m_name); });

// A call that a plain leaf value has to refuse, with the expected error written as key, operation
// where there is one, and place.
struct ValueRefusalCase
{
    const char* m_name;
    std::function<void(AEValueExpr&)> m_call;
    const char* m_expected;
};

class AEValueRefusalTest : public ::testing::TestWithParam<ValueRefusalCase>
{
};

TEST_P(AEValueRefusalTest, NamesOperationAndPlace)
{
    FakeValue value;
    EXPECT_EQ(GetParam().m_expected, Thrown([&] { GetParam().m_call(value); }));
}

// The place tells which class refused. Casts between kinds of values stop in AEValueExpr, the cast
// to a value list stops in AENode, and asking a leaf for a child is an invalid argument raised by
// the terminal template. The static_cast in the scalar function case selects the const overload.
INSTANTIATE_TEST_SUITE_P(Casts, AEValueRefusalTest,
    ::testing::Values(
        ValueRefusalCase{"Column", [](AEValueExpr& v) { v.GetAsColumn(); },
            "InvalidOperation GetAsColumn AETree/Value/AEValueExpr"},
        ValueRefusalCase{"ScalarFnConst", [](AEValueExpr& v) { static_cast<const AEValueExpr&>(v).GetAsScalarFn(); },
            "InvalidOperation GetAsScalarFn AETree/Value/AEValueExpr"},
        ValueRefusalCase{"Unary", [](AEValueExpr& v) { v.GetAsUnaryValueExpr(); },
            "InvalidOperation GetAsUnaryValueExpr AETree/Value/AEValueExpr"},
        ValueRefusalCase{"Binary", [](AEValueExpr& v) { v.GetAsBinaryValueExpr(); },
            "InvalidOperation GetAsBinaryValueExpr AETree/Value/AEValueExpr"},
        ValueRefusalCase{"ValueList", [](AEValueExpr& v) { v.GetAsValueList(); },
            "InvalidOperation GetAsValueList AETree/AENode"},
        ValueRefusalCase{"Child", [](AEValueExpr& v) { v.GetChild(0); },
            "InvalidArgument ../../../Include/SQLEngine/AETree/AETerminalExprT"}),
    [](const ::testing::TestParamInfo<ValueRefusalCase>& info) { return std::string(info.param.m_name); });

TEST(AEUnaryValueExprTest, TypeAnswersAreTheOperandsAndNamesItsOwn)
{
    SharedPtr<AEValueExpr> operand = MakeValue();
    FakeValue& leaf = static_cast<FakeValue&>(*operand);
    leaf.SetType(SQL_VARCHAR);
    leaf.SetName(orvex_wstring("inner"));
    leaf.SetDynamicParameterExpr(true);
    DSIColumnMetadata* description = leaf.GetColumnMetadata();
    // The description is filled with values that differ from a new node's defaults, for example
    // searchable 1 instead of 3 and coercibility 0 instead of 2. An answer taken from the unary's
    // own description would therefore show up.
    description->m_nullable = DSI_NO_NULLS;
    description->m_searchable = 1;
    description->m_columnLength = 17;
    description->m_caseSensitive = true;
    description->m_collatingCoercibility = 0;
    description->m_updatable = 1;

    FakeUnaryValue unary(operand);
    EXPECT_TRUE(unary.IsUnaryValueExpr());
    EXPECT_EQ(&unary, unary.GetAsUnaryValueExpr());
    EXPECT_EQ(DSI_NO_NULLS, unary.IsNullable());
    EXPECT_EQ(1, unary.GetSearchable());
    EXPECT_EQ(17u, unary.GetColumnSize());
    EXPECT_TRUE(unary.IsCaseSensitive());
    EXPECT_EQ(0, unary.GetCollatingCoercibility());
    // Compares addresses: the unary hands out the operand's objects, not copies, so a change made
    // through one is seen through the other.
    EXPECT_EQ(leaf.GetMetadata(), unary.GetMetadata());
    EXPECT_EQ(leaf.GetColumnMetadata(), unary.GetColumnMetadata());
    EXPECT_EQ(&leaf.GetCollatingSequence(), &unary.GetCollatingSequence());
    // Names, updatability and the operand's parameter flag are not taken over.
    EXPECT_EQ("", NameOf(&unary));
    EXPECT_TRUE(unary.IsUnnamed());
    EXPECT_EQ(0, unary.GetUpdatable());
    EXPECT_FALSE(unary.IsDynamicParameterExpr());

    // Once the operand is taken, type questions have nobody to answer them and throw, naming the
    // question asked. Code that takes an operand should ask about the type beforehand.
    SharedPtr<AEValueExpr> taken = unary.TakeOperand();
    EXPECT_EQ("InvalidOperation IsNullable AETree/Value/AEUnaryValueExpr", Thrown([&] { unary.IsNullable(); }));
    EXPECT_EQ("InvalidOperation GetMetadata AETree/Value/AEUnaryValueExpr", Thrown([&] { unary.GetMetadata(); }));
}

TEST(AEValueExprTest, LogColumnWritesNameAndTypeAsLiteralText)
{
    Orvex::Test::TestTempDirectory dir;
    FakeValue value;
    value.SetType(SQL_VARCHAR);
    // The percent signs are deliberate. If the name were used as a format string, "%s" would read
    // an argument that was not passed; the log has to show it unchanged.
    value.SetName(orvex_wstring("50% %s"));
    {
        // The inner block ends the log's life before the file is read back.
        Orvex::DSI::DSILog log(dir.File("column.log"), Orvex::Support::LOG_TRACE, "Orvex");
        value.LogColumn(&log);
        FakeValue untyped;
        EXPECT_EQ("InvalidOperation GetMetadata AETree/Value/AEValueExpr", Thrown([&] { untyped.LogColumn(&log); }));
    }
    const std::string text = Orvex::Test::TestTempDirectory::ReadFile(dir.File("column.log"));
    EXPECT_NE(std::string::npos, text.find("AEValueExpr::LogColumn: +++++ enter +++++\n"));
    EXPECT_NE(std::string::npos, text.find("DSIColumn::LogColumn: \tName: 50% %s\n"));
    EXPECT_NE(std::string::npos, text.find("DSIColumn::LogColumn: \tType: " + value.GetMetadata()->GetTypeName().GetAsUTF8() + "\n"));
    // The untyped value logged its name before its type failed.
    EXPECT_NE(std::string::npos, text.find("DSIColumn::LogColumn: \tName: \n"));
}

TEST(AEValueExprTest, DynamicParameterFlagGoesDownTheWholeSubtree)
{
    SharedPtr<AEValueExpr> leaf = MakeValue();
    FakeUnaryValue middle(leaf);
    // Cloning the middle node copies its leaf too, so top stands over a separate subtree. That is
    // why the flag reaches the copied leaf while the original stays unset. The SharedPtr takes
    // over the raw pointer that Clone returned.
    SharedPtr<AEValueExpr> top(new FakeUnaryValue(SharedPtr<AEValueExpr>(middle.Clone()->GetAsValueExpr())));
    top->SetDynamicParameterExpr(true);
    EXPECT_TRUE(top->IsDynamicParameterExpr());
    AEValueExpr* copiedMiddle = top->GetChild(0)->GetAsValueExpr();
    EXPECT_TRUE(copiedMiddle->IsDynamicParameterExpr());
    EXPECT_TRUE(copiedMiddle->GetChild(0)->GetAsValueExpr()->IsDynamicParameterExpr());
    EXPECT_FALSE(leaf->IsDynamicParameterExpr());
    // Clearing travels down the same way as setting, so a flag set earlier on a descendant does
    // not survive.
    top->SetDynamicParameterExpr(false);
    EXPECT_FALSE(copiedMiddle->GetChild(0)->GetAsValueExpr()->IsDynamicParameterExpr());
}

TEST(AEValueExprTest, SharedValueIsFreedWithItsLastShare)
{
    const int before = LiveNodes();
    {
        SharedPtr<AEValueExpr> shared = MakeValue();
        AEValueList list;
        list.AddNode(shared);
        list.AddNode(shared);
        {
            FakeUnaryValue holder(shared);
            // One share for the local pointer, two for the list, which holds the same value twice,
            // and one for the unary: four. When the holder goes three remain, and after the reset
            // just the list's two.
            EXPECT_EQ(4, shared->GetRefCount());
        }
        shared.Reset();
        // Only the fake nodes are counted, not the list. The value therefore shows up as one live
        // node, although the list holds it twice.
        EXPECT_EQ(before + 1, LiveNodes());
        EXPECT_EQ(2, list.GetChild(0)->GetAsValueExpr()->GetRefCount());
    }
    EXPECT_EQ(before, LiveNodes());
}

} // namespace
