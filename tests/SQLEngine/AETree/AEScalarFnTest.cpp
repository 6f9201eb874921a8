#include "AEValueTestNodes.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/SEFunctionNames.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace AETestNodes;
namespace SE = Orvex::SQLEngine;
using Orvex::Support::AutoPtr;
using SE::AEScalarFn;
using SE::AEValueList;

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
    return std::make_unique<AEScalarFn>(orvex_wstring(name), id, Varchar(40), std::move(column),
        argumentCount ? Arguments(argumentCount) : AutoPtr<AEValueList>(), expected);
}

TEST(AEScalarFnTest, BuiltCallDescribesAnUnnamedResultSizedByItsType)
{
    auto call = Call("lcase", SE::SE_FN_LCASE);
    EXPECT_EQ(SE::SE_FN_LCASE, call->GetScalarFnID());
    EXPECT_EQ(SQL_VARCHAR, call->GetMetadata()->GetSqlType());
    EXPECT_TRUE(call->IsUnnamed());
    EXPECT_EQ("", call->GetColumnMetadata()->m_name.GetAsUTF8());
    EXPECT_EQ(40u, call->GetColumnMetadata()->m_columnLength);
    // The rest of the given description is kept.
    EXPECT_EQ(Orvex::DSI::DSI_NO_NULLS, call->IsNullable());
    ASSERT_EQ(1u, call->GetExpectedArgMetadata().size());
    EXPECT_EQ(1u, call->GetChildCount());
    EXPECT_EQ(call->GetArguments(), call->GetChild(0));
    EXPECT_EQ(call.get(), call->GetArguments()->GetParent());
    EXPECT_EQ("AEScalarFn: " + SE::SEGetStringForScalarFn(SE::SE_FN_LCASE).GetAsUTF8(), call->GetLogString().GetAsUTF8());
}

TEST(AEScalarFnTest, ChildAndArgumentMisuse)
{
    auto none = Call("curdate", SE::SE_FN_CURDATE, 0);
    EXPECT_FALSE(none->HasArguments());
    EXPECT_EQ(0u, none->GetChildCount());
    EXPECT_EQ("InvalidOperation|GetChild", Raised([&] { none->GetChild(0); }));
    EXPECT_EQ("InvalidArgument", Raised([&] { none->GetChild(1); }));
    EXPECT_EQ("InvalidArgument", Raised([&] { none->SetArguments(AutoPtr<AEValueList>(new AEValueList())); }));
    none->SetArguments(Arguments(1));
    EXPECT_EQ(1u, none->GetChildCount());
    EXPECT_EQ("InvalidOperation|SetArguments", Raised([&] { none->SetArguments(Arguments(1)); }));

    EXPECT_EQ("InvalidArgument", Raised([] {
        AEScalarFn(orvex_wstring("lcase"), SE::SE_FN_LCASE, AutoPtr<SqlTypeMetadata>(), AutoPtr<DSIColumnMetadata>(),
            Arguments(1), {MakeType(SQL_VARCHAR)});
    }));
}

TEST(AEScalarFnTest, EqualityIsByFunctionIdAndArguments)
{
    auto lower = Call("lcase", SE::SE_FN_LCASE);
    EXPECT_TRUE(lower->IsEquivalent(Call("LCASE", SE::SE_FN_LCASE).get()));
    EXPECT_FALSE(lower->IsEquivalent(Call("LOWER", SE::SE_FN_LOWER).get()));
    EXPECT_FALSE(lower->IsEquivalent(Call("lcase", SE::SE_FN_LCASE, 2).get()));
}

TEST(AEScalarFnTest, CloneOwnsCopiesOfEverything)
{
    auto call = Call("left", SE::SE_FN_LEFT, 2);
    call->GetExpectedArgMetadata()[1]->SetLengthOrIntervalPrecision(7);
    std::unique_ptr<AENode> node(call->Clone());
    auto* copy = node->GetAsValueExpr()->GetAsScalarFn();
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ("left", copy->GetFunctionName().GetAsUTF8());
    EXPECT_NE(call->GetArguments(), copy->GetArguments());
    EXPECT_EQ(copy, copy->GetArguments()->GetParent());
    ASSERT_EQ(2u, copy->GetExpectedArgMetadata().size());
    EXPECT_NE(call->GetExpectedArgMetadata()[1], copy->GetExpectedArgMetadata()[1]);
    EXPECT_EQ(7u, copy->GetExpectedArgMetadata()[1]->GetLengthOrIntervalPrecision());
    EXPECT_TRUE(copy->IsEquivalent(call.get()));
}

} // namespace
