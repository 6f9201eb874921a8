/*
 * Checks the rules that give the result of an arithmetic, comparison or union expression its type,
 * precision, scale, size, nullability and collation. Most tests run a table of operand pairs
 * through one static function and compare the outcome, with the case name or type code printed on
 * failure. Incompatible input is reported in two ways: most functions throw, which Raised turns
 * into text, while the union coercion returns null. Results of the type coercions are new objects
 * that the caller must delete, so the tests put them into a unique_ptr at once.
 */
#include "AEValueTestNodes.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace AETestNodes;
using Orvex::DSI::DSIColumnMetadata;
using Orvex::SQLEngine::AEMetadataUtils;
using Orvex::SQLEngine::SEOperatorID;
namespace SE = Orvex::SQLEngine;

namespace {

// Joins the error key and its parameters with bars, so a test can compare the whole text or only
// its start. A call that does not throw gives "nothing thrown", which no expected prefix matches.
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
        for (const auto& param : e.GetMessageParams())
        {
            text += "|" + param.GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

// Zero means "keep what MakeType chose". The scale is applied only together with a non-zero
// precision, so a scale passed with precision 0 has no effect.
std::unique_ptr<SqlTypeMetadata> Typed(short sqlType, short precision = 0, short scale = 0, SQLULEN length = 0,
    bool isUnsigned = false)
{
    std::unique_ptr<SqlTypeMetadata> type(MakeType(sqlType, isUnsigned));
    if (0 != precision)
    {
        type->SetPrecision(precision);
        type->SetScale(scale);
    }
    if (0 != length)
    {
        type->SetLengthOrIntervalPrecision(length);
    }
    return type;
}

// Both precisions come before both scales, in the argument order of the functions under test:
// DECIMAL(10,2) with DECIMAL(5,4) is written 10, 5, 2, 4.
struct PrecisionCase
{
    const char* m_name;
    SEOperatorID m_op;
    short m_p1;
    short m_p2;
    short m_s1;
    short m_s2;
    short m_precision;
    short m_scale;
};

TEST(AEMetadataUtilsTest, PrecisionAndScaleOfArithmeticAndUnion)
{
    // The sum rows fit the larger scale plus the larger count of integer digits plus one carry
    // digit: max(8, 1) + 4 + 1 = 13. A union has no carry, so max(8, 2) + 3 = 11. A product gives
    // 10 + 5 + 1 = 16 with scale 2 + 4 = 6. A quotient has scale max(6, 2 + 5 + 1) = 8 and
    // precision 8 + 1 + 8 = 17.
    const PrecisionCase cases[] = {
        {"DECIMAL(10,2) + DECIMAL(5,4)", SE::SE_OP_PLUS, 10, 5, 2, 4, 13, 4},
        {"DECIMAL(10,2) + DECIMAL(5,3)", SE::SE_OP_PLUS, 10, 5, 2, 3, 12, 3},
        {"DECIMAL(10,2) - DECIMAL(5,3)", SE::SE_OP_MINUS, 10, 5, 2, 3, 12, 3},
        {"DECIMAL(10,2) * DECIMAL(5,4)", SE::SE_OP_MULTIPLY, 10, 5, 2, 4, 16, 6},
        {"DECIMAL(10,2) / DECIMAL(5,1)", SE::SE_OP_DIVIDE, 10, 5, 2, 1, 17, 8},
        {"DECIMAL(2,0) / DECIMAL(2,0) keeps six digits", SE::SE_OP_DIVIDE, 2, 2, 0, 0, 8, 6},
        {"DECIMAL(10,2) union DECIMAL(5,3)", SE::SE_OP_UNION, 10, 5, 2, 3, 11, 3},
        {"union 9 behaves like union", SE::SE_OP_UNION_9, 10, 5, 2, 3, 11, 3},
        {"union 10 behaves like union", SE::SE_OP_UNION_10, 10, 5, 2, 3, 11, 3},
        {"a product above 72 digits is capped", SE::SE_OP_MULTIPLY, 40, 40, 20, 20, 72, 37},
        {"a quotient above the caps", SE::SE_OP_DIVIDE, 38, 38, 30, 0, 72, 37},
        {"a sum above the caps", SE::SE_OP_PLUS, 72, 72, 38, 38, 72, 37},
    };
    for (const PrecisionCase& c : cases)
    {
        // Caps apply separately, at 72 digits and scale 37. In the capped quotient the scale is 30
        // + 38 + 1 = 69 and the precision 8 + 0 + 69 = 77, which gives 72; starting from the
        // capped scale of 37 would give only 45.
        EXPECT_EQ(c.m_precision, AEMetadataUtils::CalcPrecision(c.m_op, c.m_p1, c.m_p2, c.m_s1, c.m_s2)) << c.m_name;
        EXPECT_EQ(c.m_scale, AEMetadataUtils::CalcScale(c.m_op, c.m_p1, c.m_p2, c.m_s1, c.m_s2)) << c.m_name;
    }
    // These operators have no decimal rule, so both functions must throw instead of returning a
    // number.
    for (SEOperatorID op : {SE::SE_OP_NONE, SE::SE_OP_CONCAT, SE::SE_OP_INSERT})
    {
        EXPECT_EQ(0u, Raised([&] { AEMetadataUtils::CalcPrecision(op, 1, 1, 0, 0); })
                          .rfind("InvalidArgument|AETree/AEMetadataUtils|", 0)) << op;
        EXPECT_EQ(0u, Raised([&] { AEMetadataUtils::CalcScale(op, 1, 1, 0, 0); })
                          .rfind("InvalidArgument|AETree/AEMetadataUtils|", 0)) << op;
    }
}

TEST(AEMetadataUtilsTest, ComparePrecisionAndScale)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    // A DECIMAL comparison stays at 38 digits even though one operand has 40, unlike the
    // arithmetic above, which may reach 72.
    EXPECT_EQ(38, AEMetadataUtils::CalcComparePrecision(SQL_DECIMAL, 38, 40));
    EXPECT_EQ(12, AEMetadataUtils::CalcComparePrecision(SQL_NUMERIC, 12, 5));
    EXPECT_EQ(53, AEMetadataUtils::CalcComparePrecision(SQL_DOUBLE, 53, 15));
    EXPECT_EQ(10, AEMetadataUtils::CalcCompareScale(SQL_DECIMAL, 38, 10, 2));
    // For DECIMAL the scale cannot exceed the precision, so scale 10 is cut to 5. DOUBLE, on the
    // next line, has no such limit and keeps 10.
    EXPECT_EQ(5, AEMetadataUtils::CalcCompareScale(SQL_DECIMAL, 5, 10, 2));
    EXPECT_EQ(10, AEMetadataUtils::CalcCompareScale(SQL_DOUBLE, 5, 10, 2));
}

TEST(AEMetadataUtilsTest, ComparisonTypes)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    {
        auto left = Typed(SQL_DECIMAL, 38, 10);
        auto right = Typed(SQL_DECIMAL, 40, 2);
        // The two flags tell whether the left and the right side are literals. With neither set,
        // DECIMAL(38,10) against DECIMAL(40,2) keeps the larger scale and stops at precision 38.
        std::unique_ptr<SqlTypeMetadata> result(
            AEMetadataUtils::CoerceComparisonType(left.get(), right.get(), false, false));
        EXPECT_EQ(SQL_DECIMAL, result->GetSqlType());
        EXPECT_EQ(38, result->GetPrecision());
        EXPECT_EQ(10, result->GetScale());
    }
    {
        // A character literal takes the other side's type without a table lookup.
        auto column = Typed(SQL_INTEGER);
        auto literal = Typed(SQL_CHAR, 0, 0, 70);
        // The literal takes the type INTEGER, but its own length of 70 is carried into the result.
        std::unique_ptr<SqlTypeMetadata> result(
            AEMetadataUtils::CoerceComparisonType(literal.get(), column.get(), true, false));
        EXPECT_EQ(SQL_INTEGER, result->GetSqlType());
        EXPECT_EQ(70u, result->GetLengthOrIntervalPrecision());
        auto wide = Typed(SQL_WVARCHAR, 0, 0, 200);
        // The literal is on the right this time, and the wide column keeps both its type and its
        // length of 200.
        std::unique_ptr<SqlTypeMetadata> text(
            AEMetadataUtils::CoerceComparisonType(wide.get(), literal.get(), false, true));
        EXPECT_EQ(SQL_WVARCHAR, text->GetSqlType());
        EXPECT_EQ(200u, text->GetLengthOrIntervalPrecision());
        std::unique_ptr<SqlTypeMetadata> looked(
            AEMetadataUtils::CoerceComparisonType(wide.get(), literal.get(), true, true));
        EXPECT_EQ(SQL_WVARCHAR, looked->GetSqlType());
    }
    {
        auto unsignedInt = Typed(SQL_INTEGER, 0, 0, 0, true);
        auto signedInt = Typed(SQL_INTEGER);
        // Neither 32-bit type covers the other's range, so the result widens to a signed BIGINT
        // that holds both.
        std::unique_ptr<SqlTypeMetadata> mixed(
            AEMetadataUtils::CoerceComparisonType(unsignedInt.get(), signedInt.get(), false, false));
        EXPECT_EQ(SQL_BIGINT, mixed->GetSqlType());
        EXPECT_FALSE(mixed->IsUnsigned());
    }
    auto binary = Typed(SQL_VARBINARY, 0, 0, 10);
    auto literal = Typed(SQL_CHAR, 0, 0, 3);
    // Two binary columns and a binary column against a character literal fail with different keys,
    // and only the first names the types. The delete matters only if the call returns instead of
    // throwing, as the result would leak otherwise.
    EXPECT_EQ("IncompatibleBinaryOperandTypes|SQL_VARBINARY|SQL_VARBINARY|boolean operation",
        Raised([&] { delete AEMetadataUtils::CoerceComparisonType(binary.get(), binary.get(), false, false); }));
    EXPECT_EQ("CompareBinaryTypesNotSupported",
        Raised([&] { delete AEMetadataUtils::CoerceComparisonType(binary.get(), literal.get(), false, true); }));
}

