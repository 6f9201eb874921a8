#pragma once

#include "Support/WideStringConverter.h"
#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/orvex_wstring.h"

#include <memory>
#include <string>

namespace Orvex {
namespace Support {
namespace KernelTest {

// The typed-data singletons and a process string converter, which the wide
// kernels reach through orvex_wstring.
class KernelFixture : public ConversionTest::ConversionFixture
{
protected:
    static void SetUpTestSuite()
    {
        ConversionTest::ConversionFixture::SetUpTestSuite();
        static WideStringConverter converter;
        if (nullptr == orvex_wstring::GetStringConverter())
        {
            orvex_wstring::SetStringConverter(&converter);
        }
    }
};

template <typename T>
class KernelFixtureT : public ConversionTest::ConversionFixtureT<T>
{
protected:
    static void SetUpTestSuite()
    {
        KernelFixture::SetUpTestSuite();
    }
};

// A standard description of an SQL type, owned by the test.
inline std::unique_ptr<SqlTypeMetadata> Metadata(short sqlType)
{
    return std::unique_ptr<SqlTypeMetadata>(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
        sqlType, false, TDW_BUFFER_OWNED));
}

inline std::unique_ptr<SqlTypeMetadata> Decimal(short precision, short scale)
{
    std::unique_ptr<SqlTypeMetadata> metadata = Metadata(SQL_DECIMAL);
    metadata->SetPrecision(precision);
    metadata->SetScale(scale);
    return metadata;
}

inline TDWExactNumericType Exact(const std::string& text)
{
    return TDWExactNumericType(text, true);
}

// The exact text of a value: no exponent, the fraction digits of its scale.
inline std::string Text(const TDWExactNumericType& value)
{
    return value.ToString(false);
}

} // namespace KernelTest
} // namespace Support
} // namespace Orvex
