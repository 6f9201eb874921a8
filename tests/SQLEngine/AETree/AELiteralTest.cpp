/*
 * Checks how literal nodes derive their SQL type, size and final kind from their text, and how
 * they log, compare, change type and refuse bad input. The main test is a table of texts placed at
 * the limits where the resulting type changes; the others each look at one behaviour with a few
 * nodes. Interval, null and default nodes are covered last, with attention to who owns their
 * metadata and what a clone shares. Each test sets up the typed-data singletons before it builds a
 * node, and a new test should do the same.
 */
#include "AEValueTestNodes.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace AETestNodes;
namespace SE = Orvex::SQLEngine;
using SE::AELiteral;
using SE::PSLiteralType;

namespace {

// Turns an ErrorException into its key followed by the parameters, joined with bars, for example
// "MaxPrecisionExceeded|1.2.3|72". Other exception types pass through and fail the test, and a
// call that returns normally gives "nothing thrown".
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

// Marks a column of the table that a case does not check. It is negative because zero is a real
// expectation, such as the length of an empty text.
constexpr long SKIP = -1;

// m_kind is what the constructor is given and m_finalKind is what the literal reports afterwards.
// They differ when the text forces another kind, as when a 39-digit decimal becomes approximate.
struct LiteralCase
{
    const char* m_name;
    PSLiteralType m_kind;
    const wchar_t* m_text;
    bool m_isUnsigned;
    short m_type;
    PSLiteralType m_finalKind;
    long m_precision;
    long m_scale;
    long m_length;
    long m_columnSize;
};

TEST(AELiteralTest, TypesFromTheText)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    using namespace Orvex::SQLEngine;
    // Integers change type just past 255 and 65535 when unsigned, and just past 127 and 32767 when
    // signed, so each limit is tested on both sides. 1.5E3 equals 1500 and fits DECIMAL with scale
    // 0, while 1E-50 would need 50 decimals and stays approximate. Character lengths leave out the
    // quotes. A time has 8 characters, and a fraction adds the point and its digits: .123 gives 8
    // + 1 + 3 = 12, but .000 is dropped and leaves 8.
    const LiteralCase cases[] = {
        {"unsigned 255", PS_LITERAL_USINT, L"255", true, SQL_SMALLINT, PS_LITERAL_USINT, SKIP, SKIP, SKIP, 2},
        {"unsigned 256", PS_LITERAL_USINT, L"256", true, SQL_INTEGER, PS_LITERAL_USINT, SKIP, SKIP, SKIP, 4},
        {"unsigned 65535", PS_LITERAL_USINT, L"65535", true, SQL_INTEGER, PS_LITERAL_USINT, SKIP, SKIP, SKIP, 4},
        {"unsigned 65536", PS_LITERAL_USINT, L"65536", true, SQL_BIGINT, PS_LITERAL_USINT, SKIP, SKIP, SKIP, 8},
        {"signed 127", PS_LITERAL_USINT, L"127", false, SQL_SMALLINT, PS_LITERAL_USINT, SKIP, SKIP, SKIP, 2},
        {"signed 128", PS_LITERAL_USINT, L"128", false, SQL_INTEGER, PS_LITERAL_USINT, SKIP, SKIP, SKIP, 4},
        {"signed 32767", PS_LITERAL_USINT, L"32767", false, SQL_INTEGER, PS_LITERAL_USINT, SKIP, SKIP, SKIP, 4},
        {"signed 32768", PS_LITERAL_USINT, L"32768", false, SQL_BIGINT, PS_LITERAL_USINT, SKIP, SKIP, SKIP, 8},
        {"38 digits", PS_LITERAL_DECIMAL, L"12345678901234567890123456789012345678", true, SQL_DECIMAL,
            PS_LITERAL_DECIMAL, SKIP, 0, SKIP, 38},
        {"39 digits", PS_LITERAL_DECIMAL, L"123456789012345678901234567890123456789", true, SQL_DOUBLE,
            PS_LITERAL_APPROXNUM, SKIP, 0, SKIP, SKIP},
        {"12.50 keeps its scale", PS_LITERAL_DECIMAL, L"12.50", true, SQL_DECIMAL, PS_LITERAL_DECIMAL, SKIP, 2, SKIP,
            SKIP},
        {"1.5E3 is exact", PS_LITERAL_APPROXNUM, L"1.5E3", true, SQL_DECIMAL, PS_LITERAL_DECIMAL, SKIP, 0, SKIP, SKIP},
        {"1E-50 is too precise for DECIMAL", PS_LITERAL_APPROXNUM, L"1E-50", true, SQL_DOUBLE, PS_LITERAL_APPROXNUM,
            SKIP, 50, SKIP, SKIP},
        {"'' is an empty text", PS_LITERAL_CHARSTR, L"''", true, SQL_CHAR, PS_LITERAL_CHARSTR, SKIP, SKIP, 0, 0},
        {"'abc'", PS_LITERAL_CHARSTR, L"'abc'", true, SQL_CHAR, PS_LITERAL_CHARSTR, SKIP, SKIP, 3, 3},
        {"a type keyword is text", PS_LITERAL_DATATYPE, L"INTEGER", true, SQL_CHAR, PS_LITERAL_CHARSTR, SKIP, SKIP,
            7, 7},
        {"binary", PS_LITERAL_BINARY, L"0A1B", true, SQL_LONGVARBINARY, PS_LITERAL_BINARY, SKIP, SKIP, 4, 4},
        {"date", PS_LITERAL_DATE, L"'2001-02-03'", true, SQL_TYPE_DATE, PS_LITERAL_DATE, SKIP, SKIP, SKIP, SKIP},
        {"time", PS_LITERAL_TIME, L"'10:00:00'", true, SQL_TYPE_TIME, PS_LITERAL_TIME, 0, SKIP, 8, 8},
        {"time with a fraction", PS_LITERAL_TIME, L"'10:00:00.123'", true, SQL_TYPE_TIME, PS_LITERAL_TIME, 3, SKIP,
            12, 12},
        {"time with a zero fraction", PS_LITERAL_TIME, L"'10:00:00.000'", true, SQL_TYPE_TIME, PS_LITERAL_TIME, 0,
            SKIP, 8, 8},
        {"timestamp", PS_LITERAL_TIMESTAMP, L"'2001-02-03 10:00:00'", true, SQL_TYPE_TIMESTAMP,
            PS_LITERAL_TIMESTAMP, 0, SKIP, 19, 19},
        {"timestamp with .5", PS_LITERAL_TIMESTAMP, L"'2001-02-03 10:00:00.5'", true, SQL_TYPE_TIMESTAMP,
            PS_LITERAL_TIMESTAMP, 1, SKIP, 21, 21},
        {"guid", PS_LITERAL_GUID, L"'12345678-1234-1234-1234-123456789ABC'", true, SQL_GUID, PS_LITERAL_GUID, SKIP,
            SKIP, SKIP, SKIP},
    };
    for (const LiteralCase& c : cases)
    {
        // The third argument selects wide character data and is off here; the last one is the
        // unsigned flag that moves the integer limits.
        AELiteral literal(c.m_kind, orvex_wstring(c.m_text), false, false, c.m_isUnsigned);
        SqlTypeMetadata* type = literal.GetMetadata();
        EXPECT_EQ(c.m_type, type->GetSqlType()) << c.m_name;
        EXPECT_EQ(c.m_finalKind, literal.GetLiteralType()) << c.m_name;
        EXPECT_EQ(0, literal.GetCollatingCoercibility()) << c.m_name;
        if (SKIP != c.m_precision)
        {
            EXPECT_EQ(c.m_precision, type->GetPrecision()) << c.m_name;
        }
        if (SKIP != c.m_scale)
        {
            EXPECT_EQ(c.m_scale, type->GetScale()) << c.m_name;
        }
        if (SKIP != c.m_length)
        {
            // The cast is made only after the SKIP test, because -1 would turn into a huge
            // unsigned value.
            EXPECT_EQ(static_cast<SQLULEN>(c.m_length), type->GetLengthOrIntervalPrecision()) << c.m_name;
        }
        if (SKIP != c.m_columnSize)
        {
            EXPECT_EQ(static_cast<std::uintptr_t>(c.m_columnSize), literal.GetColumnSize()) << c.m_name;
        }
        // The sign is compared for integer literals alone; the flag in the other rows is just a
        // constructor argument.
        if (SE::PS_LITERAL_USINT == c.m_finalKind)
        {
            EXPECT_EQ(c.m_isUnsigned, type->IsUnsigned()) << c.m_name;
        }
    }
}

