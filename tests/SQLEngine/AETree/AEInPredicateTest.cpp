/*
 * Checks how an IN predicate settles on one comparison type for its left row and its right side,
 * which is either a value list or a subquery. The type is worked out during construction through a
 * coercion handler, so the tests build a predicate and then read its metadata, or catch the error
 * raised while building it. Fake columns supply the SQL types and nullability, and a scripted
 * handler shows what the predicate passes on.
 */
#include "AEValueTestNodes.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace AETestNodes;
namespace SE = Orvex::SQLEngine;
using SE::AEInPredicate;

namespace {

// Flattens an error into its message key followed by each parameter after a '|', so one string
// comparison covers both. Exceptions of other types pass through and fail the test.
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

// A subquery node: its child 0 is the query.
class FakeSubQuery
    : public Orvex::SQLEngine::AEUnaryExprT<Orvex::SQLEngine::AEBooleanExpr, Orvex::SQLEngine::AERelationalExpr,
          AutoPtr<Orvex::SQLEngine::AERelationalExpr>>
{
public:
    explicit FakeSubQuery(AutoPtr<Orvex::SQLEngine::AERelationalExpr> query) : AEUnaryExprT(std::move(query)) {}
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    AENode* Clone() const override { return new FakeSubQuery(*this); }
    AENodeType GetNodeType() const override { return AE_NT_SUB_QUERY; }
    orvex_wstring GetLogString() const override { return orvex_wstring("FakeSubQuery"); }

private:
    // Private, so that copies are made through Clone alone.
    FakeSubQuery(const FakeSubQuery&) = default;
};

SharedPtr<AEValueExpr> Column(short sqlType, Orvex::DSI::DSINullable nullable = Orvex::DSI::DSI_NULLABLE)
{
    auto* value = new FakeValue(AE_NT_COLUMN);
    // Takes ownership before the setup calls; the raw pointer stays only because they need the
    // FakeValue type.
    SharedPtr<AEValueExpr> held(value);
    value->SetType(sqlType);
    value->GetColumnMetadata()->m_nullable = nullable;
    return held;
}

AutoPtr<AEValueList> Row(std::initializer_list<SharedPtr<AEValueExpr>> values)
{
    AutoPtr<AEValueList> list(new AEValueList());
    for (const SharedPtr<AEValueExpr>& value : values)
    {
        list->AddNode(value);
    }
    return list;
}

// Builds the same list as Row but hands it over as a plain AENode, the type the predicate takes
// for its right side, since that may also be a subquery.
AutoPtr<AENode> List(std::initializer_list<SharedPtr<AEValueExpr>> values)
{
    return AutoPtr<AENode>(Row(values).Detach());
}

TEST(AEInPredicateTest, ListItemsFoldByPrecedence)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    using namespace Orvex::DSI;
    // Declared ahead of the predicates, which receive its address, so it outlives them.
    SE::DSIExtCoercionHandler handler;
    // INTEGER outranks SMALLINT: the second item changes the type, the third does not.
    AEInPredicate in(&handler, Row({Column(SQL_TINYINT, DSI_NO_NULLS)}),
        List({Column(SQL_SMALLINT, DSI_NO_NULLS), Column(SQL_INTEGER, DSI_NULLABLE_UNKNOWN),
            Column(SQL_SMALLINT, DSI_NULLABLE)}));
    EXPECT_EQ(SQL_INTEGER, in.GetMetadata()->GetSqlType());
    // The column metadata comes from the item that last changed the type.
    EXPECT_EQ(DSI_NULLABLE_UNKNOWN, in.GetColumnMetadata()->m_nullable);
    EXPECT_TRUE(in.IsPredicate());
    EXPECT_EQ(orvex_wstring(L"AEInPredicate"), in.GetLogString());

    // INTEGER comes first here and the later SMALLINT does not change the type, so the nullability
    // stays that of the first item, DSI_NO_NULLS, although the second is nullable.
    AEInPredicate first(&handler, Row({Column(SQL_TINYINT, DSI_NO_NULLS)}),
        List({Column(SQL_INTEGER, DSI_NO_NULLS), Column(SQL_SMALLINT, DSI_NULLABLE)}));
    EXPECT_EQ(DSI_NO_NULLS, first.GetColumnMetadata()->m_nullable);

