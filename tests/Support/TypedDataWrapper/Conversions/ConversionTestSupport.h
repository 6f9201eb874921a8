#pragma once

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/LocalDateClock.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlFixedLengthType.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace Orvex
{
namespace Support
{
namespace ConversionTest
{

// Installs the typed-data singletons that SqlCData and the metadata need.
class ConversionFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { TypedDataTest::EnsureTypedDataSingletons(); }
};

template <typename T> class ConversionFixtureT : public ::testing::TestWithParam<T>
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

// A fixed-size SQL value holder with a value already in it.
template <typename S> class FixedValue : public SqlFixedLengthType<S>
{
public:
    explicit FixedValue(S value, SqlTypeMetadata* metadata = nullptr) : SqlFixedLengthType<S>(metadata)
    {
        std::memcpy(this->GetBuffer(), &value, sizeof(S));
    }

    S Get() { return ReadValue<S>(*this); }
};

// What a conversion into a fixed-size target did: the result, whether the
// value bytes changed from their filler, the value, the converted length.
template <typename T> struct FixedOutcome
{
    std::string result;
    bool written;
    T value;
    SQLULEN convertedLength;
};

// Runs a SQL-to-C conversion into an application buffer filled with 0xA5.
template <typename T, typename S>
FixedOutcome<T> SqlToC(ISqlToCConverter& converter, S value, short cType = SQL_C_BINARY)
{
    FixedValue<S> source(value);
    SqlCData target(cType);
    unsigned char bytes[sizeof(T) + 1];
    std::memset(bytes, 0xA5, sizeof(bytes));
    Bind(target, bytes, sizeof(T));
    const Result result(converter.Convert(source, target));
    unsigned char filler[sizeof(T)];
    std::memset(filler, 0xA5, sizeof(T));
    EXPECT_EQ(0xA5, bytes[sizeof(T)]) << "wrote past the value";
    EXPECT_FALSE(target.IsNull());
    T out;
    std::memcpy(static_cast<void*>(&out), bytes, sizeof(T));
    return {Describe(result), 0 != std::memcmp(bytes, filler, sizeof(T)), out, target.GetConvertedLength()};
}

// Runs `convert` into a fixed-size SQL holder filled with 0xA5.
template <typename T, typename Convert> FixedOutcome<T> IntoFixedHolder(Convert&& convert)
{
    SqlFixedLengthType<T> target(nullptr);
    std::memset(target.GetBuffer(), 0xA5, sizeof(T));
    unsigned char filler[sizeof(T)];
    std::memset(filler, 0xA5, sizeof(T));
    const Result result(convert(target));
    EXPECT_FALSE(target.IsNull());
    T out;
    std::memcpy(static_cast<void*>(&out), target.GetBuffer(), sizeof(T));
    return {Describe(result), 0 != std::memcmp(target.GetBuffer(), filler, sizeof(T)), out,
            target.GetConvertedLength()};
}

// Runs a C-to-SQL conversion from an application value.
template <typename T, typename S>
FixedOutcome<T> CToSql(ICToSqlConverter& converter, S value, short cType = SQL_C_BINARY)
{
    SqlCData source(cType);
    source.SetDataBuffer(&value);
    source.SetDataLength(sizeof(S));
    return IntoFixedHolder<T>([&](SqlData& target) { return converter.Convert(source, target); });
}

// Runs a SQL-to-SQL conversion between two fixed-size holders.
template <typename T, typename S> FixedOutcome<T> SqlToSql(ISqlToSqlConverter& converter, S value)
{
    FixedValue<S> source(value);
    return IntoFixedHolder<T>([&](SqlData& target) { return converter.Convert(source, target); });
}

// The ASCII text in the code units of an encoding, each character in the
// low-order byte of its unit.
inline std::string Encode(const std::string& ascii, EncodingType encoding)
{
    const unsigned int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const bool bigEndian = (ENC_UTF_16BE == encoding) || (ENC_UTF_32BE == encoding);
    std::string bytes(ascii.size() * unit, '\0');
    for (std::size_t i = 0; i < ascii.size(); ++i)
    {
        bytes[i * unit + (bigEndian ? unit - 1 : 0)] = ascii[i];
    }
    return bytes;
}

// What a conversion into a character buffer left there.
struct TextOutcome
{
    std::string result;
    std::string bytes; // the whole buffer, the bytes past the capacity included
    SQLULEN convertedLength;
    SQLULEN dataLength;
};

// Runs a SQL-to-C conversion into a `capacity`-byte character buffer of the
// given encoding, filled with '#' and followed by four guard bytes.
template <typename S>
TextOutcome SqlToCText(ISqlToCConverter& converter, S value, SQLULEN capacity, EncodingType encoding)
{
    FixedValue<S> source(value);
    SqlCData target(SQL_C_CHAR);
    target.GetMetadata().SetEncoding(encoding);
    std::string buffer(capacity + 4, '#');
    Bind(target, &buffer[0], capacity);
    target.SetDataLength(12345);
    target.SetConvertedLength(12345);
    const Result result(converter.Convert(source, target));
    EXPECT_EQ(std::string(4, '#'), buffer.substr(capacity)) << "wrote past the buffer";
    return {Describe(result), buffer, target.GetConvertedLength(), target.GetDataLength()};
}

// Metadata of an owned character column in the given encoding.
inline std::unique_ptr<SqlTypeMetadata> TextMetadata(EncodingType encoding, short code = SQL_VARCHAR)
{
    std::unique_ptr<SqlTypeMetadata> metadata(
        SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(code, false,
                                                                                        TDW_BUFFER_OWNED));
    metadata->SetEncoding(encoding);
    return metadata;
}

// An owned SQL character value holding the bytes.
class TextValue
{
public:
    TextValue(const std::string& bytes, EncodingType encoding, short code = SQL_VARCHAR)
        : m_metadata(TextMetadata(encoding, code)), m_holder(m_metadata.get())
    {
        m_holder.SetLength(static_cast<unsigned int>(bytes.size()));
        if (!bytes.empty())
        {
            std::memcpy(m_holder.GetBuffer(), bytes.data(), bytes.size());
        }
    }

    SqlVarLengthOwnedType& Holder() { return m_holder; }

private:
    std::unique_ptr<SqlTypeMetadata> m_metadata;
    SqlVarLengthOwnedType m_holder;
};

// Runs a text conversion into a fixed-size target, SQL to C or C to SQL.
template <typename T, typename Converter>
FixedOutcome<T> TextToFixed(Converter& converter, const std::string& bytes, EncodingType encoding,
                            bool fromApplication)
{
    T out;
    std::memset(static_cast<void*>(&out), 0xA5, sizeof(T));
    unsigned char filler[sizeof(T)];
    std::memset(filler, 0xA5, sizeof(T));
    if (fromApplication)
    {
        std::string copy = bytes;
        SqlCData source(SQL_C_CHAR);
        source.GetMetadata().SetEncoding(encoding);
        source.SetDataBuffer(&copy[0]);
        source.SetDataLength(copy.size());
        SqlFixedLengthType<T> target(nullptr);
        std::memcpy(target.GetBuffer(), filler, sizeof(T));
        const Result result(static_cast<ICToSqlConverter&>(converter).Convert(source, target));
        std::memcpy(static_cast<void*>(&out), target.GetBuffer(), sizeof(T));
        return {Describe(result), 0 != std::memcmp(static_cast<void*>(&out), filler, sizeof(T)), out,
                target.GetConvertedLength()};
    }
    TextValue source(bytes, encoding);
    SqlCData target(SQL_C_BINARY);
    Bind(target, &out, sizeof(T));
    const Result result(static_cast<ISqlToCConverter&>(converter).Convert(source.Holder(), target));
    return {Describe(result), 0 != std::memcmp(static_cast<void*>(&out), filler, sizeof(T)), out,
            target.GetConvertedLength()};
}

// Puts a fixed "today" in place of the system clock for one scope.
class FixedToday
{
public:
    explicit FixedToday(LocalDateClock::Source source) : m_previous(LocalDateClock::Install(source)) {}
    ~FixedToday() { LocalDateClock::Install(m_previous); }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

private:
    LocalDateClock::Source m_previous;
};

} // namespace ConversionTest
} // namespace Support
} // namespace Orvex
