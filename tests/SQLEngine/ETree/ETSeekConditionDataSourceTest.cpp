// Seek values: when a probe is evaluated again, the NULL and empty keys, terminator removal, and
// the statuses a converting source reports for exact, rounded and out-of-range probes.

#include "ETScriptedFailure.h"
#include "ETScriptedValueExpr.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"
#include "../../DSI/TemporaryTable/StorageTestHelpers.h"
#include "../../Support/TypedDataWrapper/RecordingWarningListener.h"
#include "../../Support/TypedDataWrapper/TypedDataTestSupport.h"

#include "DSI/IColumn.h"
#include "SQLEngine/ETree/Value/ETConversionlessSeekConditionDataSource.h"
#include "SQLEngine/ETree/Value/ETConvertingSeekConditionDataSource.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using ETTestSupport::ETScriptedValueExpr;
using ETTestSupport::ThrownText;
using Orvex::Support::EncodingType;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlData;
using Orvex::Support::SqlTypeMetadata;
using Orvex::Support::TypedDataTest::RecordingWarningListener;

// Builds type metadata that owns its buffers. The encoding is applied to character and wide
// character types only; for others the argument has no effect. The factory singleton has to exist
// first, so the parameter tables below hold plain type codes and the tests call this in their
// bodies: googletest evaluates the tables before any suite is set up.
std::unique_ptr<SqlTypeMetadata> Type(short sqlType, EncodingType encoding = Orvex::Support::ENC_UTF_8)
{
    std::unique_ptr<SqlTypeMetadata> type(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, false, Orvex::Support::TDW_BUFFER_OWNED));
    if (type->IsCharacterType() || type->IsWideCharacterType())
    {
        type->SetEncoding(encoding);
    }
    return type;
}

