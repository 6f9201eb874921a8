// A procedure's view of its arguments: every accessor against every parameter type, reads of
// NULL, missing and default arguments, and where writes land.

#include "SQLEngine/DSIExt/DSIExtParameterValue.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;

// The key and parameters of what the call raised.
template <typename Call>
std::string EngineError(Call call)
{
    // The result is the message key followed by each parameter after a bar, so a key K with
    // parameters a and b reads "K|a|b" and a key without parameters stands alone. Only
    // ErrorException is turned into text; another exception type passes through and fails the
    // calling test.
    try
    {
        call();
    }
    catch (const ErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        for (const orvex_wstring& param : e.GetMessageParams())
        {
            text += "|" + param.GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

// What an accessor raises when it is called on a parameter of a type it does not answer to. The
// comparison is exact, so the trailing number is part of the expectation and must follow the code
// that raises the error.
const std::string TYPE_ERROR = "InvalidOperation|CheckType|DSIExtParameterValue|47";

// Each factory is installed only if none is set yet, so this can run before every test object is
// built and a factory that is already in place is kept.
void InstallFactories()
{
    if (nullptr == SingletonWrapperT<SqlDataFactory>::s_instance)
    {
        SingletonWrapperT<SqlDataFactory>::SetInstance(new SqlDataFactory());
    }
    if (nullptr == SingletonWrapperT<SqlTypeMetadataFactory>::s_instance)
    {
        SingletonWrapperT<SqlTypeMetadataFactory>::SetInstance(new SqlTypeMetadataFactory());
    }
}

// An argument that writes whatever its script writes; a literal unless told otherwise.
class ScriptedArgument : public ETValueExpr
{
public:
    // The script receives the SqlData of the request and decides both value and NULL flag. The
    // node type can be replaced for a test that needs the argument to look like another kind of
    // expression.
    explicit ScriptedArgument(std::function<void(SqlData&)> write, ETNodeType type = static_cast<ETNodeType>(26))
        : m_write(std::move(write)), m_type(type)
    {
    }

    void AcceptVisitor(ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    orvex_wstring GetLogString() const override { return orvex_wstring("ScriptedArgument"); }
    void Open() override {}
    void Close() override {}
    bool IsOpen() override { return true; }
    ETNodeType GetNodeType() const override { return m_type; }
    unsigned int GetChildCount() const override { return 0; }
    ETNode* GetChild(unsigned int) override { return nullptr; }
    bool RetrieveData(ETDataRequest& request) override
    {
        // Counting evaluations lets a test prove that an accessor refused before touching its
        // argument, or that two reads evaluated it twice.
        ++m_reads;
        m_write(*request.GetSqlData());
        return false;
    }

    int m_reads = 0;

private:
    std::function<void(SqlData&)> m_write;
    ETNodeType m_type;
};

// A conversion over one operand; only its shape matters here.
class Conversion : public ETValueExpr
{
public:
    // The operand is borrowed, not owned, so it must outlive this node. Exposing it as the single
    // child is what lets a write find a parameter beneath the conversion.
    explicit Conversion(ETValueExpr* operand) : m_operand(operand) {}

    void AcceptVisitor(ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    orvex_wstring GetLogString() const override { return orvex_wstring("Conversion"); }
    void Open() override {}
    void Close() override {}
    bool IsOpen() override { return true; }
    ETNodeType GetNodeType() const override { return ET_NT_CONVERT; }
    unsigned int GetChildCount() const override { return 1; }
    ETNode* GetChild(unsigned int) override { return m_operand; }
    bool RetrieveData(ETDataRequest& request) override { return m_operand->RetrieveData(request); }

private:
    ETValueExpr* m_operand;
};

// A parameter type with a holder for the output value.
struct Typed
{
    // The factories must exist before the first dereference of their instances, hence the install
    // call comes first. The output is built from a raw pointer to the metadata, and the member
    // order below destroys the output before the metadata.
    Typed(short sqlType, bool isUnsigned)
    {
        InstallFactories();
        m_metadata.reset(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, isUnsigned, TDW_BUFFER_OWNED));
        m_output.reset(SingletonWrapperT<SqlDataFactory>::s_instance->CreateNewSqlData(m_metadata.get()));
        // Starting as NULL makes a landed write visible: the flag turns false only if something
        // reached this holder.
        m_output->SetNull(true);
    }

    std::unique_ptr<SqlTypeMetadata> m_metadata;
    std::unique_ptr<SqlData> m_output;
};

// The name is the key that accessor cases match against. Signedness has to be listed beside the
// SQL type because one type code serves two accessors: SQL_TINYINT is TINYINT when signed and
// UTINYINT when unsigned.
struct SqlTypeCase
{
    const char* m_name;
    short m_sqlType;
    bool m_isUnsigned;
};

// Every parameter type a procedure can declare.
const std::vector<SqlTypeCase> SQL_TYPES{{"CHAR", SQL_CHAR, false}, {"VARCHAR", SQL_VARCHAR, false},
    {"LONGVARCHAR", SQL_LONGVARCHAR, false}, {"WCHAR", SQL_WCHAR, false}, {"WVARCHAR", SQL_WVARCHAR, false},
    {"WLONGVARCHAR", SQL_WLONGVARCHAR, false}, {"BIT", SQL_BIT, false}, {"BINARY", SQL_BINARY, false},
    {"VARBINARY", SQL_VARBINARY, false}, {"LONGVARBINARY", SQL_LONGVARBINARY, false}, {"NUMERIC", SQL_NUMERIC, false},
    {"DECIMAL", SQL_DECIMAL, false}, {"TINYINT", SQL_TINYINT, false}, {"UTINYINT", SQL_TINYINT, true},
    {"SMALLINT", SQL_SMALLINT, false}, {"USMALLINT", SQL_SMALLINT, true}, {"INTEGER", SQL_INTEGER, false},
    {"UINTEGER", SQL_INTEGER, true}, {"BIGINT", SQL_BIGINT, false}, {"UBIGINT", SQL_BIGINT, true},
    {"REAL", SQL_REAL, false}, {"FLOAT", SQL_FLOAT, false}, {"DOUBLE", SQL_DOUBLE, false},
    {"DATE", SQL_TYPE_DATE, false}, {"TIME", SQL_TYPE_TIME, false}, {"TIMESTAMP", SQL_TYPE_TIMESTAMP, false},
    {"DAY", SQL_INTERVAL_DAY, false}, {"DAY_TO_HOUR", SQL_INTERVAL_DAY_TO_HOUR, false},
    {"DAY_TO_MINUTE", SQL_INTERVAL_DAY_TO_MINUTE, false}, {"DAY_TO_SECOND", SQL_INTERVAL_DAY_TO_SECOND, false},
    {"HOUR", SQL_INTERVAL_HOUR, false}, {"HOUR_TO_MINUTE", SQL_INTERVAL_HOUR_TO_MINUTE, false},
    {"HOUR_TO_SECOND", SQL_INTERVAL_HOUR_TO_SECOND, false}, {"MINUTE", SQL_INTERVAL_MINUTE, false},
    {"MINUTE_TO_SECOND", SQL_INTERVAL_MINUTE_TO_SECOND, false}, {"MONTH", SQL_INTERVAL_MONTH, false},
    {"SECOND", SQL_INTERVAL_SECOND, false}, {"YEAR", SQL_INTERVAL_YEAR, false},
    {"YEAR_TO_MONTH", SQL_INTERVAL_YEAR_TO_MONTH, false}, {"GUID", SQL_GUID, false}};

// One getter/setter pair: the parameter types it answers to, how an argument writes its sample,
// whether a read gave the sample, how the setter writes it and whether an output holds it.
struct AccessorCase
{
    // Also used as the suffix of the generated test name, so it must be unique and consist of
    // letters, digits or underscores.
    std::string m_name;
    // Names from SQL_TYPES, spelled exactly as there. The list must not be empty, because the
    // default value test takes its first entry as the type to try.
    std::vector<std::string> m_types;
    std::function<void(SqlData&)> m_writeSample;
    std::function<bool(DSIExtParameterValue&)> m_readsSample;
    std::function<void(DSIExtParameterValue&)> m_setSample;
    std::function<bool(SqlData&)> m_holdsSample;
};

// Builds a case for types whose value lies in the buffer directly as a T, which needs a working
// operator==. The caller names T, while Argument is deduced separately so that a setter may take
// its value either by copy or by reference. The closures capture the sample by value, as they
// outlive this call.
template <typename T, typename Argument>
AccessorCase Fixed(const std::string& name, std::vector<std::string> types, T (DSIExtParameterValue::*get)(),
    void (DSIExtParameterValue::*set)(Argument), T sample)
{
    return {name, std::move(types), [sample](SqlData& data) { *static_cast<T*>(data.GetBuffer()) = sample; },
        [get, sample](DSIExtParameterValue& value) { return (value.*get)() == sample; },
        [set, sample](DSIExtParameterValue& value) { (value.*set)(sample); },
        [sample](SqlData& data) { return *static_cast<T*>(data.GetBuffer()) == sample; }};
}

// The length is set before the buffer is asked for, so the copy goes to the buffer as it stands
// after the length change.
void WriteBytes(SqlData& data, const std::string& bytes)
{
    data.SetLength(static_cast<unsigned int>(bytes.size()));
    std::memcpy(data.GetBuffer(), bytes.data(), bytes.size());
}

// The lengths are compared first, so memcmp runs only when both sides have the same number of
// bytes.
bool HoldsBytes(SqlData& data, const std::string& bytes)
{
    return data.GetLength() == bytes.size() && 0 == std::memcmp(data.GetBuffer(), bytes.data(), bytes.size());
}

const unsigned char GUID_TAIL[8] = {1, 2, 3, 4, 5, 6, 7, 8};
// Four characters but five bytes in UTF-8, so a length counted in characters would not match.
const std::string TEXT = "caf\xc3\xa9";
// The explicit count is needed because the first byte is zero: built from the literal alone, the
// string would end there and be empty.
const std::string BYTES("\x00\xff\x10", 3);

std::vector<AccessorCase> Accessors()
{
    using V = DSIExtParameterValue;
    // The integer samples do not survive a wrong width or sign: 250 read as a signed byte is -6,
    // 65000 as a signed short is -536, and -5000000000 does not fit in 32 bits. The floating
    // samples 1.5 and -2.25 are exact in binary, so comparing them with == is reliable.
    std::vector<AccessorCase> cases{
        Fixed<signed char>("Int8", {"TINYINT"}, &V::GetInt8Value, &V::SetInt8Value, -7),
        Fixed<unsigned char>("UInt8", {"UTINYINT"}, &V::GetUInt8Value, &V::SetUInt8Value, 250),
        Fixed<short>("Int16", {"SMALLINT"}, &V::GetInt16Value, &V::SetInt16Value, -300),
        Fixed<unsigned short>("UInt16", {"USMALLINT"}, &V::GetUInt16Value, &V::SetUInt16Value, 65000),
        Fixed<int>("Int32", {"INTEGER"}, &V::GetInt32Value, &V::SetInt32Value, -70000),
        Fixed<unsigned int>("UInt32", {"UINTEGER"}, &V::GetUInt32Value, &V::SetUInt32Value, 4000000000u),
        Fixed<long long>("Int64", {"BIGINT"}, &V::GetInt64Value, &V::SetInt64Value, -5000000000LL),
        Fixed<unsigned long long>("UInt64", {"UBIGINT"}, &V::GetUInt64Value, &V::SetUInt64Value, 18000000000000000000ULL),
        Fixed<float>("Single", {"REAL"}, &V::GetSingleValue, &V::SetSingleValue, 1.5f),
        Fixed<double>("Double", {"FLOAT", "DOUBLE"}, &V::GetDoubleValue, &V::SetDoubleValue, -2.25),
        Fixed<unsigned char>("Bit", {"BIT"}, &V::GetBitValue, &V::SetBitValue, 1),
        Fixed<TDWExactNumericType>("Numeric", {"NUMERIC", "DECIMAL"}, &V::GetNumericValue, &V::SetNumericValue,
            TDWExactNumericType(-12345)),
        Fixed<TDWGuid>("Guid", {"GUID"}, &V::GetGuidValue, &V::SetGuidValue, TDWGuid(9, 8, 7, GUID_TAIL)),
        Fixed<TDWDate>("Date", {"DATE"}, &V::GetDateValue, &V::SetDateValue, TDWDate(2024, 2, 29)),
        Fixed<TDWTime>("Time", {"TIME"}, &V::GetTimeValue, &V::SetTimeValue, TDWTime(13, 14, 15, 0)),
        Fixed<TDWTimestamp>("Timestamp", {"TIMESTAMP"}, &V::GetTimestampValue, &V::SetTimestampValue,
            TDWTimestamp(2024, 2, 29, 13, 14, 15, 500)),
        Fixed<TDWSingleFieldInterval>("Day", {"DAY"}, &V::GetDayValue, &V::SetDayValue, TDWSingleFieldInterval(3, false)),
        Fixed<TDWDayHourInterval>("DayHour", {"DAY_TO_HOUR"}, &V::GetDayHourValue, &V::SetDayHourValue,
            TDWDayHourInterval(3, 4, false)),
        Fixed<TDWDayMinuteInterval>("DayMinute", {"DAY_TO_MINUTE"}, &V::GetDayMinuteValue, &V::SetDayMinuteValue,
            TDWDayMinuteInterval(3, 4, 5, true)),
        Fixed<TDWDaySecondInterval>("DaySecond", {"DAY_TO_SECOND"}, &V::GetDaySecondValue, &V::SetDaySecondValue,
            TDWDaySecondInterval(3, 4, 5, 6, 7, false)),
        Fixed<TDWSingleFieldInterval>("Hour", {"HOUR"}, &V::GetHourValue, &V::SetHourValue, TDWSingleFieldInterval(4, true)),
        Fixed<TDWHourMinuteInterval>("HourMinute", {"HOUR_TO_MINUTE"}, &V::GetHourMinuteValue, &V::SetHourMinuteValue,
            TDWHourMinuteInterval(4, 5, false)),
        Fixed<TDWHourSecondInterval>("HourSecond", {"HOUR_TO_SECOND"}, &V::GetHourSecondValue, &V::SetHourSecondValue,
            TDWHourSecondInterval(4, 5, 6, 0, true)),
        Fixed<TDWSingleFieldInterval>("Minute", {"MINUTE"}, &V::GetMinuteValue, &V::SetMinuteValue,
            TDWSingleFieldInterval(5, false)),
        Fixed<TDWMinuteSecondInterval>("MinuteSecond", {"MINUTE_TO_SECOND"}, &V::GetMinuteSecondValue,
            &V::SetMinuteSecondValue, TDWMinuteSecondInterval(5, 6, 0, false)),
        Fixed<TDWSingleFieldInterval>("Month", {"MONTH"}, &V::GetMonthValue, &V::SetMonthValue,
            TDWSingleFieldInterval(11, false)),
        Fixed<TDWSecondInterval>("Second", {"SECOND"}, &V::GetSecondValue, &V::SetSecondValue, TDWSecondInterval(6, 5, false)),
        Fixed<TDWSingleFieldInterval>("Year", {"YEAR"}, &V::GetYearValue, &V::SetYearValue, TDWSingleFieldInterval(2, false)),
        Fixed<TDWYearMonthInterval>("YearMonth", {"YEAR_TO_MONTH"}, &V::GetYearMonthValue, &V::SetYearMonthValue,
            TDWYearMonthInterval(2, 3, false)),
    };
    cases.push_back({"String", {"CHAR", "VARCHAR", "LONGVARCHAR"}, [](SqlData& data) { WriteBytes(data, TEXT); },
        [](V& value) {
            std::string text;
            value.GetStringValue(text);
            return TEXT == text;
        },
        [](V& value) { value.SetStringValue(TEXT); }, [](SqlData& data) { return HoldsBytes(data, TEXT); }});
    // Wide text is compared after conversion to UTF-8, which keeps the expectation independent of
    // the encoding the holder uses.
    cases.push_back({"WideString", {"WCHAR", "WVARCHAR", "WLONGVARCHAR"},
        [](SqlData& data) { ConvertWStringToSqlData(orvex_wstring(L"caf\u00e9"), data); },
        [](V& value) {
            orvex_wstring text;
            value.GetWideStringValue(text);
            return "caf\xc3\xa9" == text.GetAsUTF8();
        },
        [](V& value) { value.SetWideStringValue(orvex_wstring(L"caf\u00e9")); },
        [](SqlData& data) {
            // The holder has only raw bytes, so they are decoded with the byte length and the
            // encoding its own metadata states.
            const orvex_wstring written(static_cast<const unsigned char*>(data.GetBuffer()),
                static_cast<int>(data.GetLength()), data.GetMetadata()->GetEncoding());
            return "caf\xc3\xa9" == written.GetAsUTF8();
        }});
    cases.push_back({"Binary", {"BINARY", "VARBINARY", "LONGVARBINARY"}, [](SqlData& data) { WriteBytes(data, BYTES); },
        [](V& value) {
            // The preset 99 differs from the sample's three bytes, so a getter that left the
            // length untouched would fail the comparison.
            unsigned int length = 99;
            const unsigned char* bytes = value.GetBinaryValue(length);
            return bytes && length == BYTES.size() && 0 == std::memcmp(bytes, BYTES.data(), length);
        },
        [](V& value) { value.SetBinaryValue(reinterpret_cast<const unsigned char*>(BYTES.data()), 3); },
        [](SqlData& data) { return HoldsBytes(data, BYTES); }});
    return cases;
}

class ParameterValueAccessorTest : public ::testing::TestWithParam<AccessorCase>
{
};

// Each accessor reads and writes its own types and no other; the rest is "InvalidOperation".
TEST_P(ParameterValueAccessorTest, AnswersOnlyToItsOwnTypes)
{
    const AccessorCase& accessor = GetParam();
    for (const SqlTypeCase& type : SQL_TYPES)
    {
        SCOPED_TRACE(type.m_name);
        // For the Double case this is true for FLOAT and DOUBLE and false for the remaining types,
        // which must all be refused.
        const bool own = accessor.m_types.end() !=
            std::find(accessor.m_types.begin(), accessor.m_types.end(), std::string(type.m_name));
        // A fresh holder for each type keeps a write accepted in one round from hiding a missing
        // or wrong one in the next.
        Typed typed(type.m_sqlType, type.m_isUnsigned);

        ScriptedArgument argument(accessor.m_writeSample);
        DSIExtParameterValue read(typed.m_metadata.get(), &argument, false);
        // Reads and writes need different arguments: the scripted one supplies a sample, while
        // this parameter owns no input and only lends the output holder that the setter should
        // fill.
        ETParameter parameter(nullptr, 0, false, typed.m_output.get());
        DSIExtParameterValue written(typed.m_metadata.get(), &parameter, false);
        if (own)
        {
            EXPECT_TRUE(accessor.m_readsSample(read));
            EXPECT_FALSE(read.IsNull());
            EXPECT_EQ("nothing thrown", EngineError([&] { accessor.m_setSample(written); }));
            EXPECT_FALSE(typed.m_output->IsNull());
            EXPECT_TRUE(accessor.m_holdsSample(*typed.m_output));
        }
        else
        {
            EXPECT_EQ(TYPE_ERROR, EngineError([&] { accessor.m_readsSample(read); }));
            // The type check comes before evaluation, so a refused read must not have run the
            // argument at all.
            EXPECT_EQ(0, argument.m_reads);
            EXPECT_EQ(TYPE_ERROR, EngineError([&] { accessor.m_setSample(written); }));
            // A refused setter must also leave the output as it was, not merely raise the error.
            EXPECT_TRUE(typed.m_output->IsNull());
        }
    }
}

// The unrequested return value: no expression, marked default. Reading it is refused; writing it
// is accepted and goes nowhere.
TEST_P(ParameterValueAccessorTest, DefaultValueRefusesReadsAndIgnoresWrites)
{
    const AccessorCase& accessor = GetParam();
    // The result is dereferenced directly, so the first type name of every case has to occur in
    // SQL_TYPES.
    const auto own = std::find_if(SQL_TYPES.begin(), SQL_TYPES.end(),
        [&](const SqlTypeCase& type) { return accessor.m_types.front() == type.m_name; });
    Typed typed(own->m_sqlType, own->m_isUnsigned);
    DSIExtParameterValue value(typed.m_metadata.get(), nullptr, true);
    EXPECT_TRUE(value.IsDefaultValue());
    EXPECT_EQ("CannotRetrieveDefaultParam", EngineError([&] { accessor.m_readsSample(value); }));
    EXPECT_EQ("nothing thrown", EngineError([&] { accessor.m_setSample(value); }));
    EXPECT_EQ("nothing thrown", EngineError([&] { value.SetNull(false); }));

    // Picks a type the accessor does not answer to. CHAR suits every case except String, whose
    // first type is CHAR itself and which therefore gets INTEGER.
    Typed other(SQL_CHAR == own->m_sqlType ? SQL_INTEGER : SQL_CHAR, false);
    DSIExtParameterValue otherType(other.m_metadata.get(), nullptr, true);
    // With a wrong type and a default value both present, the type error is the one raised, so the
    // type check has to precede the default check.
    EXPECT_EQ(TYPE_ERROR, EngineError([&] { accessor.m_readsSample(otherType); }));
}

INSTANTIATE_TEST_SUITE_P(Accessors, ParameterValueAccessorTest, ::testing::ValuesIn(Accessors()),
    [](const ::testing::TestParamInfo<AccessorCase>& info) { return info.param.m_name; });

// Sets the flag and writes no value, so a reader has to take its result from the flag and not from
// the buffer.
ScriptedArgument NullArgument()
{
    return ScriptedArgument([](SqlData& data) { data.SetNull(true); });
}

TEST(ParameterValueTest, NullReadsGiveTheNullResultAndOnlyStringReadsClearTheFlag)
{
    Typed integer(SQL_INTEGER, false);
    ScriptedArgument nothing = NullArgument();
    DSIExtParameterValue number(integer.m_metadata.get(), &nothing, false);
    // Zero is the null result for an integer. It cannot be told from a real zero by value, which
    // is why the flag is checked as well.
    EXPECT_EQ(0, number.GetInt32Value());
    EXPECT_TRUE(number.IsNull());

    bool isNull = true;
    // The flag is captured by reference, so one argument can deliver NULL first and a value later
    // to the same parameter value.
    ScriptedArgument sometimes([&isNull](SqlData& data) {
        data.SetNull(isNull);
        if (!isNull)
        {
            WriteBytes(data, "ab");
        }
    });
    Typed text(SQL_VARCHAR, false);
    DSIExtParameterValue string(text.m_metadata.get(), &sometimes, false);
    // A NULL read must leave the caller's string alone; the preset text would show an overwrite,
    // even one with an empty string.
    std::string read = "kept";
    string.GetStringValue(read);
    EXPECT_EQ("kept", read);
    EXPECT_TRUE(string.IsNull());
    isNull = false;
    string.GetStringValue(read);
    EXPECT_EQ("ab", read);
    EXPECT_FALSE(string.IsNull());
    // One evaluation for each of the two getter calls; asking IsNull in between adds none.
    EXPECT_EQ(2, sometimes.m_reads);

    // Without an expression and not marked default: the null result, no evaluation.
    DSIExtParameterValue missing(text.m_metadata.get(), nullptr, false);
    read = "kept";
    missing.GetStringValue(read);
    EXPECT_EQ("kept", read);
    EXPECT_TRUE(missing.IsNull());
    Typed binary(SQL_VARBINARY, false);
    DSIExtParameterValue noBytes(binary.m_metadata.get(), nullptr, false);
    // Unlike the string target, the length is an output even for a missing argument: the preset 7
    // has to become 0 alongside the null pointer.
    unsigned int length = 7;
    EXPECT_EQ(nullptr, noBytes.GetBinaryValue(length));
    EXPECT_EQ(0u, length);
}

TEST(ParameterValueTest, FixedReadsNeverClearTheNullFlag)
{
    Typed integer(SQL_INTEGER, false);
    bool isNull = true;
    // The buffer receives 5 even while the flag says NULL, so the first read returning 0 shows
    // that the flag wins over the buffer's content.
    ScriptedArgument argument([&isNull](SqlData& data) {
        data.SetNull(isNull);
        *static_cast<int*>(data.GetBuffer()) = 5;
    });
    DSIExtParameterValue value(integer.m_metadata.get(), &argument, false);
    EXPECT_EQ(0, value.GetInt32Value());
    isNull = false;
    EXPECT_EQ(5, value.GetInt32Value());
    // The flag is still the one from the first read although the second returned 5. After a
    // repeated fixed read, IsNull therefore does not describe the latest value.
    EXPECT_TRUE(value.IsNull());
}

// A write lands only in a dynamic parameter's output holder, directly or under a conversion.
TEST(ParameterValueTest, WritesReachOnlyADynamicParameter)
{
    Typed integer(SQL_INTEGER, false);
    ETParameter parameter(nullptr, 0, false, integer.m_output.get());
    // The parameter value is given the conversion, not the parameter, so the setter has to look
    // through the child to reach the output holder.
    Conversion converted(&parameter);
    DSIExtParameterValue throughConversion(integer.m_metadata.get(), &converted, false);
    throughConversion.SetInt32Value(12);
    EXPECT_FALSE(integer.m_output->IsNull());
    EXPECT_EQ(12, *static_cast<int*>(integer.m_output->GetBuffer()));

    *static_cast<int*>(integer.m_output->GetBuffer()) = 0;
    // Value and flag are both reset so that the checks below do not see what the first write left.
    integer.m_output->SetNull(true);
    ScriptedArgument literal([](SqlData&) {});
    Conversion convertedLiteral(&literal);
    // Three arguments without a parameter to write to: a literal, a literal under a conversion,
    // and no expression. Both setters must accept each of them quietly.
    for (ETValueExpr* argument : std::vector<ETValueExpr*>{&literal, &convertedLiteral, nullptr})
    {
        DSIExtParameterValue value(integer.m_metadata.get(), argument, false);
        value.SetInt32Value(12);
        value.SetNull(false);
        EXPECT_TRUE(integer.m_output->IsNull());
        EXPECT_EQ(0, *static_cast<int*>(integer.m_output->GetBuffer()));
    }

    // A dynamic parameter may come without an output holder; then a value and a NULL are both
    // dropped without an error.
    ETParameter withoutOutput(nullptr, 0, false, nullptr);
    DSIExtParameterValue nowhere(integer.m_metadata.get(), &withoutOutput, false);
    EXPECT_EQ("nothing thrown", EngineError([&] {
        nowhere.SetInt32Value(3);
        nowhere.SetNull(true);
    }));
}

TEST(ParameterValueTest, SetNullThenAValueLeavesTheValue)
{
    Typed integer(SQL_INTEGER, false);
    ETParameter parameter(nullptr, 0, false, integer.m_output.get());
    DSIExtParameterValue value(integer.m_metadata.get(), &parameter, false);
    // The latest call decides: a value written after SetNull(true) clears the flag by itself, and
    // a later SetNull(true) sets it again.
    value.SetNull(true);
    EXPECT_TRUE(integer.m_output->IsNull());
    value.SetInt32Value(5);
    EXPECT_FALSE(integer.m_output->IsNull());
    EXPECT_EQ(5, *static_cast<int*>(integer.m_output->GetBuffer()));
    value.SetNull(true);
    EXPECT_TRUE(integer.m_output->IsNull());
}

TEST(ParameterValueTest, EmptyAndNullStringsWritten)
{
    Typed text(SQL_VARCHAR, false);
    ETParameter parameter(nullptr, 0, false, text.m_output.get());
    DSIExtParameterValue value(text.m_metadata.get(), &parameter, false);
    // Writing three characters first makes the later length of 0 proof that the empty string
    // replaced them. An empty narrow string is a value, not NULL.
    value.SetStringValue("abc");
    value.SetStringValue("");
    EXPECT_FALSE(text.m_output->IsNull());
    EXPECT_EQ(0u, text.m_output->GetLength());

    Typed wide(SQL_WVARCHAR, false);
    ETParameter wideParameter(nullptr, 0, false, wide.m_output.get());
    DSIExtParameterValue wideValue(wide.m_metadata.get(), &wideParameter, false);
    // A real value goes in first so that the flag is known to be false before the next write.
    wideValue.SetWideStringValue(orvex_wstring(L"x"));
    EXPECT_FALSE(wide.m_output->IsNull());
    // A default-constructed wide string is written as NULL, in contrast to the empty narrow string
    // above.
    wideValue.SetWideStringValue(orvex_wstring());
    EXPECT_TRUE(wide.m_output->IsNull());
}

// A parameter argument is read through the parameter's own delivery, afresh on every read, and a
// copied value (procedures get them in a vector) reads into a holder of its own.
TEST(ParameterValueTest, ReadsEvaluateAfreshIntoTheValuesOwnHolder)
{
    Typed binary(SQL_VARBINARY, false);
    ETParameter parameter("\x01\x02", 2, false, binary.m_output.get());
    std::vector<DSIExtParameterValue> values{DSIExtParameterValue(binary.m_metadata.get(), &parameter, false)};
    // The copy shares the parameter argument with the original, so only the holder each one reads
    // into can keep their results apart.
    values.push_back(values.front());
    unsigned int length = 0;
    const unsigned char* first = values[0].GetBinaryValue(length);
    ASSERT_EQ(2u, length);
    EXPECT_EQ(0x02, first[1]);
    // Changing the input after the first read shows whether the next read evaluates again or
    // returns something remembered.
    parameter.SetInputData("\x07\x08\x09", 3);
    const unsigned char* second = values[1].GetBinaryValue(length);
    ASSERT_EQ(3u, length);
    EXPECT_NE(first, second);
    // The second value's read must not disturb bytes already handed out by the first, so its
    // second byte is still 2 after the three new bytes were delivered.
    EXPECT_EQ(0x02, first[1]);
    EXPECT_EQ(0x09, second[2]);

    // Here the parameter is marked default, while the values were built as not default. The read
    // therefore goes ahead to the parameter, and the error comes from its RetrieveData and not
    // from the value's own default check.
    parameter.SetIsDefaultValue(true);
    EXPECT_EQ("InvalidOperation|RetrieveData|ETree/Value/ETParameter|57",
        EngineError([&] { values[0].GetBinaryValue(length); }));
}

} // namespace