// This overload takes expression nodes and has to find out for itself which side is a literal,
// instead of being told by flags.
TEST(AEMetadataUtilsTest, ComparisonTypesOfNodes)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    // The raw pointer is kept so that the column can change type later in the test; the SharedPtr
    // holds the reference that keeps the node alive.
    auto* column = new FakeValue(AE_NT_COLUMN);
    SharedPtr<AEValueExpr> columnHeld(column);
    column->SetType(SQL_INTEGER);
    SharedPtr<AEValueExpr> text(
        new SE::AELiteral(SE::PS_LITERAL_CHARSTR, orvex_wstring(L"'12'"), false, false, true));
    SharedPtr<AEValueExpr> number(new SE::AELiteral(SE::PS_LITERAL_DECIMAL, orvex_wstring(L"1.5"), false, false, true));
    // A character literal takes the column's type; other literals go through the table.
    std::unique_ptr<SqlTypeMetadata> textResult(AEMetadataUtils::CoerceComparisonType(columnHeld.Get(), text.Get()));
    EXPECT_EQ(SQL_INTEGER, textResult->GetSqlType());
    // Swapping the operands must not change the outcome, so the shortcut has to work with the
    // literal on either side.
    std::unique_ptr<SqlTypeMetadata> reversed(AEMetadataUtils::CoerceComparisonType(text.Get(), columnHeld.Get()));
    EXPECT_EQ(SQL_INTEGER, reversed->GetSqlType());
    std::unique_ptr<SqlTypeMetadata> numberResult(
        AEMetadataUtils::CoerceComparisonType(columnHeld.Get(), number.Get()));
    // 1.5 is a literal too but not a character one, so INTEGER does not win and the fraction
    // survives in DECIMAL.
    EXPECT_EQ(SQL_DECIMAL, numberResult->GetSqlType());
    // CHAR against a character literal: the column's CHAR.
    column->SetType(SQL_CHAR);
    std::unique_ptr<SqlTypeMetadata> textWithText(AEMetadataUtils::CoerceComparisonType(text.Get(), columnHeld.Get()));
    EXPECT_EQ(SQL_CHAR, textWithText->GetSqlType());
}

