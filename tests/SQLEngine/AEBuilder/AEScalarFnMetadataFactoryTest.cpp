/*
 * Calls the scalar function metadata factory with a function id, a name and no argument list, and
 * checks what it raises. One table of cases runs through both entry points, MakeNewMetadata and
 * ValidateMetadata, which must report the same error for the same id. Raised turns the thrown
 * exception into one text, so a case can state its whole outcome as a single string.
 */
#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"
#include "SQLEngine/SEScalarFnID.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace SE = Orvex::SQLEngine;
using Orvex::DSI::DSIColumnMetadata;
using Orvex::Support::AutoPtr;
using Orvex::Support::orvex_wstring;
using Orvex::Support::SqlTypeMetadata;
using SE::AEScalarFnMetadataFactory;

namespace {

struct DispatchCase
{
    const char* m_name;
    // Kept as an int so that the table can also hold ids outside the catalogue, such as -1 and 76.
    int m_id;
    const char* m_raised;  // key and parameters, from both operations; "nothing thrown" when the call passes
};

// Joins the message key and its parameters with a bar, as in "InvalidScalarFnArgCount|ASCII". An
// exception of another type is not caught here and fails the test.
std::string Raised(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        // An internal failure names its operation first; its source place is left out.
        const std::size_t shown = text == "InvalidOperation" ? 1 : e.GetMessageParams().size();
        for (std::size_t i = 0; i < shown; ++i)
        {
            text += "|" + e.GetMessageParams()[i].GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

TEST(AEScalarFnMetadataFactoryTest, DispatchByFunctionId)
{
    // No argument list reaches each function's own count rule.
    const DispatchCase cases[] = {
        {"a name outside the catalogue", SE::SE_FN_UNKNOWN, "InvalidScalarFnName|NoSuchFn"},
        {"the first function", SE::SE_FN_ASCII, "InvalidScalarFnArgCount|ASCII"},
        {"a function that takes the context", SE::SE_FN_CAST, "InvalidScalarFnArgCount|CAST"},
        {"the last function, named as written", SE::SE_FN_UPPER, "InvalidScalarFnArgCount|NoSuchFn"},
        {"below the catalogue", -1, "nothing thrown"},
        {"past the catalogue", 76, "nothing thrown"},
    };
    const orvex_wstring name(L"NoSuchFn");
    for (const DispatchCase& c : cases)
    {
        const auto id = static_cast<SE::SEScalarFnID>(c.m_id);
        // Declared inside the loop so that the emptiness checks below see what this call left, not
        // the output of an earlier case.
        AutoPtr<SqlTypeMetadata> result;
        AutoPtr<DSIColumnMetadata> column;
        std::vector<SqlTypeMetadata*> expected;
        EXPECT_EQ(c.m_raised, Raised([&] {
            AEScalarFnMetadataFactory::MakeNewMetadata(nullptr, name, id, nullptr, result, column, expected);
        })) << c.m_name;
        // Nothing is described for a call the catalogue does not type.
        EXPECT_TRUE(result.IsNull()) << c.m_name;
        EXPECT_TRUE(column.IsNull()) << c.m_name;
        EXPECT_TRUE(expected.empty()) << c.m_name;

        EXPECT_EQ(c.m_raised,
            Raised([&] { AEScalarFnMetadataFactory::ValidateMetadata(nullptr, name, id, nullptr); }))
            << c.m_name;
    }
}

} // namespace
