#include "AEValueTestNodes.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace AETestNodes;
using Orvex::DSI::DSIColumnMetadata;
namespace SE = Orvex::SQLEngine;

namespace {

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
        for (const auto& param : e.GetMessageParams())
        {
            text += "|" + param.GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

struct Operand
{
    short m_type;
    short m_precision = 0;
    short m_scale = 0;
    unsigned int m_length = 0;
    AENodeType m_nodeType = AE_NT_COLUMN;
};

SharedPtr<AEValueExpr> Make(const Operand& operand)
{
    auto* value = new FakeValue(operand.m_nodeType);
    SharedPtr<AEValueExpr> held(value);
    value->SetType(operand.m_type);
    if (0 != operand.m_precision)
    {
        value->GetMetadata()->SetPrecision(operand.m_precision);
        value->GetMetadata()->SetScale(operand.m_scale);
    }
    if (0 != operand.m_length)
    {
        value->GetMetadata()->SetLengthOrIntervalPrecision(operand.m_length);
        value->GetColumnMetadata()->m_columnLength = operand.m_length;
    }
    return held;
}

// A case that is refused.
constexpr short X_NONE = -999;

enum Op
{
    PLUS,
    MINUS,
    TIMES,
    OVER
};

SharedPtr<AEValueExpr> Build(
    Op op, SE::ICoercionHandler* handler, SharedPtr<AEValueExpr> left, SharedPtr<AEValueExpr> right)
{
    switch (op)
    {
        case PLUS: return SharedPtr<AEValueExpr>(new SE::AEAdd(handler, left, right));
        case MINUS: return SharedPtr<AEValueExpr>(new SE::AESubtract(handler, left, right));
        case TIMES: return SharedPtr<AEValueExpr>(new SE::AEMultiply(handler, left, right));
        default: return SharedPtr<AEValueExpr>(new SE::AEDivide(handler, left, right));
    }
}

struct ArithmeticCase
{
    const char* m_name;
    Op m_op;
    Operand m_left;
    Operand m_right;
    short m_type;
    short m_precision;  // checked when not -1
    short m_scale;
    SQLULEN m_length;
    bool m_converts;
};

TEST(AEArithmeticTest, ResultTypes)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    const ArithmeticCase cases[] = {
        {"INTEGER + INTEGER", PLUS, {SQL_INTEGER}, {SQL_INTEGER}, SQL_DOUBLE, -1, 0, 8, true},
        {"INTEGER + NUMERIC(10,2)", PLUS, {SQL_INTEGER}, {SQL_NUMERIC, 10, 2}, SQL_NUMERIC, 13, 2, 13, true},
        {"NUMERIC(10,2) + INTEGER", PLUS, {SQL_NUMERIC, 10, 2}, {SQL_INTEGER}, SQL_DECIMAL, 13, 2, 13, true},
        {"DECIMAL(10,2) + DECIMAL(5,3)", PLUS, {SQL_DECIMAL, 10, 2}, {SQL_DECIMAL, 5, 3}, SQL_DECIMAL, 12, 3, 12,
            true},
        {"DECIMAL(10,2) * DECIMAL(5,3)", TIMES, {SQL_DECIMAL, 10, 2}, {SQL_DECIMAL, 5, 3}, SQL_DECIMAL, 16, 5, 16,
            true},
        {"DECIMAL(10,2) / DECIMAL(5,3)", OVER, {SQL_DECIMAL, 10, 2}, {SQL_DECIMAL, 5, 3}, SQL_DECIMAL, 19, 8, 19,
            true},
        {"DECIMAL(4,0) / DECIMAL(2,0)", OVER, {SQL_DECIMAL, 4, 0}, {SQL_DECIMAL, 2, 0}, SQL_DECIMAL, 10, 6, 10, true},
        {"DECIMAL(38,2) * DECIMAL(38,0) is capped", TIMES, {SQL_DECIMAL, 38, 2}, {SQL_DECIMAL, 38, 0}, SQL_DECIMAL,
            72, 2, 72, true},
        {"DATE + INTEGER", PLUS, {SQL_TYPE_DATE}, {SQL_INTEGER}, SQL_TYPE_DATE, -1, 0, 6, false},
        {"INTEGER + DATE", PLUS, {SQL_SMALLINT}, {SQL_DATE}, SQL_TYPE_DATE, -1, 0, 6, false},
        {"DATE - DATE", MINUS, {SQL_TYPE_DATE}, {SQL_TYPE_DATE}, SQL_DOUBLE, -1, 0, 8, false},
        {"TIMESTAMP(3) - INTEGER keeps the seconds precision", MINUS, {SQL_TYPE_TIMESTAMP, 3}, {SQL_INTEGER},
            SQL_TYPE_TIMESTAMP, 3, 0, 16, false},
        {"INTERVAL DAY + INTERVAL HOUR", PLUS, {SQL_INTERVAL_DAY}, {SQL_INTERVAL_HOUR}, SQL_INTERVAL_DAY_TO_HOUR,
            -1, 0, 9, true},
        {"INTERVAL MINUTE + INTERVAL SECOND", PLUS, {SQL_INTERVAL_MINUTE}, {SQL_INTERVAL_SECOND},
            SQL_INTERVAL_MINUTE_TO_SECOND, -1, 0, 9, true},
        {"INTERVAL SECOND(4) * INTEGER", TIMES, {SQL_INTERVAL_SECOND, 4}, {SQL_INTEGER}, SQL_INTERVAL_SECOND, 4, 0,
            9, false},
        {"2 * INTERVAL SECOND(4)", TIMES, {SQL_INTEGER}, {SQL_INTERVAL_SECOND, 4}, SQL_INTERVAL_SECOND, 4, 0, 9,
            false},
        {"INTERVAL DAY / BIGINT", OVER, {SQL_INTERVAL_DAY}, {SQL_BIGINT}, SQL_INTERVAL_DAY, -1, 0, 9, false},
        {"VARCHAR(3000) + VARCHAR(2000)", PLUS, {SQL_VARCHAR, 0, 0, 3000}, {SQL_VARCHAR, 0, 0, 2000},
            SQL_LONGVARCHAR, -1, 0, 5000, true},
        {"VARCHAR(3000) + VARCHAR(1096)", PLUS, {SQL_VARCHAR, 0, 0, 3000}, {SQL_VARCHAR, 0, 0, 1096}, SQL_VARCHAR,
            -1, 0, 4096, true},
        {"CHAR(4000) + VARCHAR(96)", PLUS, {SQL_CHAR, 0, 0, 4000}, {SQL_VARCHAR, 0, 0, 96}, SQL_CHAR, -1, 0, 4096,
            true},
        {"WVARCHAR(3000) + CHAR(2000)", PLUS, {SQL_WVARCHAR, 0, 0, 3000}, {SQL_CHAR, 0, 0, 2000}, SQL_WLONGVARCHAR,
            -1, 0, 5000, true},
    };
    for (const ArithmeticCase& c : cases)
    {
        SharedPtr<AEValueExpr> node = Build(c.m_op, &handler, Make(c.m_left), Make(c.m_right));
        SqlTypeMetadata* type = node->GetMetadata();
        EXPECT_EQ(c.m_type, type->GetSqlType()) << c.m_name;
        if (-1 != c.m_precision)
        {
            EXPECT_EQ(c.m_precision, type->GetPrecision()) << c.m_name;
            EXPECT_EQ(c.m_scale, type->GetScale()) << c.m_name;
        }
        EXPECT_EQ(c.m_length, type->GetLengthOrIntervalPrecision()) << c.m_name;
        EXPECT_EQ(c.m_length, node->GetColumnMetadata()->m_columnLength) << c.m_name;
        EXPECT_EQ(c.m_converts, node->GetAsBinaryValueExpr()->IsOperandConversionNeeded()) << c.m_name;
    }
}

SharedPtr<AEValueExpr> Literal(SE::PSLiteralType kind, const wchar_t* text)
{
    return SharedPtr<AEValueExpr>(new SE::AELiteral(kind, orvex_wstring(text), false, false, true));
}

TEST(AEArithmeticTest, NumericLiteralsAreRetypedFirst)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    struct RetypeCase
    {
        const char* m_name;
        bool m_literalLeft;
        SharedPtr<AEValueExpr> m_other;
        short m_literalType;
        short m_resultType;
    };
    const RetypeCase cases[] = {
        {"5 + DECIMAL(10,2) takes the exact type", true, Make({SQL_DECIMAL, 10, 2}), SQL_DECIMAL, SQL_DECIMAL},
        {"NUMERIC(10,2) + 5 takes the exact type", false, Make({SQL_NUMERIC, 10, 2}), SQL_NUMERIC, SQL_NUMERIC},
        {"INTEGER + 5 takes the result type", false, Make({SQL_INTEGER}), SQL_DOUBLE, SQL_DOUBLE},
        {"5 + DOUBLE takes the result type", true, Make({SQL_DOUBLE}), SQL_DOUBLE, SQL_DOUBLE},
        {"5 + SMALLINT: equal types stay", true, Make({SQL_SMALLINT}), SQL_SMALLINT, SQL_DOUBLE},
        {"5 + VARCHAR: not numbers", true, Make({SQL_VARCHAR, 0, 0, 4}), SQL_SMALLINT, X_NONE},
    };
    for (const RetypeCase& c : cases)
    {
        SharedPtr<AEValueExpr> literal = Literal(SE::PS_LITERAL_USINT, L"5");
        if (X_NONE == c.m_resultType)
        {
            EXPECT_NE("nothing thrown", Raised([&] { Build(PLUS, &handler, literal, c.m_other); })) << c.m_name;
        }
        else
        {
            SharedPtr<AEValueExpr> sum = c.m_literalLeft ? Build(PLUS, &handler, literal, c.m_other)
                                                         : Build(PLUS, &handler, c.m_other, literal);
            EXPECT_EQ(c.m_resultType, sum->GetMetadata()->GetSqlType()) << c.m_name;
        }
        EXPECT_EQ(c.m_literalType, literal->GetMetadata()->GetSqlType()) << c.m_name;
    }
    // With two literals only the left one is retyped.
    SharedPtr<AEValueExpr> small = Literal(SE::PS_LITERAL_USINT, L"1");
    SharedPtr<AEValueExpr> larger = Literal(SE::PS_LITERAL_USINT, L"300");
    Build(TIMES, &handler, small, larger);
    EXPECT_EQ(SQL_DOUBLE, small->GetMetadata()->GetSqlType());
    EXPECT_EQ(SQL_INTEGER, larger->GetMetadata()->GetSqlType());