// The sign changes the expected size in one pair of rows: BIGINT takes 20 when signed and 19 when
// not.
struct SizeCase
{
    short m_type;
    bool m_isSigned;
    SEOperatorID m_op;
    unsigned int m_expected;
};

TEST(AEMetadataUtilsTest, ColumnSizes)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    // Each row is called with operand sizes 4096 and 5000. Character PLUS adds them to 9096, and
    // UNION takes the larger, 5000, for character and binary data. The remaining types ignore both
    // inputs and give a fixed size, which is 0 for the interval.
    const SizeCase cases[] = {{SQL_VARCHAR, true, SE::SE_OP_PLUS, 4096 + 5000},
        {SQL_WCHAR, true, SE::SE_OP_UNION, 5000}, {SQL_VARBINARY, true, SE::SE_OP_UNION, 5000},
        {SQL_DECIMAL, true, SE::SE_OP_PLUS, 19}, {SQL_NUMERIC, true, SE::SE_OP_UNION, 19},
        {SQL_INTEGER, true, SE::SE_OP_PLUS, 4}, {SQL_REAL, true, SE::SE_OP_PLUS, 4},
        {SQL_SMALLINT, true, SE::SE_OP_PLUS, 2}, {SQL_FLOAT, true, SE::SE_OP_PLUS, 8},
        {SQL_DOUBLE, true, SE::SE_OP_PLUS, 8}, {SQL_DATE, true, SE::SE_OP_PLUS, 6},
        {SQL_TYPE_TIME, true, SE::SE_OP_PLUS, 6}, {SQL_TYPE_TIMESTAMP, true, SE::SE_OP_PLUS, 16},
        {SQL_GUID, true, SE::SE_OP_UNION, 36}, {SQL_BIT, true, SE::SE_OP_UNION, 1},
        {SQL_TINYINT, true, SE::SE_OP_UNION, 1}, {SQL_BIGINT, true, SE::SE_OP_PLUS, 20},
        {SQL_BIGINT, false, SE::SE_OP_PLUS, 19}, {SQL_INTERVAL_DAY, true, SE::SE_OP_PLUS, 0}};
    for (const SizeCase& c : cases)
    {
        EXPECT_EQ(c.m_expected, AEMetadataUtils::CalcColumnSize(c.m_type, c.m_isSigned, 4096, 5000, c.m_op))
            << c.m_type;
    }
    // Character data has a size for joining and for union but none for subtraction. Likewise
    // SQL_BINARY is refused with PLUS, although variable binary is accepted with UNION in the
    // table.
    EXPECT_EQ(0u, Raised([] { AEMetadataUtils::CalcColumnSize(SQL_VARCHAR, true, 1, 2, SE::SE_OP_MINUS); })
                      .rfind("InvalidArgument|", 0));
    EXPECT_EQ(0u, Raised([] { AEMetadataUtils::CalcColumnSize(SQL_BINARY, true, 1, 2, SE::SE_OP_PLUS); })
                      .rfind("InvalidArgument|", 0));
}