TEST(AELiteralTest, TextsAndRefusals)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    using namespace Orvex::SQLEngine;
    AELiteral wide(PS_LITERAL_CHARSTR, orvex_wstring(L"'it'"), true, false, true);
    EXPECT_EQ(SQL_WCHAR, wide.GetMetadata()->GetSqlType());
    // The quotes are removed from the stored value, and both the value and the log show the bare
    // text.
    EXPECT_EQ(orvex_wstring(L"it"), wide.GetLiteralValue());
    EXPECT_EQ(orvex_wstring(L"AELiteral: it; Character String Literal"), wide.GetLogString());
    EXPECT_EQ(orvex_wstring(L"AELiteral: 5; Unsigned Integer Literal"),
        AELiteral(PS_LITERAL_USINT, orvex_wstring(L"5"), false, false, true).GetLogString());
    EXPECT_EQ(orvex_wstring(L"AELiteral: 5; Signed Integer Literal"),
        AELiteral(PS_LITERAL_USINT, orvex_wstring(L"5"), false, false, false).GetLogString());

    // rfind with position 0 matches only at the start, so a result of 0 means the message begins
    // with this prefix. A wholly empty text is refused, unlike the quoted '' that stands for an
    // empty string.
    EXPECT_EQ(0u, Raised([] { AELiteral(PS_LITERAL_CHARSTR, orvex_wstring(L""), false, false, true); })
                      .rfind("InvalidArgument|", 0));
    EXPECT_EQ("MaxPrecisionExceeded|1.2.3|72",
        Raised([] { AELiteral(PS_LITERAL_DECIMAL, orvex_wstring(L"1.2.3"), false, false, true); }));
    // Its 301 digits are too many for DECIMAL.
    AELiteral huge(PS_LITERAL_APPROXNUM, orvex_wstring(L"1E300"), false, false, true);
    EXPECT_EQ(SQL_DOUBLE, huge.GetMetadata()->GetSqlType());
    EXPECT_EQ(SE::PS_LITERAL_APPROXNUM, huge.GetLiteralType());
    // 1E300 is a whole number, so its scale is 0 even though it stays approximate.
    EXPECT_EQ(0, huge.GetMetadata()->GetScale());
    // Month 13 and day 40 do not exist. Only the fact of an error is fixed here, not its key.
    EXPECT_NE("nothing thrown", Raised([] { AELiteral(PS_LITERAL_DATE, orvex_wstring(L"'2001-13-40'"), false, false, true); }));
    EXPECT_EQ(0u, Raised([] { AELiteral(PS_LITERAL_NULL, orvex_wstring(L"x"), false, false, true); })
                      .rfind("InvalidArgument|", 0));
}

