#pragma once

#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/orvex_wstring.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <optional>
#include <string>
#include <vector>

namespace Orvex {
namespace Support {
namespace TypedDataTest {

// The typed-data singletons the code under test reaches, installed once for
// the test program as the driver's initialization would.
inline void EnsureTypedDataSingletons()
{
    if (nullptr == SingletonWrapperT<SqlDataTypeUtilities>::s_instance)
    {
        SingletonWrapperT<SqlDataTypeUtilities>::SetInstance(new SqlDataTypeUtilities());
    }
    if (nullptr == SingletonWrapperT<SqlCDataTypeUtilities>::s_instance)
    {
        SingletonWrapperT<SqlCDataTypeUtilities>::SetInstance(new SqlCDataTypeUtilities());
    }
    if (nullptr == SingletonWrapperT<SqlTypeMetadataFactory>::s_instance)
    {
        SingletonWrapperT<SqlTypeMetadataFactory>::SetInstance(new SqlTypeMetadataFactory());
    }
    if (nullptr == SingletonWrapperT<SqlConverterFactory>::s_instance)
    {
        SingletonWrapperT<SqlConverterFactory>::SetInstance(new SqlConverterFactory());
    }
}

inline std::string Utf8(const orvex_wstring& text)
{
    return text.GetAsUTF8();
}

// The flags, in the order approximate numeric, binary, character, datetime,
// exact numeric, integer, interval, LOB, time, wide character.
inline std::string FlagsOf(const TypeMetadata& m)
{
    std::string flags;
    const bool set[] = { m.IsApproximateNumericType(), m.IsBinaryType(), m.IsCharacterType(),
                         m.IsDatetimeType(), m.IsExactNumericType(), m.IsIntegerType(),
                         m.IsIntervalType(), m.IsLOBType(), m.IsTimeType(),
                         m.IsWideCharacterType() };
    const char* names[] = { "approximate", "binary", "character", "datetime", "exact",
                            "integer", "interval", "LOB", "time", "wide" };
    for (int i = 0; i < 10; ++i)
    {
        if (set[i])
        {
            flags += flags.empty() ? names[i] : std::string(",") + names[i];
        }
    }
    return flags;
}

// The exception `action` throws, or nothing when it returns.
template <typename Action>
std::optional<ErrorException> Caught(Action&& action)
{
    try
    {
        action();
    }
    catch (ErrorException& error)
    {
        return error;
    }
    return std::nullopt;
}

// An error of component 3 with the given key and parameters.
inline void ExpectSupportError(
    const std::optional<ErrorException>& error, const std::string& key,
    const std::vector<std::string>& params)
{
    ASSERT_TRUE(error.has_value()) << "expected " << key;
    EXPECT_EQ(3, error->GetComponentId());
    EXPECT_EQ(key, Utf8(error->GetMessageKeyOrText()));
    std::vector<std::string> actual;
    for (const orvex_wstring& param : error->GetMessageParams())
    {
        actual.push_back(Utf8(param));
    }
    EXPECT_EQ(params, actual) << key;
}

} // namespace TypedDataTest
} // namespace Support
} // namespace Orvex