TEST(AEMetadataUtilsTest, OctetLengths)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    struct OctetCase
    {
        short m_type;
        SQLULEN m_expected;
    };
    // These lengths depend on the type alone. A GUID takes 16 octets here although its column size
    // above is 36.
    const OctetCase cases[] = {{SQL_INTEGER, 4}, {SQL_REAL, 4}, {SQL_SMALLINT, 2}, {SQL_FLOAT, 8}, {SQL_DOUBLE, 8},
        {SQL_TYPE_DATE, 6}, {SQL_TYPE_TIME, 6}, {SQL_TYPE_TIMESTAMP, 16}, {SQL_GUID, 16},
        {SQL_INTERVAL_YEAR, 34}, {SQL_INTERVAL_MINUTE_TO_SECOND, 34}, {SQL_BIT, 1}, {SQL_TINYINT, 1},
        {SQL_BIGINT, 20}};
    auto left = Typed(SQL_VARBINARY, 0, 0, 10);
    auto right = Typed(SQL_VARBINARY, 0, 0, 30);
    left->SetOctetLength(10);
    right->SetOctetLength(30);
    for (const OctetCase& c : cases)
    {
        auto result = Typed(c.m_type);
        // The column size 999 and the operand lengths 10 and 30 are chosen to match no expected
        // value, so a length wrongly taken from them would show.
        AEMetadataUtils::CalcOctetLength(SE::SE_OP_PLUS, 999, left.get(), right.get(), result.get());
        EXPECT_EQ(c.m_expected, result->GetOctetLength()) << c.m_type;
    }
    auto decimal = Typed(SQL_DECIMAL, 12, 2);
    AEMetadataUtils::CalcOctetLength(SE::SE_OP_PLUS, 0, left.get(), right.get(), decimal.get());
    // The 14 comes from the decimal's own precision and scale, since neither the column size of 0
    // nor the operand lengths of 10 and 30 could produce it.
    EXPECT_EQ(14u, decimal->GetOctetLength());
    auto binary = Typed(SQL_VARBINARY);
    // Binary results work from the operands' octet lengths: union takes the larger, 30, and PLUS
    // the sum, 40. The second call overwrites the first result in the same object.
    AEMetadataUtils::CalcOctetLength(SE::SE_OP_UNION, 0, left.get(), right.get(), binary.get());
    EXPECT_EQ(30u, binary->GetOctetLength());
    AEMetadataUtils::CalcOctetLength(SE::SE_OP_PLUS, 0, left.get(), right.get(), binary.get());
    EXPECT_EQ(40u, binary->GetOctetLength());
    auto text = Typed(SQL_WVARCHAR);
    // The encoding must be set before the call, because the character length is scaled by it.
    // UTF-16 needs at most two units of two bytes for a code point, so 5000 characters take 20000
    // octets.
    text->SetEncoding(Orvex::Support::ENC_UTF_16LE);
    AEMetadataUtils::CalcOctetLength(SE::SE_OP_PLUS, 5000, left.get(), right.get(), text.get());
    EXPECT_EQ(5000u * Orvex::Support::EncodingInfo::GetMaxCodeUnitsInCodePoint(Orvex::Support::ENC_UTF_16LE) *
                  Orvex::Support::EncodingInfo::GetNumBytesInCodeUnit(Orvex::Support::ENC_UTF_16LE),
        text->GetOctetLength());
    EXPECT_EQ(0u, Raised([&] {
        AEMetadataUtils::CalcOctetLength(SE::SE_OP_MINUS, 1, left.get(), right.get(), text.get());
    }).rfind("InvalidArgument|", 0));
    auto unknown = Typed(SQL_INTEGER);
    // The metadata starts as a valid INTEGER and only then gets a code that matches no type, so
    // the failure comes from the length calculation and names the type UNKNOWN.
    unknown->SetSqlType(12345);
    const std::string raised =
        Raised([&] { AEMetadataUtils::CalcOctetLength(SE::SE_OP_PLUS, 1, left.get(), right.get(), unknown.get()); });
    EXPECT_EQ(0u, raised.rfind("InvalidSqlDataType|UNKNOWN|AETree/AEMetadataUtils|", 0)) << raised;
}