    // A character literal on the left does not pull the comparison to text: '7' against an INTEGER
    // item is compared as INTEGER.
    AEInPredicate text(&handler,
        Row({SharedPtr<AEValueExpr>(new SE::AELiteral(SE::PS_LITERAL_CHARSTR, orvex_wstring(L"'7'"), false, false, true))}),
        List({Column(SQL_INTEGER)}));
    EXPECT_EQ(SQL_INTEGER, text.GetMetadata()->GetSqlType());

    // The left side takes part in the result too: neither list item is a DOUBLE, yet the outcome
    // is.
    AEInPredicate decimals(&handler, Row({Column(SQL_DOUBLE)}), List({Column(SQL_DECIMAL), Column(SQL_NUMERIC)}));
    EXPECT_EQ(SQL_DOUBLE, decimals.GetMetadata()->GetSqlType());

    // The clone keeps the type already worked out and gets its own list, whose parent is the clone
    // and not the original.
    std::unique_ptr<AENode> copy(in.Clone());
    EXPECT_EQ(SQL_INTEGER, copy->GetAsBooleanExpr()->GetMetadata()->GetSqlType());
    EXPECT_EQ(copy.get(), copy->GetChild(1)->GetParent());
    EXPECT_NE(in.GetChild(1), copy->GetChild(1));
}

TEST(AEInPredicateTest, SubqueryColumnsAndRefusals)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    // The subquery's column has length 30, and both its type and that length must reach the
    // predicate's metadata although the left side is CHAR.
    AutoPtr<AENode> subquery(new FakeSubQuery(AutoPtr<SE::AERelationalExpr>(
        new FakeTable("c", "s", "t", {{"a", SQL_VARCHAR, Orvex::DSI::DSI_NULLABLE, 30}}))));
    AEInPredicate in(&handler, Row({Column(SQL_CHAR)}), std::move(subquery));
    EXPECT_EQ(SQL_VARCHAR, in.GetMetadata()->GetSqlType());
    EXPECT_EQ(30u, in.GetMetadata()->GetLengthOrIntervalPrecision());

    // A bare table is neither a list nor a subquery. Searching backwards from position 0 can match
    // only at the start, so the result is 0 exactly when the text begins with this prefix,
    // whatever detail follows it.
    EXPECT_EQ(0u, Raised([&] {
        AEInPredicate(&handler, Row({Column(SQL_CHAR)}),
            AutoPtr<AENode>(new FakeTable("c", "s", "t", {{"a"}})));
    }).rfind("InvalidAET|AETree/Boolean/AEInPredicate|", 0));
    EXPECT_EQ("CompareBinaryTypesNotSupported",
        Raised([&] { AEInPredicate(&handler, Row({Column(SQL_BINARY)}), List({Column(SQL_INTEGER)})); }));
    EXPECT_EQ("IncompatibleBinaryOperandTypes|SQL_INTEGER|SQL_INTERVAL_DAY|boolean operation",
        Raised([&] { AEInPredicate(&handler, Row({Column(SQL_INTEGER)}), List({Column(SQL_INTERVAL_DAY)})); }));
    EXPECT_EQ(0u, Raised([&] { AEInPredicate(&handler, Row({Column(SQL_INTEGER)}), AutoPtr<AENode>()); })
                      .rfind("InvalidArgument|", 0));
}

// Replaces the coercion rules with a fixed answer and records how many types and sizes it was
// given.
class ScriptedHandler : public SE::DSIExtCoercionHandler
{
public:
    SqlTypeMetadata* CoerceInType(const SqlTypeMetadata&, const std::vector<SqlTypeMetadata*>& listTypes,
        unsigned int, const std::vector<unsigned int>& listSizes) override
    {
        m_items = listTypes.size();
        m_sizes = listSizes.size();
        // No operand in the test has this type, so finding it on the predicate proves that the
        // handler's answer was used.
        return MakeType(SQL_GUID);
    }

    std::size_t m_items = 0;
    std::size_t m_sizes = 0;
};

TEST(AEInPredicateTest, TheHandlerSeesEveryItem)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    ScriptedHandler handler;
    // The standard handler refuses BINARY against INTEGER, as the test above shows. Construction
    // succeeds here, so the decision rests with the handler and not with the predicate.
    AEInPredicate in(&handler, Row({Column(SQL_BINARY)}), List({Column(SQL_INTEGER), Column(SQL_DATE)}));
    EXPECT_EQ(2u, handler.m_items);
    EXPECT_EQ(2u, handler.m_sizes);
    EXPECT_EQ(SQL_GUID, in.GetMetadata()->GetSqlType());
}

} // namespace