// The in-memory bytes of a number, in the byte order of the machine. The type argument fixes the
// length: Bytes(42.0) is the eight bytes of a double, Bytes<std::int32_t>(42) only four. An
// expected key must be built with the index column's width or the comparison fails.
template <typename T>
std::string Bytes(T value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

// What a segment shows: "NULL", or its bytes.
std::string Shown(const DSIExtKeySegment& segment)
{
    // The length comes from the segment, so zero bytes inside a key survive and an empty key shows
    // as an empty string, distinct from NULL.
    return segment.IsNull() ? std::string("NULL")
                            : std::string(static_cast<const char*>(segment.m_data), segment.m_length);
}

// Shared ground of the seek tests. Probe() is called while a source is being constructed, and only
// then does m_probe point to the new node, which is why the tests script its value after building
// the source.
class ETSeekConditionDataSourceTest : public ::testing::Test
{
protected:
    // Runs again for every suite derived from this fixture, so both calls must bear repetition.
    static void SetUpTestSuite()
    {
        ETTestSupport::EnsureTypeFactories();
        Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    }

    // A scripted probe the source shares; the test keeps a pointer to script it.
    SharedPtr<ETValueExpr> Probe()
    {
        // Replaces the pointer on each call: m_probe means the probe made last, and the SharedPtr
        // handed out is what keeps the node alive.
        m_probe = new ETScriptedValueExpr("probe", ET_NT_COLUMN_REF);
        return SharedPtr<ETValueExpr>(m_probe);
    }

    ETScriptedValueExpr* m_probe = nullptr;
    // Converting sources get its address, so it has to outlive them; as a fixture member it
    // outlives the locals of a test body.
    RecordingWarningListener m_listener;
};

// Follows one source through its cache states. UpdateData returns true when it evaluated the probe
// and false when it answered from the stored value. After a successful evaluation, a changed probe
// goes unnoticed until SetCacheInvalid(true) is called.
TEST_F(ETSeekConditionDataSourceTest, ProbeIsEvaluatedAgainOnlyAfterAMove)
{
    std::unique_ptr<SqlTypeMetadata> type = Type(SQL_VARCHAR);
    ETConversionlessSeekConditionDataSource source(Probe(), type.get(), false);
    m_probe->SetValue("abc");
    // Starts as a status the update must not produce, so the check for SEEK_DATA_EXACT proves that
    // it was written.
    ETSeekConditionDataConversionStatus status = SEEK_DATA_ROUNDED_UP;

    // The first update evaluates although nothing has moved.
    EXPECT_TRUE(source.UpdateData(status));
    EXPECT_EQ(SEEK_DATA_EXACT, status);
    EXPECT_EQ("abc", Shown(source.GetData()));

    m_probe->SetValue("xyz");
    EXPECT_FALSE(source.UpdateData(status));
    EXPECT_EQ(1, m_probe->Calls("RetrieveData"));
    EXPECT_EQ("abc", Shown(source.GetData()));

    // A move of a relation the probe reads marks the value stale.
    source.SetCacheInvalid(true);
    EXPECT_TRUE(source.UpdateData(status));
    EXPECT_EQ("xyz", Shown(source.GetData()));
    EXPECT_EQ(2, m_probe->Calls("RetrieveData"));
    EXPECT_FALSE(source.IsCacheInvalid());

    // A failing probe leaves the value stale: the next update evaluates again.
    source.SetCacheInvalid(true);
    m_probe->FailOn("RetrieveData");
    // The scripted node counts the call and throws before it writes, so the holder gets no new
    // value from it.
    EXPECT_THROW(source.UpdateData(status), ETTestSupport::ETScriptedFailure);
    EXPECT_TRUE(source.IsCacheInvalid());
    m_probe->FailOn("");
    m_probe->SetValue("def");
    EXPECT_TRUE(source.UpdateData(status));
    EXPECT_EQ("def", Shown(source.GetData()));
    EXPECT_EQ(m_probe, source.GetValueExpr());
}

struct KeyCase
{
    const char* m_name;
    short m_type;
    bool m_isNull;
    std::string m_value;
    // Handed to the source's constructor; it turns a NULL probe into an empty key where the type
    // is a character type.
    bool m_emptyStringIsNull;
    // "NULL" for the NULL key.
    std::string m_key;
};

// The base fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ETSeekConditionKeyTest : public ETSeekConditionDataSourceTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(ETSeekConditionKeyTest, ValueBecomesTheKey)
{
    const KeyCase& c = GetParam();
    std::unique_ptr<SqlTypeMetadata> type = Type(c.m_type);
    ETConversionlessSeekConditionDataSource source(Probe(), type.get(), c.m_emptyStringIsNull);
    if (c.m_isNull)
    {
        m_probe->SetNull();
    }
    else
    {
        m_probe->SetValue(c.m_value);
    }
    ETSeekConditionDataConversionStatus status = SEEK_DATA_ROUNDED_DOWN;
    ASSERT_TRUE(source.UpdateData(status));
    EXPECT_EQ(SEEK_DATA_EXACT, status);
    EXPECT_EQ(c.m_key, Shown(source.GetData()));
}

// The first four rows share a NULL probe and differ in type and setting: only the character types
// with the setting on give an empty key. The value with a zero byte is built with an explicit
// length, since a plain literal would end at the first zero: three bytes go in, and the key is the
// two bytes AB.
INSTANTIATE_TEST_SUITE_P(Keys, ETSeekConditionKeyTest,
    ::testing::Values(KeyCase{"NullIsTheNullKey", SQL_VARCHAR, true, "", false, "NULL"},
        KeyCase{"NullIsTheEmptyStringUnderTheSetting", SQL_VARCHAR, true, "", true, ""},
        KeyCase{"NullWideIsTheEmptyStringUnderTheSetting", SQL_WVARCHAR, true, "", true, ""},
        KeyCase{"SettingIgnoredForNumbers", SQL_INTEGER, true, "", true, "NULL"},
        KeyCase{"EmptyStringStaysEmpty", SQL_VARCHAR, false, "", false, ""},
        KeyCase{"OneTerminatorRemoved", SQL_CHAR, false, std::string("AB\0", 3), false, "AB"},
        KeyCase{"Integer", SQL_INTEGER, false, Bytes<std::int32_t>(-7), false, Bytes<std::int32_t>(-7)}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.m_name); });