// Each side is given as type, precision, scale and length, followed by the same four values for
// the result. A precision of 0 in the result means that precision and scale are not checked.
struct UnionCase
{
    const char* m_name;
    short m_leftType;
    short m_leftPrecision;
    short m_leftScale;
    SQLULEN m_leftLength;
    short m_rightType;
    short m_rightPrecision;
    short m_rightScale;
    SQLULEN m_rightLength;
    short m_type;
    short m_precision;
    short m_scale;
    SQLULEN m_length;
};

TEST(AEMetadataUtilsTest, UnionTypes)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    // Character results are always of variable length and switch to the long type above 255, so
    // 255 stays VARCHAR and 256 becomes long. One wide side makes the result wide, and binary data
    // is never promoted, even at 300. DECIMAL reports length 19, whereas NUMERIC reports the left
    // precision, 10. DAY with HOUR TO SECOND spans both ranges as DAY TO SECOND.
    const UnionCase cases[] = {
        {"VARCHAR(200) with VARCHAR(100)", SQL_VARCHAR, 0, 0, 200, SQL_VARCHAR, 0, 0, 100, SQL_VARCHAR, 0, 0, 200},
        {"VARCHAR(200) with VARCHAR(300) is long", SQL_VARCHAR, 0, 0, 200, SQL_VARCHAR, 0, 0, 300,
            SQL_LONGVARCHAR, 0, 0, 300},
        {"CHAR(10) with CHAR(10) is variable", SQL_CHAR, 0, 0, 10, SQL_CHAR, 0, 0, 10, SQL_VARCHAR, 0, 0, 10},
        {"CHAR(255) stays short", SQL_CHAR, 0, 0, 255, SQL_CHAR, 0, 0, 1, SQL_VARCHAR, 0, 0, 255},
        {"WCHAR(256) is long", SQL_WCHAR, 0, 0, 256, SQL_CHAR, 0, 0, 1, SQL_WLONGVARCHAR, 0, 0, 256},
        {"binary is not promoted", SQL_VARBINARY, 0, 0, 300, SQL_BINARY, 0, 0, 10, SQL_VARBINARY, 0, 0, 300},
        {"DECIMAL(10,2) with DECIMAL(5,3)", SQL_DECIMAL, 10, 2, 0, SQL_DECIMAL, 5, 3, 0, SQL_DECIMAL, 11, 3, 19},
        {"NUMERIC takes the left precision as length", SQL_NUMERIC, 10, 2, 0, SQL_NUMERIC, 5, 3, 0, SQL_NUMERIC,
            11, 3, 10},
        {"INTEGER with BIGINT", SQL_INTEGER, 0, 0, 0, SQL_BIGINT, 0, 0, 0, SQL_BIGINT, 0, 0, 20},
        {"intervals take the larger precisions", SQL_INTERVAL_DAY, 0, 0, 2, SQL_INTERVAL_HOUR_TO_SECOND, 3, 0, 5,
            SQL_INTERVAL_DAY_TO_SECOND, 3, 0, 5},
    };
    for (const UnionCase& c : cases)
    {
        auto left = Typed(c.m_leftType, c.m_leftPrecision, c.m_leftScale, c.m_leftLength);
        auto right = Typed(c.m_rightType, c.m_rightPrecision, c.m_rightScale, c.m_rightLength);
        std::unique_ptr<SqlTypeMetadata> result(AEMetadataUtils::CoerceUnionType(left.get(), right.get()));
        // Null is a regular answer for types that cannot be combined, so the test has to stop here
        // before the result is dereferenced.
        ASSERT_NE(nullptr, result) << c.m_name;
        EXPECT_EQ(c.m_type, result->GetSqlType()) << c.m_name;
        if (SQL_BIGINT == c.m_type || SQL_DECIMAL == c.m_type)
        {
            EXPECT_FALSE(result->IsUnsigned()) << c.m_name;
        }
        if (0 != c.m_precision)
        {
            EXPECT_EQ(c.m_precision, result->GetPrecision()) << c.m_name;
            EXPECT_EQ(c.m_scale, result->GetScale()) << c.m_name;
        }
        EXPECT_EQ(c.m_length, result->GetLengthOrIntervalPrecision()) << c.m_name;
    }
    auto date = Typed(SQL_TYPE_DATE);
    auto time = Typed(SQL_TYPE_TIME);
    // There is no common type for date and time or for text and date. The function reports this
    // with null instead of an exception, and callers have to check for it.
    EXPECT_EQ(nullptr, AEMetadataUtils::CoerceUnionType(date.get(), time.get()));
    auto text = Typed(SQL_VARCHAR, 0, 0, 5);
    EXPECT_EQ(nullptr, AEMetadataUtils::CoerceUnionType(text.get(), date.get()));
}