    SharedPtr<AEValueExpr> text = Build(
        PLUS, &handler, Literal(SE::PS_LITERAL_CHARSTR, L"'ab'"), Literal(SE::PS_LITERAL_CHARSTR, L"'cd'"));
    EXPECT_EQ(SQL_CHAR, text->GetMetadata()->GetSqlType());
    EXPECT_EQ(4u, text->GetMetadata()->GetLengthOrIntervalPrecision());
    EXPECT_EQ("IncompatibleBinaryOperandTypes|SQL_CHAR|SQL_CHAR|binary minus", Raised([&] {
        Build(MINUS, &handler, Literal(SE::PS_LITERAL_CHARSTR, L"'ab'"), Literal(SE::PS_LITERAL_CHARSTR, L"'cd'"));
    }));
}

TEST(AEArithmeticTest, RefusedPairsAndOperands)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    struct RefusedCase
    {
        Op m_op;
        short m_left;
        short m_right;
        const char* m_raised;
    };
    const RefusedCase cases[] = {
        {MINUS, SQL_INTEGER, SQL_TYPE_DATE, "IncompatibleBinaryOperandTypes|SQL_INTEGER|SQL_TYPE_DATE|binary minus"},
        {OVER, SQL_INTEGER, SQL_INTERVAL_DAY, "IncompatibleBinaryOperandTypes|SQL_INTEGER|SQL_INTERVAL_DAY|divide"},
        {PLUS, SQL_INTERVAL_YEAR, SQL_INTERVAL_DAY,
            "IncompatibleBinaryOperandTypes|SQL_INTERVAL_YEAR|SQL_INTERVAL_DAY|binary plus"},
        {MINUS, SQL_CHAR, SQL_CHAR, "IncompatibleBinaryOperandTypes|SQL_CHAR|SQL_CHAR|binary minus"},
        {TIMES, SQL_GUID, SQL_INTEGER, "IncompatibleBinaryOperandTypes|SQL_GUID|SQL_INTEGER|multiply"},
    };
    for (const RefusedCase& c : cases)
    {
        SharedPtr<AEValueExpr> left = Make({c.m_left});
        SharedPtr<AEValueExpr> right = Make({c.m_right});
        EXPECT_EQ(c.m_raised, Raised([&] { Build(c.m_op, &handler, left, right); }));
        // The refused node released its shares of the operands.
        EXPECT_EQ(1, left->GetRefCount());
        EXPECT_EQ(1, right->GetRefCount());
    }
    EXPECT_EQ(0u, Raised([&] { Build(PLUS, &handler, Make({SQL_INTEGER}), SharedPtr<AEValueExpr>()); })
                      .rfind("InvalidArgument|", 0));
    EXPECT_EQ(0u, Raised([&] { Build(PLUS, nullptr, Make({SQL_INTEGER}), Make({SQL_INTEGER})); })
                      .rfind("InvalidArgument|", 0));
}