struct TerminatorCase
{
    const char* m_name;
    short m_type;
    EncodingType m_encoding;
    std::string m_value;
    std::string m_left;
};

class ETSeekConditionTerminatorTest : public ETSeekConditionDataSourceTest,
                                      public ::testing::WithParamInterface<TerminatorCase>
{
};

TEST_P(ETSeekConditionTerminatorTest, AtMostOneTrailingCodeUnitOfZerosGoes)
{
    const TerminatorCase& c = GetParam();
    std::unique_ptr<SqlTypeMetadata> type = Type(c.m_type, c.m_encoding);
    std::unique_ptr<SqlData> data(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataFactory>::s_instance->CreateNewSqlData(type.get()));
    data->SetNull(false);
    data->SetLength(static_cast<unsigned int>(c.m_value.size()));
    // memcpy needs valid pointers even for zero bytes, and the buffer of an empty holder need not
    // be one.
    if (!c.m_value.empty())
    {
        std::memcpy(data->GetBuffer(), c.m_value.data(), c.m_value.size());
    }
    ETSeekConditionDataSource::RemoveNullTerminator(*data);
    EXPECT_EQ(c.m_left, std::string(static_cast<const char*>(data->GetBuffer()), data->GetLength()));
    EXPECT_FALSE(data->IsNull());
}

// One code unit is 1, 2 or 4 bytes by encoding. In Utf16Terminator six bytes end in a unit of two
// zeros and four remain, the last of them zero but belonging to 'B'. In Utf32Terminator eight
// bytes lose four. TwoZeros loses one unit only, a value shorter than a unit stays whole, and
// binary values keep a trailing zero because it is data there.
INSTANTIATE_TEST_SUITE_P(Terminators, ETSeekConditionTerminatorTest,
    ::testing::Values(TerminatorCase{"OneZero", SQL_CHAR, Orvex::Support::ENC_UTF_8, std::string("AB\0", 3), "AB"},
        TerminatorCase{"TwoZeros", SQL_VARCHAR, Orvex::Support::ENC_UTF_8, std::string("AB\0\0", 4),
            std::string("AB\0", 3)},
        TerminatorCase{"NoTerminator", SQL_VARCHAR, Orvex::Support::ENC_UTF_8, "AB", "AB"},
        TerminatorCase{"Empty", SQL_VARCHAR, Orvex::Support::ENC_UTF_8, "", ""},
        TerminatorCase{"Utf16Terminator", SQL_WVARCHAR, Orvex::Support::ENC_UTF_16LE, std::string("A\0B\0\0\0", 6),
            std::string("A\0B\0", 4)},
        // The last unit is 'B' 0x00: one zero byte is not a terminator.
        TerminatorCase{"Utf16ZeroHighByteOnly", SQL_WVARCHAR, Orvex::Support::ENC_UTF_16LE, std::string("A\0B\0", 4),
            std::string("A\0B\0", 4)},
        TerminatorCase{"Utf16ShorterThanAUnit", SQL_WCHAR, Orvex::Support::ENC_UTF_16LE, std::string("\0", 1),
            std::string("\0", 1)},
        TerminatorCase{"Utf32Terminator", SQL_WVARCHAR, Orvex::Support::ENC_UTF_32LE,
            std::string("A\0\0\0\0\0\0\0", 8), std::string("A\0\0\0", 4)},
        TerminatorCase{"BinaryKept", SQL_VARBINARY, Orvex::Support::ENC_UTF_8, std::string("AB\0", 3),
            std::string("AB\0", 3)}),
    [](const ::testing::TestParamInfo<TerminatorCase>& info) { return std::string(info.param.m_name); });