TEST(AEMetadataUtilsTest, ColumnMetadataMerge)
{
    // Each group holds the left value, the right value and the expected merge, for three
    // independent properties that share a row only to save cases.
    struct MergeCase
    {
        Orvex::DSI::DSINullable m_leftNullable;
        Orvex::DSI::DSINullable m_rightNullable;
        Orvex::DSI::DSINullable m_nullable;
        std::int32_t m_leftSearchable;
        std::int32_t m_rightSearchable;
        std::int32_t m_searchable;
        std::int32_t m_leftUpdatable;
        std::int32_t m_rightUpdatable;
        std::int32_t m_updatable;
    };
    using namespace Orvex::DSI;
    // Nullability prefers NULLABLE, then UNKNOWN, and gives NO_NULLS only when both sides have it.
    // Searchability is the smaller value. Updatability is not a minimum: 0 wins over the rest, but
    // 2 with 1 gives 2, so 1 results only from two ones.
    const MergeCase cases[] = {
        {DSI_NULLABLE, DSI_NO_NULLS, DSI_NULLABLE, 3, 1, 1, 1, 1, 1},
        {DSI_NO_NULLS, DSI_NULLABLE_UNKNOWN, DSI_NULLABLE_UNKNOWN, 2, 3, 2, 2, 1, 2},
        {DSI_NULLABLE_UNKNOWN, DSI_NULLABLE, DSI_NULLABLE, 1, 2, 1, 0, 2, 0},
        {DSI_NO_NULLS, DSI_NO_NULLS, DSI_NO_NULLS, 0, 3, 0, 1, 0, 0},
        {DSI_NO_NULLS, DSI_NO_NULLS, DSI_NO_NULLS, 3, 3, 3, 2, 2, 2},
    };
    for (const MergeCase& c : cases)
    {
        DSIColumnMetadata left;
        DSIColumnMetadata right;
        DSIColumnMetadata result;
        left.m_nullable = c.m_leftNullable;
        right.m_nullable = c.m_rightNullable;
        left.m_searchable = c.m_leftSearchable;
        right.m_searchable = c.m_rightSearchable;
        left.m_updatable = c.m_leftUpdatable;
        right.m_updatable = c.m_rightUpdatable;
        // Each of these two flags is set on one side only, so a true result shows that a single
        // side is enough.
        right.m_caseSensitive = true;
        left.m_autoUnique = true;
        AEMetadataUtils::CoerceColumnMetadata(SE::SE_OP_PLUS, SQL_INTEGER, true, left, right, result);
        EXPECT_EQ(c.m_nullable, result.m_nullable);
        EXPECT_EQ(c.m_searchable, result.m_searchable);
        EXPECT_EQ(c.m_updatable, result.m_updatable);
        EXPECT_TRUE(result.m_caseSensitive);
        EXPECT_TRUE(result.m_autoUnique);
    }
}