TEST(AELiteralTest, Retyping)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    using namespace Orvex::SQLEngine;
    AELiteral seven(PS_LITERAL_USINT, orvex_wstring(L"7"), false, false, true);
    SqlTypeMetadata* before = seven.GetMetadata();
    // 7 is already SMALLINT, so asking for that type again keeps the same metadata object.
    seven.UpdateSqlType(SQL_SMALLINT);
    EXPECT_EQ(before, seven.GetMetadata());
    seven.UpdateSqlType(SQL_DECIMAL);
    EXPECT_EQ(SQL_DECIMAL, seven.GetMetadata()->GetSqlType());
    EXPECT_EQ(PS_LITERAL_DECIMAL, seven.GetLiteralType());
    // The new DECIMAL gets precision 38 and scale 0, not the single digit that the text 7 would
    // need.
    EXPECT_EQ(0, seven.GetMetadata()->GetScale());
    EXPECT_EQ(38, seven.GetMetadata()->GetPrecision());
    seven.UpdateSqlType(SQL_DOUBLE);
    EXPECT_EQ(PS_LITERAL_APPROXNUM, seven.GetLiteralType());

    // The character text is measured again as a timestamp: .25 gives precision 2, and the length
    // is 19 + 1 + 2 = 22.
    AELiteral stamp(PS_LITERAL_CHARSTR, orvex_wstring(L"'2001-01-01 10:00:00.25'"), false, false, true);
    stamp.UpdateSqlType(SQL_TYPE_TIMESTAMP);
    EXPECT_EQ(PS_LITERAL_TIMESTAMP, stamp.GetLiteralType());
    EXPECT_EQ(2, stamp.GetMetadata()->GetPrecision());
    EXPECT_EQ(22u, stamp.GetMetadata()->GetLengthOrIntervalPrecision());
}

TEST(AELiteralTest, Equality)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    using namespace Orvex::SQLEngine;
    // The temporaries live until the end of the full expression, so the raw pointer passed to
    // IsEqual stays valid during the comparison.
    const auto make = [](PSLiteralType kind, const wchar_t* text) {
        return std::make_unique<AELiteral>(kind, orvex_wstring(text), false, false, true);
    };
    // Approximate texts compare without case while they stay approximate; 1.5E3 becomes exact.
    EXPECT_TRUE(make(PS_LITERAL_APPROXNUM, L"1E-50")->IsEqual(make(PS_LITERAL_APPROXNUM, L"1e-50").get()));
    // Both texts mean 1500, yet they are unequal: once a literal is exact, the case of its
    // exponent letter counts.
    EXPECT_FALSE(make(PS_LITERAL_APPROXNUM, L"1.5E3")->IsEqual(make(PS_LITERAL_APPROXNUM, L"1.5e3").get()));
    EXPECT_TRUE(make(PS_LITERAL_GUID, L"12345678-1234-1234-1234-123456789abc")
                    ->IsEqual(make(PS_LITERAL_GUID, L"12345678-1234-1234-1234-123456789ABC").get()));
    EXPECT_FALSE(make(PS_LITERAL_CHARSTR, L"'a'")->IsEqual(make(PS_LITERAL_CHARSTR, L"'A'").get()));
    EXPECT_TRUE(make(PS_LITERAL_CHARSTR, L"'a'")->IsEquivalent(make(PS_LITERAL_CHARSTR, L"'a'").get()));
    auto binary = make(PS_LITERAL_BINARY, L"0A");
    std::unique_ptr<AENode> copy(binary->Clone());
    // A binary literal does not even equal its own clone, so equality cannot be used to recognise
    // copies of it.
    EXPECT_FALSE(binary->IsEqual(copy.get()));
    // The kind is part of equality, so the integer 1 and the decimal 1 differ. The next line shows
    // that a null argument gives false.
    EXPECT_FALSE(make(PS_LITERAL_USINT, L"1")->IsEqual(make(PS_LITERAL_DECIMAL, L"1").get()));
    EXPECT_FALSE(make(PS_LITERAL_USINT, L"1")->IsEqual(nullptr));
}