// Each refusal is checked by the text of its error: the message key, then the parameters, joined
// by bars. Each case breaks one thing and leaves the other arguments valid, so the check that
// answers is the one meant.
TEST_F(ETSeekConditionDataSourceTest, ConstructionRefusesMissingPartsBeforeMakingAHolder)
{
    std::unique_ptr<SqlTypeMetadata> type = Type(SQL_VARCHAR);
    std::unique_ptr<SqlTypeMetadata> attached = Type(SQL_VARCHAR);
    attached->SetBufferOwnership(Orvex::Support::TDW_BUFFER_ATTACHED);
    std::unique_ptr<Orvex::DSI::IColumn> doubleColumn(Orvex::DSI::Test::MakeColumn(SQL_DOUBLE));
    std::unique_ptr<Orvex::DSI::IColumn> integerColumn(Orvex::DSI::Test::MakeColumn(SQL_INTEGER));
    std::unique_ptr<Orvex::DSI::IColumn> timestampColumn(Orvex::DSI::Test::MakeColumn(SQL_TYPE_TIMESTAMP));
    std::unique_ptr<SqlTypeMetadata> integerType = Type(SQL_INTEGER);
    std::unique_ptr<SqlTypeMetadata> charType = Type(SQL_CHAR);
    std::unique_ptr<SqlTypeMetadata> dateType = Type(SQL_TYPE_DATE);
    const std::string converting = "InvalidArgument|ETree/Value/ETConvertingSeekConditionDataSource|";

    struct RefusalCase
    {
        const char* m_name;
        // Run later by ThrownText: the lambdas capture the locals above by reference and make
        // their probe only when called.
        std::function<void()> m_build;
        std::string m_error;
    };
    // A missing expression, a missing type and attached buffers are refused under the name
    // ETSeekConditionDataSource, the rest under that of the converting source. A missing column
    // type and a missing listener give the same text, and so do the two refused type pairs, number
    // to character and timestamp to date.
    const std::vector<RefusalCase> cases{
        {"no expression", [&] { ETConversionlessSeekConditionDataSource s(nullptr, type.get(), false); },
            "InvalidArgument|ETree/Value/ETSeekConditionDataSource|37"},
        {"no type", [&] { ETConversionlessSeekConditionDataSource s(Probe(), nullptr, false); },
            "InvalidArgument|ETree/Value/ETSeekConditionDataSource|38"},
        {"attached buffers", [&] { ETConversionlessSeekConditionDataSource s(Probe(), attached.get(), false); },
            "InvalidOperation|ETSeekConditionDataSource|ETree/Value/ETSeekConditionDataSource|43"},
        {"no probe column",
            [&] { ETConvertingSeekConditionDataSource s(Probe(), nullptr, integerType.get(), &m_listener, false); },
            converting + "42"},
        {"no column type",
            [&] { ETConvertingSeekConditionDataSource s(Probe(), doubleColumn.get(), nullptr, &m_listener, false); },
            converting + "64"},
        {"no listener",
            [&] { ETConvertingSeekConditionDataSource s(Probe(), doubleColumn.get(), integerType.get(), nullptr, false); },
            converting + "64"},
        {"number against a character column",
            [&] { ETConvertingSeekConditionDataSource s(Probe(), integerColumn.get(), charType.get(), &m_listener, false); },
            converting + "68"},
        {"timestamp against a date column",
            [&] {
                ETConvertingSeekConditionDataSource s(Probe(), timestampColumn.get(), dateType.get(), &m_listener, false);
            },
            converting + "68"}};
    for (const RefusalCase& c : cases)
    {
        EXPECT_EQ(c.m_error, ThrownText(c.m_build)) << c.m_name;
    }
}

struct ConversionCase
{
    const char* m_name;
    short m_probeType;
    std::string m_probe;
    bool m_probeIsNull;
    short m_columnType;
    ETSeekConditionDataConversionStatus m_status;
    // The key for statuses 0, 3 and 4; GetData refuses 1 and 2.
    std::string m_key;
};

class ETConvertingSeekConditionTest : public ETSeekConditionDataSourceTest,
                                      public ::testing::WithParamInterface<ConversionCase>
{
};

