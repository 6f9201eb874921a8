/*
 * Joins pairs of byte strings twice, once with the plus functors and once with ETConcatFn, and
 * compares both results as hex. Each table row feeds the same operands to both: Fill writes them
 * straight into data requests for plus, and scripted argument nodes hand them to CONCAT. ShownHex
 * turns a result back into text, with a NULL result as the word NULL. The rows pin one difference:
 * plus drops a single trailing zero unit from the left operand, while CONCAT keeps all bytes.
 */
#include "ScalarFnTestSupport.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETAddCharFunctor.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETAddWCharFunctor.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETConcatFn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using Orvex::SQLEngine::ETAddCharFunctor;
using Orvex::SQLEngine::ETAddWCharFunctor;
using Orvex::SQLEngine::ETConcatFn;
using Orvex::SQLEngine::ETDataRequest;
using Orvex::Support::EncodingType;
using ScalarFnTestSupport::Hex;
using ScalarFnTestSupport::MakeType;

namespace {

constexpr auto UTF8 = Orvex::Support::ENC_UTF_8;
constexpr auto UTF16 = Orvex::Support::ENC_UTF_16LE;
constexpr auto UTF32 = Orvex::Support::ENC_UTF_32LE;

// Not the same as "", which stands for an empty value that is not NULL.
const char* const NULL_VALUE = nullptr;

// Both sides of a join as raw bytes (the holders' encoding only names the code unit), what the
// plus operator gives and what CONCAT gives, as hex or "NULL".
struct JoinCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* m_name;
    EncodingType m_encoding;
    const char* m_left; // hex; NULL_VALUE for NULL
    const char* m_right;
    // A NULL result is written as the text "NULL", not as a null pointer, because it is compared
    // with a std::string.
    const char* m_plus;
    const char* m_concat;
};

// Reads two digits per byte and skips blanks between bytes; digits must come in pairs, since the
// pointer moves two at a time. "61 00" gives two bytes, for std::string keeps zero bytes.
std::string FromHex(const char* hex)
{
    std::string bytes;
    for (const char* p = hex; *p != '\0';)
    {
        if (' ' == *p)
        {
            ++p;
            continue;
        }
        bytes += static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16));
        p += 2;
    }
    return bytes;
}

void Fill(ETDataRequest& request, const char* hex)
{
    Orvex::Support::SqlData* data = request.GetSqlData();
    // For NULL only the flag is set; length and buffer stay as they were. An empty string clears
    // the flag and sets length 0.
    data->SetNull(nullptr == hex);
    if (nullptr != hex)
    {
        const std::string bytes = FromHex(hex);
        data->SetLength(static_cast<unsigned int>(bytes.size()));
        if (!bytes.empty())
        {
            std::memcpy(data->GetBuffer(), bytes.data(), bytes.size());
        }
    }
}

std::string ShownHex(const ETDataRequest& request)
{
    return request.GetSqlData()->IsNull() ? "NULL" : Hex(ETTestSupport::Shown(request));
}

class ETConcatenationTest : public ::testing::TestWithParam<JoinCase>
{
};