TEST(AEArithmeticTest, ColumnMetadataOfTheResult)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    SharedPtr<AEValueExpr> left = Make({SQL_VARCHAR, 0, 0, 10});
    SharedPtr<AEValueExpr> right = Make({SQL_VARCHAR, 0, 0, 20});
    left->GetColumnMetadata()->m_nullable = Orvex::DSI::DSI_NO_NULLS;
    right->GetColumnMetadata()->m_nullable = Orvex::DSI::DSI_NULLABLE;
    right->GetColumnMetadata()->m_searchable = 1;
    left->GetColumnMetadata()->m_name = orvex_wstring(L"a");
    SharedPtr<AEValueExpr> sum = Build(PLUS, &handler, left, right);
    EXPECT_EQ(Orvex::DSI::DSI_NULLABLE, sum->IsNullable());
    EXPECT_EQ(1, sum->GetSearchable());
    EXPECT_TRUE(sum->IsUnnamed());
    EXPECT_EQ(30u, sum->GetColumnSize());
    orvex_wstring name;
    sum->GetName(name);
    EXPECT_EQ(orvex_wstring(L""), name);

    // Two explicit collations that differ cannot be reconciled.
    left->GetColumnMetadata()->m_collatingCoercibility = 1;
    right->GetColumnMetadata()->m_collatingCoercibility = 1;
    right->GetColumnMetadata()->m_collatingSequence.m_language = "fr";
    EXPECT_EQ("IncompatibleCollations", Raised([&] { Build(PLUS, &handler, left, right); }));
}

