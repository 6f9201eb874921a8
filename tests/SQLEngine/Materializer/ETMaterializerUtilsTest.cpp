// When two type descriptions count as one type, so that no conversion goes between them.

#include "../ETree/ETValueTestSupport.h"

#include "SQLEngine/Materializer/ETMaterializerUtils.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Orvex::SQLEngine::ETMaterializerUtils;
using Orvex::Support::SqlTypeMetadata;

using Adjust = std::function<void(SqlTypeMetadata&)>;

std::unique_ptr<SqlTypeMetadata> Type(short sqlType, const Adjust& adjust)
{
    ETTestSupport::EnsureTypeFactories();
    std::unique_ptr<SqlTypeMetadata> type(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, false, Orvex::Support::TDW_BUFFER_OWNED));
    if (adjust)
    {
        adjust(*type);
    }
    return type;
}

Adjust Length(SQLULEN length)
{
    return [length](SqlTypeMetadata& t) { t.SetLengthOrIntervalPrecision(length); };
}
Adjust Encoding(Orvex::Support::EncodingType encoding)
{
    return [encoding](SqlTypeMetadata& t) { t.SetEncoding(encoding); };
}
Adjust UserTypeAndLength(unsigned short userType, SQLULEN length)
{
    return [userType, length](SqlTypeMetadata& t) {
        t.SetUserDataType(userType);
        t.SetLengthOrIntervalPrecision(length);
    };
}
Adjust PrecisionScale(short precision, short scale)
{
    return [precision, scale](SqlTypeMetadata& t) {
        t.SetPrecision(precision);
        t.SetScale(scale);
    };
}
Adjust LeadingAndPrecision(SQLULEN leading, short precision)
{
    return [leading, precision](SqlTypeMetadata& t) {
        t.SetLengthOrIntervalPrecision(leading);
        t.SetPrecision(precision);
    };
}

struct EqualityCase
{
    const char* m_name;
    short m_aType;
    Adjust m_a;
    short m_bType;
    Adjust m_b;
    bool m_expected;
};

class ETMaterializerUtilsEqualityTest : public testing::TestWithParam<EqualityCase>
{
};

TEST_P(ETMaterializerUtilsEqualityTest, DecidesByTheTypeFamilysRule)
{
    const EqualityCase& c = GetParam();
    auto a = Type(c.m_aType, c.m_a);
    auto b = Type(c.m_bType, c.m_b);
    EXPECT_EQ(c.m_expected, ETMaterializerUtils::IsMetadataEqual(*a, *b));
}

const std::vector<EqualityCase> EQUALITY_CASES = {
    {"SameInteger", SQL_INTEGER, {}, SQL_INTEGER, {}, true},
    {"IntegerAgainstBigInt", SQL_INTEGER, {}, SQL_BIGINT, {}, false},
    {"IntegerAgainstUnsigned", SQL_INTEGER, {}, SQL_INTEGER, [](SqlTypeMetadata& t) { t.SetIsUnsigned(true); }, false},
    {"UserTypeDiffers", SQL_INTEGER, {}, SQL_INTEGER, UserTypeAndLength(7, 4), false},
    {"VarCharLengthsIgnored", SQL_VARCHAR, Length(10), SQL_VARCHAR, Length(200), true},
    {"VarCharEncodingsDiffer", SQL_VARCHAR, Encoding(Orvex::Support::ENC_UTF_8), SQL_VARCHAR,
        Encoding(Orvex::Support::ENC_LATIN1), false},
    {"VarCharAgainstWVarChar", SQL_VARCHAR, {}, SQL_WVARCHAR, {}, false},
    {"UserCharTypeByLength", SQL_VARCHAR, UserTypeAndLength(7, 10), SQL_VARCHAR, UserTypeAndLength(7, 20), false},
    {"UserCharTypeSameLength", SQL_VARCHAR, UserTypeAndLength(7, 10), SQL_VARCHAR, UserTypeAndLength(7, 10), true},
    {"BinaryLengthsDiffer", SQL_BINARY, Length(4), SQL_BINARY, Length(8), false},
    {"BinarySameLength", SQL_BINARY, Length(4), SQL_BINARY, Length(4), true},
    {"DecimalScalesDiffer", SQL_DECIMAL, PrecisionScale(10, 2), SQL_DECIMAL, PrecisionScale(10, 3), false},
    {"DecimalSame", SQL_DECIMAL, PrecisionScale(10, 2), SQL_DECIMAL, PrecisionScale(10, 2), true},
    {"IntervalLeadingDiffers", SQL_INTERVAL_DAY, LeadingAndPrecision(2, 0), SQL_INTERVAL_DAY,
        LeadingAndPrecision(3, 0), false},
    {"IntervalSame", SQL_INTERVAL_DAY_TO_SECOND, LeadingAndPrecision(2, 3), SQL_INTERVAL_DAY_TO_SECOND,
        LeadingAndPrecision(2, 3), true},
    {"TimestampPrecisionDiffers", SQL_TYPE_TIMESTAMP, [](SqlTypeMetadata& t) { t.SetPrecision(3); },
        SQL_TYPE_TIMESTAMP, [](SqlTypeMetadata& t) { t.SetPrecision(6); }, false},
};

INSTANTIATE_TEST_SUITE_P(Types, ETMaterializerUtilsEqualityTest, testing::ValuesIn(EQUALITY_CASES),
    [](const testing::TestParamInfo<EqualityCase>& info) { return std::string(info.param.m_name); });

} // namespace