TEST_P(ETConcatenationTest, PlusDropsOneTrailingNulUnitWhereConcatKeepsIt)
{
    const JoinCase& c = GetParam();
    // UTF-16 and UTF-32 both take the wide functor; the unit size it drops must then come from the
    // encoding in the metadata.
    const bool wide = UTF8 != c.m_encoding;
    const short type = wide ? SQL_WVARCHAR : SQL_VARCHAR;
    auto leftType = MakeType(type, c.m_encoding);
    auto rightType = MakeType(type, c.m_encoding);
    ETDataRequest left(leftType.get(), false);
    ETDataRequest right(rightType.get(), false);
    Fill(left, c.m_left);
    Fill(right, c.m_right);
    ETDataRequest plus(leftType.get(), false);
    const bool more = wide ? ETAddWCharFunctor(left, right)(plus) : ETAddCharFunctor(left, right)(plus);
    EXPECT_FALSE(more);
    EXPECT_EQ(c.m_plus, ShownHex(plus));

    // CONCAT over scripted arguments holding the same bytes.
    ETTestSupport::EnsureTypeFactories();
    Orvex::Support::AutoPtr<Orvex::SQLEngine::ETValueList> list(new Orvex::SQLEngine::ETValueList());
    // These typed handles stay here so that the calls can be counted after the list has moved into
    // the node.
    Orvex::Support::SharedPtr<ETTestSupport::ETScriptedValueExpr> nodes[2] = {
        new ETTestSupport::ETScriptedValueExpr(), new ETTestSupport::ETScriptedValueExpr()};
    const char* values[2] = {c.m_left, c.m_right};
    for (int k = 0; k < 2; ++k)
    {
        // A node given no value delivers NULL, which the two narrow NULL rows and utf16LeftNull
        // rely on.
        if (nullptr != values[k])
        {
            nodes[k]->SetValue(FromHex(values[k]));
        }
        list->AddNode(Orvex::Support::SharedPtr<Orvex::SQLEngine::ETValueExpr>(nodes[k].Get()));
    }
    ETConcatFn concat({leftType.get(), rightType.get()}, std::move(list));
    concat.Open();
    ETDataRequest result(leftType.get(), false);
    EXPECT_FALSE(concat.RetrieveData(result));
    EXPECT_EQ(c.m_concat, ShownHex(result));
    // Both arguments are fetched before either is tested for NULL.
    EXPECT_EQ(1, nodes[0]->Calls("RetrieveData"));
    EXPECT_EQ(1, nodes[1]->Calls("RetrieveData"));
}

// In narrowTwoNuls plus turns 61 00 00 and 63 into 61 00 63: one zero goes, the other stays. A
// unit is dropped only if all its bytes are zero, so 00 01 in UTF-16 and 00 00 01 00 in UTF-32
// stay. The unit is the last bytes of the value whatever its alignment: 61 00 00 in UTF-16 loses
// two bytes and leaves 61.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETConcatenationTest,
    ::testing::Values(
        JoinCase{"narrowPlain", UTF8, "61 62", "63", "61 62 63", "61 62 63"},
        JoinCase{"narrowLeftNul", UTF8, "61 62 00", "63", "61 62 63", "61 62 00 63"},
        JoinCase{"narrowTwoNuls", UTF8, "61 00 00", "63", "61 00 63", "61 00 00 63"},
        JoinCase{"narrowRightNulStays", UTF8, "61", "63 00", "61 63 00", "61 63 00"},
        JoinCase{"narrowTrailingBlanksStay", UTF8, "61 20", "20", "61 20 20", "61 20 20"},
        JoinCase{"narrowEmptyLeft", UTF8, "", "63 00", "63 00", "63 00"},
        JoinCase{"narrowOnlyNul", UTF8, "00", "63", "63", "00 63"},
        JoinCase{"narrowLeftNull", UTF8, NULL_VALUE, "63", "NULL", "NULL"},
        JoinCase{"narrowRightNull", UTF8, "61", NULL_VALUE, "NULL", "NULL"},
        JoinCase{"utf16NulUnit", UTF16, "61 00 00 00", "62 00", "61 00 62 00", "61 00 00 00 62 00"},
        JoinCase{"utf16U0100Stays", UTF16, "61 00 00 01", "62 00", "61 00 00 01 62 00", "61 00 00 01 62 00"},
        JoinCase{"utf16OddZeroByte", UTF16, "61 00 00", "62 00", "61 62 00", "61 00 00 62 00"},
        JoinCase{"utf16EmptyLeft", UTF16, "", "62 00", "62 00", "62 00"},
        JoinCase{"utf16LeftNull", UTF16, NULL_VALUE, "62 00", "NULL", "NULL"},
        JoinCase{"utf32NulUnit", UTF32, "61 00 00 00 00 00 00 00", "62 00 00 00", "61 00 00 00 62 00 00 00",
            "61 00 00 00 00 00 00 00 62 00 00 00"},
        JoinCase{"utf32HalfZeroUnitStays", UTF32, "61 00 00 00 00 00 01 00", "62 00 00 00",
            "61 00 00 00 00 00 01 00 62 00 00 00", "61 00 00 00 00 00 01 00 62 00 00 00"}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.m_name); });

} // namespace