// A handler whose answers the test scripts; it records what it was asked.
class ScriptedHandler : public SE::DSIExtCoercionHandler
{
public:
    SqlTypeMetadata* CoercePlusType(const SqlTypeMetadata& left, const SqlTypeMetadata& right,
        unsigned int leftColumnSize, unsigned int rightColumnSize) override
    {
        m_asked += "plus " + std::to_string(left.GetSqlType()) + " " + std::to_string(right.GetSqlType()) + " " +
                   std::to_string(leftColumnSize) + " " + std::to_string(rightColumnSize) + ";";
        return 0 == m_answer ? nullptr : MakeType(m_answer);
    }

    void CoercePlusColumnMetadata(
        const DSIColumnMetadata&, const DSIColumnMetadata&, DSIColumnMetadata& result) override
    {
        m_asked += "plus columns;";
        result.m_searchable = 0;
    }

    short m_answer = 0;
    std::string m_asked;
};

TEST(AEArithmeticTest, TheHandlerIsAskedFirst)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    ScriptedHandler handler;
    SharedPtr<AEValueExpr> declined = Build(PLUS, &handler, Make({SQL_INTEGER}), Make({SQL_SMALLINT}));
    EXPECT_EQ(SQL_DOUBLE, declined->GetMetadata()->GetSqlType());
    EXPECT_EQ(0u, handler.m_asked.rfind("plus 4 5 ", 0)) << handler.m_asked;
    EXPECT_NE(std::string::npos, handler.m_asked.find(";plus columns;")) << handler.m_asked;
    // The hook runs after the engine's merge and has the last word.
    EXPECT_EQ(0, declined->GetSearchable());

    // An answer replaces the table's, even for a pair the table refuses.
    handler.m_answer = SQL_WVARCHAR;
    SharedPtr<AEValueExpr> answered = Build(PLUS, &handler, Make({SQL_GUID}), Make({SQL_INTEGER}));
    EXPECT_EQ(SQL_WVARCHAR, answered->GetMetadata()->GetSqlType());
    EXPECT_TRUE(answered->GetAsBinaryValueExpr()->IsOperandConversionNeeded());
    EXPECT_EQ(&handler, answered->GetAsBinaryValueExpr()->GetCoercionHandler());
}

