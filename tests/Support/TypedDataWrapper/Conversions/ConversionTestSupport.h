#pragma once

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex {
namespace Support {
namespace ConversionTest {

// Installs the typed-data singletons that SqlCData and the metadata need.
class ConversionFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { TypedDataTest::EnsureTypedDataSingletons(); }
};

template <typename T>
class ConversionFixtureT : public ::testing::TestWithParam<T>
{
protected:
    static void SetUpTestSuite() { TypedDataTest::EnsureTypedDataSingletons(); }
};

using Result = std::unique_ptr<ConversionResult>;

// "ok" for a clean conversion, otherwise the key with the overflow or
// fraction specifier where one is given, e.g. "NumericValOutOfRange/0".
inline std::string Describe(const Result& result)
{
    if (nullptr == result)
    {
        return "ok";
    }
    std::string text = result->GetMsgKey().GetAsUTF8();
    if (TCOS_NOT_STATED != result->GetOverflowSpecifier())
    {
        text += "/" + std::to_string(result->GetOverflowSpecifier());
    }
    if (TCFTS_NOT_STATED != result->GetFractionalTruncationSpecifier())
    {
        text += "~" + std::to_string(result->GetFractionalTruncationSpecifier());
    }
    return text;
}

// An application buffer of `capacity` bytes bound to a C descriptor.
inline void Bind(SqlCData& target, void* buffer, SQLULEN capacity)
{
    target.SetDataBuffer(buffer);
    target.GetMetadata().SetOctetLength(capacity);
}

} // namespace ConversionTest
} // namespace Support
} // namespace Orvex