// Runs each conversion on one source and then updates again: the first update converts, the second
// has to repeat the stored outcome.
TEST_P(ETConvertingSeekConditionTest, StatusSaysHowExactTheKeyIs)
{
    const ConversionCase& c = GetParam();
    std::unique_ptr<Orvex::DSI::IColumn> probeColumn(Orvex::DSI::Test::MakeColumn(c.m_probeType, 20));
    std::unique_ptr<SqlTypeMetadata> columnType = Type(c.m_columnType);
    ETConvertingSeekConditionDataSource source(Probe(), probeColumn.get(), columnType.get(), &m_listener, false);
    if (c.m_probeIsNull)
    {
        m_probe->SetNull();
    }
    else
    {
        m_probe->SetValue(c.m_probe);
    }
    ETSeekConditionDataConversionStatus status = SEEK_DATA_EXACT;
    ASSERT_TRUE(source.UpdateData(status));
    EXPECT_EQ(c.m_status, status);
    // A probe outside the column type's range has no key, so these two statuses carry the whole
    // answer and GetData must throw.
    const bool holdsValue = (SEEK_DATA_BELOW_TYPE_RANGE != c.m_status) && (SEEK_DATA_ABOVE_TYPE_RANGE != c.m_status);
    if (holdsValue)
    {
        EXPECT_EQ(c.m_key, Shown(source.GetData()));
    }
    else
    {
        EXPECT_EQ("InvalidOperation|GetData|ETree/Value/ETSeekConditionDataSource|63",
            ThrownText([&] { source.GetData(); }));
    }

    // Unchanged: the stored status again, without a conversion.
    status = SEEK_DATA_EXACT;
    // The status was set back to exact just above, so a rounded or range status seen now was
    // written by this call although it returns false.
    EXPECT_FALSE(source.UpdateData(status));
    EXPECT_EQ(c.m_status, status);
    EXPECT_EQ(1, m_probe->Calls("RetrieveData"));
    // Lost fractions and overflow show up in the status alone; the listener must hear nothing.
    EXPECT_TRUE(m_listener.m_warnings.empty());
}

// The status tells where the key lies relative to the probe. A cut goes towards zero: 2.5 becomes
// 2, below the probe, hence rounded down; -2.5 becomes -2, above it, hence rounded up. 1e20 and
// 5000000000 both exceed 2147483647, the largest 32-bit integer, and leave no key. A bit column
// keeps 0 for 0.5 and 1 for 1.5, again below the probe.
INSTANTIATE_TEST_SUITE_P(Conversions, ETConvertingSeekConditionTest,
    ::testing::Values(
        ConversionCase{"Exact", SQL_DOUBLE, Bytes(42.0), false, SQL_INTEGER, SEEK_DATA_EXACT, Bytes<std::int32_t>(42)},
        ConversionCase{"PositiveCutIsRoundedDown", SQL_DOUBLE, Bytes(2.5), false, SQL_INTEGER, SEEK_DATA_ROUNDED_DOWN,
            Bytes<std::int32_t>(2)},
        ConversionCase{"NegativeCutIsRoundedUp", SQL_DOUBLE, Bytes(-2.5), false, SQL_INTEGER, SEEK_DATA_ROUNDED_UP,
            Bytes<std::int32_t>(-2)},
        ConversionCase{"AboveTheType", SQL_DOUBLE, Bytes(1e20), false, SQL_INTEGER, SEEK_DATA_ABOVE_TYPE_RANGE, ""},
        ConversionCase{"BelowTheType", SQL_DOUBLE, Bytes(-1e20), false, SQL_INTEGER, SEEK_DATA_BELOW_TYPE_RANGE, ""},
        ConversionCase{"BigintAboveInteger", SQL_BIGINT, Bytes<std::int64_t>(5000000000LL), false, SQL_INTEGER,
            SEEK_DATA_ABOVE_TYPE_RANGE, ""},
        ConversionCase{"NullProbe", SQL_DOUBLE, "", true, SQL_INTEGER, SEEK_DATA_EXACT, "NULL"},
        // The bit kept from a value between 0 and 1 lies below it, whichever side the conversion names.
        ConversionCase{"FractionIntoABitIsRoundedDown", SQL_DOUBLE, Bytes(0.5), false, SQL_BIT, SEEK_DATA_ROUNDED_DOWN,
            std::string("\0", 1)},
        ConversionCase{"FractionAboveOneIntoABitIsRoundedDown", SQL_DOUBLE, Bytes(1.5), false, SQL_BIT,
            SEEK_DATA_ROUNDED_DOWN, std::string("\1", 1)},
        ConversionCase{"CharacterProbeLosesItsTerminator", SQL_VARCHAR, std::string("ab\0", 3), false, SQL_VARCHAR,
            SEEK_DATA_EXACT, "ab"}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.m_name); });