TEST(AEArithmeticTest, IsEquivalentCommutesOnlyForAddAndMultiply)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    // Leaves of different node types, so that a and b are not equivalent to each other.
    const Operand a{SQL_INTEGER, 0, 0, 0, AE_NT_COLUMN};
    const Operand b{SQL_INTEGER, 0, 0, 0, AE_NT_PROXY_COLUMN};
    struct EquivalenceCase
    {
        Op m_op;
        bool m_commutes;
    };
    for (const EquivalenceCase& c : {EquivalenceCase{PLUS, true}, EquivalenceCase{TIMES, true},
             EquivalenceCase{MINUS, false}, EquivalenceCase{OVER, false}})
    {
        SharedPtr<AEValueExpr> ab = Build(c.m_op, &handler, Make(a), Make(b));
        SharedPtr<AEValueExpr> ba = Build(c.m_op, &handler, Make(b), Make(a));
        SharedPtr<AEValueExpr> aa = Build(c.m_op, &handler, Make(a), Make(a));
        EXPECT_TRUE(ab->IsEquivalent(Build(c.m_op, &handler, Make(a), Make(b)).Get())) << c.m_op;
        EXPECT_EQ(c.m_commutes, ab->IsEquivalent(ba.Get())) << c.m_op;
        EXPECT_EQ(c.m_commutes, ba->IsEquivalent(ab.Get())) << c.m_op;
        EXPECT_FALSE(ab->IsEquivalent(aa.Get())) << c.m_op;
        EXPECT_FALSE(ab->IsEquivalent(nullptr)) << c.m_op;
    }
    SharedPtr<AEValueExpr> sum = Build(PLUS, &handler, Make(a), Make(b));
    SharedPtr<AEValueExpr> product = Build(TIMES, &handler, Make(a), Make(b));
    EXPECT_FALSE(sum->IsEquivalent(product.Get()));
}

// Concatenation keeps its order: a GROUP BY a + b over texts may not stand for a select item b + a.
TEST(AEArithmeticTest, ConcatenationDoesNotCommute)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    for (short type : {SQL_VARCHAR, SQL_WCHAR, SQL_LONGVARCHAR})
    {
        const Operand a{type, 0, 0, 10, AE_NT_COLUMN};
        const Operand b{type, 0, 0, 10, AE_NT_PROXY_COLUMN};
        SharedPtr<AEValueExpr> ab = Build(PLUS, &handler, Make(a), Make(b));
        EXPECT_TRUE(ab->IsEquivalent(Build(PLUS, &handler, Make(a), Make(b)).Get())) << type;
        EXPECT_FALSE(ab->IsEquivalent(Build(PLUS, &handler, Make(b), Make(a)).Get())) << type;
    }
}

TEST(AEArithmeticTest, UpdateMetadataRecomputesOnlyForANewResultType)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    auto* left = new FakeValue(AE_NT_PARAMETER);
    SharedPtr<AEValueExpr> leftHeld(left);
    left->SetType(SQL_INTEGER);
    SharedPtr<AEValueExpr> sum = Build(PLUS, &handler, leftHeld, Make({SQL_INTEGER}));
    ASSERT_EQ(SQL_DOUBLE, sum->GetMetadata()->GetSqlType());
    left->SetType(SQL_SMALLINT);
    EXPECT_FALSE(sum->UpdateMetadata(nullptr));
    EXPECT_EQ(SQL_DOUBLE, sum->GetMetadata()->GetSqlType());
    left->SetType(SQL_DECIMAL);
    left->GetMetadata()->SetPrecision(8);
    left->GetMetadata()->SetScale(3);
    EXPECT_TRUE(sum->UpdateMetadata(nullptr));
    EXPECT_EQ(SQL_DECIMAL, sum->GetMetadata()->GetSqlType());
    EXPECT_EQ(3, sum->GetMetadata()->GetScale());

    // A copy keeps the metadata, the handler and the flag, over copies of the operands.
    SharedPtr<AEValueExpr> dated = Build(PLUS, &handler, Make({SQL_TYPE_DATE}), Make({SQL_INTEGER}));
    std::unique_ptr<AENode> copy(dated->Clone());
    AEValueExpr* copied = copy->GetAsValueExpr();
    EXPECT_EQ(SQL_TYPE_DATE, copied->GetMetadata()->GetSqlType());
    EXPECT_NE(dated->GetMetadata(), copied->GetMetadata());
    EXPECT_FALSE(copied->GetAsBinaryValueExpr()->IsOperandConversionNeeded());
    EXPECT_EQ(&handler, copied->GetAsBinaryValueExpr()->GetCoercionHandler());
    EXPECT_NE(dated->GetChild(0), copy->GetChild(0));
    EXPECT_EQ(copy.get(), copy->GetChild(0)->GetParent());
    EXPECT_FALSE(copied->UpdateMetadata(nullptr));
}