TEST(AELiteralTest, IntervalNullAndDefault)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    using namespace Orvex::SQLEngine;
    // The last two arguments are the precision of the leading field, read back as 4, and that of
    // the fractional seconds, read back as 3. Unlike AELiteral, the log keeps the quotes.
    AEIntervalLiteral interval(PS_LITERAL_INTERVAL_DAY_TO_SECOND, orvex_wstring(L"'1 02:03:04.5'"), 4, 3);
    EXPECT_EQ(SQL_INTERVAL_DAY_TO_SECOND, interval.GetMetadata()->GetSqlType());
    EXPECT_EQ(4u, interval.GetMetadata()->GetLengthOrIntervalPrecision());
    EXPECT_EQ(3, interval.GetMetadata()->GetPrecision());
    EXPECT_EQ(orvex_wstring(L"AEIntervalLiteral: '1 02:03:04.5'; Day-Second Interval"), interval.GetLogString());
    // Equality looks at kind and text but not at the precisions: 2 and 0 still match 4 and 3,
    // while another interval kind does not.
    AEIntervalLiteral same(PS_LITERAL_INTERVAL_DAY_TO_SECOND, orvex_wstring(L"'1 02:03:04.5'"), 2, 0);
    AEIntervalLiteral other(PS_LITERAL_INTERVAL_HOUR_TO_SECOND, orvex_wstring(L"'1 02:03:04.5'"), 4, 3);
    EXPECT_TRUE(interval.IsEqual(&same));
    EXPECT_FALSE(interval.IsEqual(&other));
    // The text is ordinary here; the leading precision of 10 causes the refusal.
    EXPECT_NE("nothing thrown",
        Raised([] { AEIntervalLiteral(PS_LITERAL_INTERVAL_YEAR, orvex_wstring(L"'1'"), 10, 0); }));
    EXPECT_EQ(0u, Raised([] { AEIntervalLiteral(PS_LITERAL_USINT, orvex_wstring(L"1"), 2, 0); })
                      .rfind("InvalidArgument|", 0));
    EXPECT_EQ(0u, Raised([] { AEIntervalLiteral(PS_LITERAL_INTERVAL_YEAR, orvex_wstring(L""), 2, 0); })
                      .rfind("InvalidArgument|", 0));

    AENull null;
    SqlTypeMetadata* nullType = null.GetMetadata();
    EXPECT_EQ(SQL_WCHAR, nullType->GetSqlType());
    EXPECT_EQ(1u, nullType->GetLengthOrIntervalPrecision());
    // Repeated calls return the same object, whereas a clone has metadata of its own.
    EXPECT_EQ(nullType, null.GetMetadata());
    EXPECT_EQ(0, null.GetCollatingCoercibility());
    std::unique_ptr<AENode> nullCopy(null.Clone());
    EXPECT_NE(nullType, nullCopy->GetAsValueExpr()->GetMetadata());

    // A default has no type until one is assigned, so asking too early is an error and not a null
    // result.
    AEDefault byDefault;
    EXPECT_EQ(0u, Raised([&] { byDefault.GetMetadata(); }).rfind("InvalidOperation|GetMetadata|", 0));
    std::unique_ptr<SqlTypeMetadata> target(MakeType(SQL_INTEGER));
    // The node keeps this very pointer, and its clone shares it. The unique_ptr remains the owner,
    // so a node that deleted the metadata as well would free it twice.
    byDefault.SetMetadata(target.get());
    EXPECT_EQ(target.get(), byDefault.GetMetadata());
    std::unique_ptr<AENode> defaultCopy(byDefault.Clone());
    EXPECT_EQ(target.get(), defaultCopy->GetAsValueExpr()->GetMetadata());
    EXPECT_EQ(2, byDefault.GetCollatingCoercibility());
}

} // namespace
