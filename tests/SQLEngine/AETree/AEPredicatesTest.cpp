/*
 * Checks the types and children of the LIKE, IS NULL and EXISTS predicate nodes. LIKE derives one
 * comparison type from its two operands, asking the coercion handler first, and can hold an escape
 * character as a third child that may be taken out and set again. IS NULL reports the type of its
 * operand, while EXISTS has none. The tests that create types set up the typed data singletons
 * first, and expected errors are compared as text built by Raised().
 */
#include "AEValueTestNodes.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace AETestNodes;
namespace SE = Orvex::SQLEngine;
using SE::AELikePredicate;

namespace {

// Returns the error key followed by its parameters, separated by bars, as in
// "InvalidOperation|TakeEscapeCharacter|...". Callers test rfind(prefix, 0) against 0, which holds
// only if the text starts with the prefix, so the remaining parameters are free to vary.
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

// The node type is free to choose, so the same fake can serve as a column, a literal or a
// parameter.
SharedPtr<AEValueExpr> Column(short sqlType, AENodeType nodeType = AE_NT_COLUMN)
{
    auto* value = new FakeValue(nodeType);
    SharedPtr<AEValueExpr> held(value);
    value->SetType(sqlType);
    return held;
}

// The types of the value and the pattern, then the type they must be matched in.
struct LikeCase
{
    const char* m_name;
    short m_value;
    short m_pattern;
    short m_type;
};

TEST(AEPredicatesTest, LikeTypes)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    // Operands that are not text count as CHAR, and the wider kind of text wins. INTEGER with
    // VARCHAR is thus CHAR with VARCHAR, giving VARCHAR, and GUID with INTEGER is CHAR on both
    // sides.
    const LikeCase cases[] = {
        {"VARCHAR LIKE VARCHAR", SQL_VARCHAR, SQL_VARCHAR, SQL_VARCHAR},
        {"WCHAR LIKE CHAR", SQL_WCHAR, SQL_CHAR, SQL_WCHAR},
        {"an INTEGER is matched as CHAR", SQL_INTEGER, SQL_VARCHAR, SQL_VARCHAR},
        {"a DATE is matched as CHAR", SQL_TYPE_DATE, SQL_CHAR, SQL_CHAR},
        // Every type converts to CHAR, binary ones included, so they are matched as text.
        {"LONGVARBINARY is matched as CHAR", SQL_LONGVARBINARY, SQL_WVARCHAR, SQL_WVARCHAR},
        {"VARBINARY patterns as well", SQL_VARCHAR, SQL_VARBINARY, SQL_VARCHAR},
        {"GUID LIKE INTEGER", SQL_GUID, SQL_INTEGER, SQL_CHAR},
    };
    for (const LikeCase& c : cases)
    {
        AELikePredicate like(&handler, Column(c.m_value), Column(c.m_pattern), SharedPtr<AEValueExpr>());
        EXPECT_EQ(c.m_type, like.GetMetadata()->GetSqlType()) << c.m_name;
        EXPECT_EQ(nullptr, like.GetColumnMetadata()) << c.m_name;
        EXPECT_TRUE(like.IsPredicate());
    }
}

// Replaces the LIKE rule with a fixed answer and counts how often it is asked.
class ScriptedHandler : public SE::DSIExtCoercionHandler
{
public:
    SqlTypeMetadata* CoerceLikeType(const SqlTypeMetadata&, const SqlTypeMetadata&, unsigned int, unsigned int) override
    {
        ++m_calls;
        // Null tells the predicate that the handler declines, and the predicate then applies its
        // own rule.
        return 0 == m_answer ? nullptr : MakeType(m_answer);
    }

    short m_answer = 0;
    int m_calls = 0;
};

TEST(AEPredicatesTest, LikeAsksTheHandlerAfterTheOperandChecks)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    ScriptedHandler handler;
    handler.m_answer = SQL_WLONGVARCHAR;
    // Two CHAR operands would give CHAR by the predicate's own rule, so WLONGVARCHAR can only be
    // the handler's answer.
    AELikePredicate answered(&handler, Column(SQL_CHAR), Column(SQL_CHAR), SharedPtr<AEValueExpr>());
    EXPECT_EQ(SQL_WLONGVARCHAR, answered.GetMetadata()->GetSqlType());
    EXPECT_EQ(1, handler.m_calls);
    handler.m_answer = 0;
    // The handler is asked again but declines. INTEGER then counts as CHAR, and CHAR with WCHAR
    // gives WCHAR.
    AELikePredicate declined(&handler, Column(SQL_INTEGER), Column(SQL_WCHAR), SharedPtr<AEValueExpr>());
    EXPECT_EQ(2, handler.m_calls);
    EXPECT_EQ(SQL_WCHAR, declined.GetMetadata()->GetSqlType());
}