TEST(AEArithmeticTest, ADynamicParameterOperandMarksOnlyTheNode)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    SharedPtr<AEValueExpr> parameter = Make({SQL_INTEGER, 0, 0, 0, AE_NT_PARAMETER});
    parameter->SetDynamicParameterExpr(true);
    SharedPtr<AEValueExpr> column = Make({SQL_INTEGER});
    SharedPtr<AEValueExpr> sum = Build(PLUS, &handler, column, parameter);
    EXPECT_TRUE(sum->IsDynamicParameterExpr());
    EXPECT_FALSE(column->IsDynamicParameterExpr());
    EXPECT_FALSE(Build(PLUS, &handler, Make({SQL_INTEGER}), Make({SQL_INTEGER}))->IsDynamicParameterExpr());
}

TEST(AEArithmeticTest, NegateAndRenameAnswerWithTheirOperand)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SharedPtr<AEValueExpr> operand = Make({SQL_DECIMAL, 9, 2});
    operand->GetColumnMetadata()->m_nullable = Orvex::DSI::DSI_NO_NULLS;
    operand->GetColumnMetadata()->m_tableName = orvex_wstring(L"t");
    operand->GetColumnMetadata()->m_updatable = 1;
    SE::AENegate negate(operand);
    EXPECT_EQ(AE_NT_NEGATE, negate.GetNodeType());
    EXPECT_EQ(operand->GetMetadata(), negate.GetMetadata());
    EXPECT_EQ(Orvex::DSI::DSI_NO_NULLS, negate.IsNullable());
    EXPECT_FALSE(negate.UpdateMetadata(nullptr));
    EXPECT_EQ(orvex_wstring(L"AENegate"), negate.GetLogString());

    SharedPtr<AEValueExpr> rename(new SE::AERename(operand, orvex_wstring(L"total")));
    orvex_wstring text;
    rename->GetName(text);
    EXPECT_EQ(orvex_wstring(L"total"), text);
    rename->GetLabel(text);
    EXPECT_EQ(orvex_wstring(L"total"), text);
    rename->GetTableName(text);
    EXPECT_EQ(orvex_wstring(L""), text);
    EXPECT_EQ(0, rename->GetUpdatable());
    EXPECT_FALSE(rename->IsUnnamed());
    EXPECT_EQ(SQL_DECIMAL, rename->GetMetadata()->GetSqlType());
    EXPECT_EQ(Orvex::DSI::DSI_NO_NULLS, rename->IsNullable());
    EXPECT_EQ(AE_NT_RENAME, rename->GetNodeType());
    EXPECT_EQ(orvex_wstring(L"AERename: total"), rename->GetLogString());
    std::unique_ptr<AENode> copy(rename->Clone());
    copy->GetAsValueExpr()->GetName(text);
    EXPECT_EQ(orvex_wstring(L"total"), text);

    EXPECT_EQ(0u, Raised([&] { SE::AERename refused(operand, orvex_wstring(L"")); }).rfind("InvalidArgument|", 0));
    EXPECT_EQ(0u, Raised([&] { SE::AERename refused(operand, orvex_wstring()); }).rfind("InvalidArgument|", 0));
    // Held by the test, the negation and the rename: the refused renames let go of theirs.
    EXPECT_EQ(3, operand->GetRefCount());
}

} // namespace