// The probe's own type does not decide: a character probe against an integer column still gives
// the NULL key.
TEST_F(ETSeekConditionDataSourceTest, EmptyStringSettingFollowsTheIndexColumnsType)
{
    struct SettingCase
    {
        short m_probeType;
        short m_columnType;
        std::string m_key;
    };
    // A NULL probe under the setting: the empty string only where the index column holds characters.
    for (const SettingCase& c : std::vector<SettingCase>{
             {SQL_VARCHAR, SQL_WVARCHAR, ""}, {SQL_VARCHAR, SQL_INTEGER, "NULL"}, {SQL_DOUBLE, SQL_INTEGER, "NULL"}})
    {
        std::unique_ptr<Orvex::DSI::IColumn> probeColumn(Orvex::DSI::Test::MakeColumn(c.m_probeType, 20));
        // The encoding matters for the SQL_WVARCHAR row alone; Type ignores it for integers.
        std::unique_ptr<SqlTypeMetadata> columnType = Type(c.m_columnType, Orvex::Support::ENC_UTF_16LE);
        ETConvertingSeekConditionDataSource source(Probe(), probeColumn.get(), columnType.get(), &m_listener, true);
        m_probe->SetNull();
        ETSeekConditionDataConversionStatus status = SEEK_DATA_ROUNDED_UP;
        ASSERT_TRUE(source.UpdateData(status));
        EXPECT_EQ(SEEK_DATA_EXACT, status);
        EXPECT_EQ(c.m_key, Shown(source.GetData())) << c.m_probeType << " to " << c.m_columnType;
    }
}

// NaN is neither above nor below the integer range, so none of the statuses fits and the error of
// the conversion has to reach the caller.
TEST_F(ETSeekConditionDataSourceTest, UndeterminedOverflowRaisesTheConversionsOwnError)
{
    std::unique_ptr<Orvex::DSI::IColumn> probeColumn(Orvex::DSI::Test::MakeColumn(SQL_DOUBLE));
    std::unique_ptr<SqlTypeMetadata> columnType = Type(SQL_INTEGER);
    ETConvertingSeekConditionDataSource source(Probe(), probeColumn.get(), columnType.get(), &m_listener, false);
    m_probe->SetValue(Bytes(std::numeric_limits<double>::quiet_NaN()));
    ETSeekConditionDataConversionStatus status = SEEK_DATA_EXACT;
    const std::string thrown = ThrownText([&] { source.UpdateData(status); });
    // The text must not name the converting source, which shows that the conversion's error was
    // not replaced by one of the source's own.
    EXPECT_EQ(std::string::npos, thrown.find("ETConvertingSeekConditionDataSource")) << thrown;
    // The check above would also pass if nothing were thrown, so that outcome is ruled out here.
    EXPECT_NE("nothing thrown", thrown);
    // The failed update leaves the value stale.
    EXPECT_TRUE(source.IsCacheInvalid());
    // The same source stays usable after the error: 3.0 converts exactly to 3.
    m_probe->SetValue(Bytes(3.0));
    EXPECT_TRUE(source.UpdateData(status));
    EXPECT_EQ(SEEK_DATA_EXACT, status);
    EXPECT_EQ(Bytes<std::int32_t>(3), Shown(source.GetData()));
}

} // namespace