TEST(AEPredicatesTest, LikeEscapeIsAThirdChild)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    SharedPtr<AEValueExpr> escape = Column(SQL_CHAR, AE_NT_LITERAL);
    AELikePredicate like(&handler, Column(SQL_VARCHAR), Column(SQL_VARCHAR), escape);
    EXPECT_EQ(3u, like.GetChildCount());
    EXPECT_TRUE(like.HasEscapeCharacter());
    EXPECT_EQ(escape.Get(), like.GetChild(2));
    EXPECT_EQ(&like, escape->GetParent());
    EXPECT_EQ(0u, Raised([&] { like.GetChild(3); }).rfind("InvalidArgument|", 0));
    // An escape already present is not overwritten: it has to be taken out before another can be
    // set.
    EXPECT_EQ(0u, Raised([&] { like.SetEscapeCharacter(Column(SQL_CHAR)); })
                      .rfind("InvalidOperation|SetEscapeCharacter|", 0));

    std::unique_ptr<AENode> copy(like.Clone());
    ASSERT_EQ(3u, copy->GetChildCount());
    // The clone is deep: it has its own escape node, whose parent is the clone and not the
    // original.
    EXPECT_NE(escape.Get(), copy->GetChild(2));
    EXPECT_EQ(copy.get(), copy->GetChild(2)->GetParent());
    EXPECT_TRUE(like.IsEquivalent(copy.get()));

    // Hands back the very node that was passed in. The predicate is left with two children, so
    // index 2 becomes invalid and a second take is refused.
    SharedPtr<AEValueExpr> taken = like.TakeEscapeCharacter();
    EXPECT_EQ(escape.Get(), taken.Get());
    EXPECT_EQ(2u, like.GetChildCount());
    EXPECT_FALSE(like.HasEscapeCharacter());
    EXPECT_EQ(0u, Raised([&] { like.GetChild(2); }).rfind("InvalidArgument|", 0));
    EXPECT_EQ(0u, Raised([&] { like.TakeEscapeCharacter(); }).rfind("InvalidOperation|TakeEscapeCharacter|", 0));
    EXPECT_EQ(0u, Raised([&] { like.SetEscapeCharacter(SharedPtr<AEValueExpr>()); }).rfind("InvalidArgument|", 0));
    // Equivalence sees the escape: with and without one differ, and so do different ones.
    EXPECT_FALSE(like.IsEquivalent(copy.get()));
    // The clone still holds a literal escape, so a parameter in the same position makes the two
    // differ although both have three children.
    like.SetEscapeCharacter(Column(SQL_CHAR, AE_NT_PARAMETER));
    EXPECT_FALSE(like.IsEquivalent(copy.get()));
    EXPECT_EQ(3u, like.GetChildCount());
}

TEST(AEPredicatesTest, NullAndExists)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SharedPtr<AEValueExpr> column = Column(SQL_VARCHAR);
    AutoPtr<AEValueList> list(new AEValueList());
    list->AddNode(column);
    SE::AENullPredicate isNull(std::move(list));
    // The same object, not an equal one: the predicate passes on its operand's metadata.
    EXPECT_EQ(column->GetMetadata(), isNull.GetMetadata());
    EXPECT_EQ(nullptr, isNull.GetColumnMetadata());
    EXPECT_EQ(AE_NT_NULL_PREDICATE, isNull.GetNodeType());
    EXPECT_EQ(orvex_wstring(L"AENullPredicate"), isNull.GetLogString());
    std::unique_ptr<AENode> copy(isNull.Clone());
    // The clone has an operand of its own, so its metadata is another object with the same type.
    EXPECT_NE(column->GetMetadata(), copy->GetAsBooleanExpr()->GetMetadata());
    EXPECT_EQ(SQL_VARCHAR, copy->GetAsBooleanExpr()->GetMetadata()->GetSqlType());

    SE::AEExistsPredicate exists(AutoPtr<Orvex::SQLEngine::AERelationalExpr>(new FakeTable("c", "s", "t", {{"a"}})));
    EXPECT_EQ(nullptr, exists.GetMetadata());
    EXPECT_TRUE(exists.IsPredicate());
    EXPECT_EQ(AE_NT_EXISTS_PREDICATE, exists.GetNodeType());
    EXPECT_EQ(&exists, exists.GetChild(0)->GetParent());
    // EXISTS cannot be built without a relation; a null operand is refused in the constructor.
    EXPECT_EQ(0u, Raised([] { SE::AEExistsPredicate(AutoPtr<Orvex::SQLEngine::AERelationalExpr>()); })
                      .rfind("InvalidArgument|", 0));
}

} // namespace