// The outcome of a collation merge: "<coercibility> <L|R|->" or the raised key.
std::string Collate(SEOperatorID op, std::int32_t l, std::int32_t r, bool equal)
{
    DSIColumnMetadata left;
    DSIColumnMetadata right;
    DSIColumnMetadata result;
    left.m_collatingCoercibility = l;
    right.m_collatingCoercibility = r;
    left.m_collatingSequence.m_language = "de";
    right.m_collatingSequence.m_language = "de";
    if (!equal)
    {
        right.m_collatingSequence.m_isKanaSensitive = true;
    }
    // With equal sequences both sides carry the tag "left", so the reported side is then L and
    // does not tell the operands apart.
    left.m_collatingSequence.m_variant = "left";
    right.m_collatingSequence.m_variant = equal ? "left" : "right";
    result.m_collatingSequence.m_variant = "untouched";
    try
    {
        AEMetadataUtils::CoerceCollatingSequence(op, left, right, result);
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        return e.GetMessageKeyOrText().GetAsUTF8();
    }
    const std::string& variant = result.m_collatingSequence.m_variant;
    std::string side = "untouched" == variant ? "-" : ("right" == variant ? "R" : "L");
    // Only the right side is kana sensitive. Seeing that flag beside the left variant means the
    // result was pieced together from both operands, and "mixed" matches no expected value.
    if (!equal && "L" == side && result.m_collatingSequence.m_isKanaSensitive)
    {
        side = "mixed";
    }
    return std::to_string(result.m_collatingCoercibility) + " " + side;
}

TEST(AEMetadataUtilsTest, CollationsByCoercibility)
{
    const std::string E = "IncompatibleCollations";
    // Row: left coercibility; column: right coercibility; different sequences.
    const std::string inUnion[4][4] = {
        {"0 L", "1 R", "2 R", "3 -"},
        {"1 L", E, "1 L", "1 L"},
        {"2 L", "1 R", "3 -", "3 -"},
        {"3 -", "1 R", "3 -", "3 -"},
    };
    for (std::int32_t l = 0; l < 4; ++l)
    {
        for (std::int32_t r = 0; r < 4; ++r)
        {
            const std::string expected = inUnion[l][r];
            EXPECT_EQ(expected, Collate(SE::SE_OP_UNION, l, r, false)) << l << ", " << r;
            // Outside a union an undecided collation is not tolerated, so each "3 -" cell turns
            // into the error while the other cells stay the same.
            EXPECT_EQ("3 -" == expected ? E : expected, Collate(SE::SE_OP_NONE, l, r, false)) << l << ", " << r;
        }
    }
    // When the sequences are equal there is nothing to resolve: two ones no longer raise an error,
    // and two twos keep level 2 instead of dropping to 3.
    EXPECT_EQ("1 L", Collate(SE::SE_OP_NONE, 1, 1, true));
    EXPECT_EQ("2 L", Collate(SE::SE_OP_NONE, 2, 2, true));
    EXPECT_EQ("2 L", Collate(SE::SE_OP_UNION, 2, 2, true));
}

} // namespace
