/*
 * Checks how TypeConverter turns raw buffers, described by an ODBC type code, into narrow and wide
 * strings, and how it writes SqlData holders as UTF-8. The wrappers Narrow and Wide fix the
 * arguments that don't vary and bring both results to std::string, so the same literals serve for
 * either form. The holder test needs the typed data singletons in place first. A last test covers
 * reading integers out of pointer values. Many expected values look alike in both forms, but
 * binary length limits and times differ on purpose.
 */
#include "Support/TypeConverter.h"

#include "Support/InvalidArgumentException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/VoidPtrConverter.h"

#include "TypedDataWrapper/TypedDataTestSupport.h"
#include "orvex_wstringPrinter.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstring>
#include <memory>

using namespace Orvex::Support;

namespace
{
    // The 0 passed between precision and isUnsigned is the same for every call. Length and maximum
    // are separate because the shorter of them limits character data.
    std::string Narrow(const void* value, short sqlType, unsigned length, unsigned maxLength, short precision = 0,
                       bool isUnsigned = false)
    {
        return TypeConverter::ConvertToString(value, sqlType, length, maxLength, precision, 0, isUnsigned);
    }

    std::string Wide(const void* value, short sqlType, unsigned length, unsigned maxLength, short precision = 0,
                     bool isUnsigned = false)
    {
        // Converted to UTF-8 so that wide results compare with plain byte literals.
        return TypeConverter::ConvertToWString(value, sqlType, length, maxLength, precision, 0, isUnsigned).GetAsUTF8();
    }
}

TEST(TypeConverter, NumbersInTheirWidth)
{
    // One bit pattern, two readings: 0xFF is -1 as a signed byte and 255 as an unsigned one.
    const unsigned char byte = 0xFF;
    EXPECT_EQ(Narrow(&byte, SQL_TINYINT, 1, 1), "-1");
    EXPECT_EQ(Narrow(&byte, SQL_TINYINT, 1, 1, 0, true), "255");
    const short minusTwo = -2;
    // In 16 bits -2 is 65536 - 2 = 65534. Widening with the sign before the unsigned reading would
    // give a far larger number.
    EXPECT_EQ(Narrow(&minusTwo, SQL_SMALLINT, 2, 2, 0, true), "65534");
    // The lowest int is written as a difference because 2147483648 itself doesn't fit an int.
    const int big = -2147483647 - 1;
    EXPECT_EQ(Wide(&big, SQL_INTEGER, 4, 4), "-2147483648");
    const long long bigint = -1;
    // All 64 bits set, so the unsigned reading is 2^64 - 1.
    EXPECT_EQ(Narrow(&bigint, SQL_BIGINT, 8, 8, 0, true), "18446744073709551615");
    const float real = 0.1f;
    // As a double, 0.1f is about 0.100000001. The text must stop at the digits a float really
    // carries.
    EXPECT_EQ(Narrow(&real, SQL_REAL, 4, 4), "0.1");
    const double one5 = 1.5;
    EXPECT_EQ(Narrow(&one5, SQL_FLOAT, 8, 8), "1.5");
    EXPECT_EQ(Wide(&one5, SQL_FLOAT, 8, 8), "1.5");
    EXPECT_EQ(Narrow(&one5, SQL_DOUBLE, 8, 8), "1.5");
}

TEST(TypeConverter, CharacterBinaryAndBit)
{
    const char text[] = "abcdef";
    // Here the maximum of 4 is below the length of 6 and cuts the text; in the next call the
    // length of 3 is the lower one.
    EXPECT_EQ(Narrow(text, SQL_VARCHAR, 6, 4), "abcd");
    EXPECT_EQ(Wide(text, SQL_CHAR, 3, 10), "abc");
    // Wide data is decoded in the database's wide encoding; the narrow form re-encodes it in the
    // application encoding.
    const EncodingType previous = orvex_wstring::s_databaseWCharEncoding;
    // This is static state shared with the other tests in the process, so it is put back below.
    orvex_wstring::s_databaseWCharEncoding = ENC_UTF_16LE;
    const char16_t wide[] = u"h\u00e9llo";
    // Lengths are in bytes: 10 bytes are five UTF-16 units. The next call passes 4 bytes, which is
    // two units, and the accented letter becomes the two bytes C3 A9.
    EXPECT_EQ(Wide(wide, SQL_WVARCHAR, 10, 10), "h\xc3\xa9llo");
    EXPECT_EQ(Narrow(wide, SQL_WCHAR, 4, 100), "h\xc3\xa9");
    orvex_wstring::s_databaseWCharEncoding = previous;

    const unsigned char bytes[] = {0x0A, 0xFF, 0x10};
    EXPECT_EQ(Narrow(bytes, SQL_BINARY, 2, 10), "0AFF");
    // The narrow form takes half the maximum plus one bytes; the wide one cuts to the maximum.
    EXPECT_EQ(Narrow(bytes, SQL_VARBINARY, 3, 2), "0AFF");
    // With a maximum of 3 the six digits "0AFF10" are cut to "0AF", in the middle of a byte. The
    // narrow call above took 2 / 2 + 1 = 2 bytes, so its four digits exceed its maximum of 2.
    EXPECT_EQ(Wide(bytes, SQL_VARBINARY, 3, 3), "0AF");
    EXPECT_EQ(Wide(bytes, SQL_LONGVARBINARY, 3, 100), "0AFF10");

    const unsigned char bit = 1;
    EXPECT_EQ(Narrow(&bit, SQL_BIT, 1, 1), "1");
}

TEST(TypeConverter, ExactNumericsWithALeadingZero)
{
    // The source text has no digit before the point, and both forms must add the zero after the
    // sign.
    const TDWExactNumericType fraction("-.125", true);
    // The value is a TDWExactNumericType object, so length and maximum are the object's size, not
    // a number of digits.
    EXPECT_EQ(Narrow(&fraction, SQL_DECIMAL, sizeof(fraction), sizeof(fraction)), "-0.125");
    EXPECT_EQ(Wide(&fraction, SQL_NUMERIC, sizeof(fraction), sizeof(fraction)), "-0.125");
    const TDWExactNumericType whole(12345);
    EXPECT_EQ(Narrow(&whole, SQL_NUMERIC, sizeof(whole), sizeof(whole)), "12345");
}

TEST(TypeConverter, DatesTimesAndTimestamps)
{
    const TDWDate date(2024, 2, 29);
    EXPECT_EQ(Narrow(&date, SQL_TYPE_DATE, sizeof(date), sizeof(date)), "2024-02-29");
    EXPECT_EQ(Wide(&date, SQL_DATE, sizeof(date), sizeof(date)), "2024-02-29");
    const TDWTime time(13, 5, 9, 123456789);
    // Precision 3 keeps the first three of the nine fraction digits.
    EXPECT_EQ(Narrow(&time, SQL_TYPE_TIME, sizeof(time), sizeof(time), 3), "13:05:09.123");
    // The same time and precision, but the wide form with SQL_TIME is expected without a fraction.
    // The wide timestamp further down does keep its fraction.
    EXPECT_EQ(Wide(&time, SQL_TIME, sizeof(time), sizeof(time), 3), "13:05:09");
    const TDWTimestamp stamp(2024, 2, 29, 13, 5, 9, 123456789);
    EXPECT_EQ(Narrow(&stamp, SQL_TYPE_TIMESTAMP, sizeof(stamp), sizeof(stamp), 2), "2024-02-29 13:05:09.12");
    EXPECT_EQ(Wide(&stamp, SQL_TIMESTAMP, sizeof(stamp), sizeof(stamp), 2), "2024-02-29 13:05:09.12");
}

TEST(TypeConverter, OtherTypesAreInvalidArguments)
{
    const unsigned char guid[16] = {};
    for (const short sqlType : {short(SQL_GUID), short(SQL_INTERVAL_DAY), short(1234)})
    {
        SCOPED_TRACE(sqlType);
        // Without this flag a call that returned normally would skip the catch block and the test
        // would pass.
        bool thrown = false;
        try
        {
            Narrow(guid, sqlType, 16, 16);
        }
        catch (const InvalidArgumentException& e)
        {
            thrown = true;
            EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("InvalidArgumentParam"));
            // The first parameter names the argument that was refused, so callers see that the
            // type code is at fault and not the data.
            EXPECT_EQ(e.GetMessageParams().at(0), orvex_wstring("in_sqlType"));
        }
        EXPECT_TRUE(thrown);
        EXPECT_THROW(Wide(guid, sqlType, 16, 16), InvalidArgumentException);
    }
}

TEST(TypeConverter, HolderValuesAsUtf8)
{
    // Must come first: metadataOf goes through the metadata factory's s_instance.
    TypedDataTest::EnsureTypedDataSingletons();
    SqlDataFactory factory;
    auto metadataOf = [](short sqlType) {
        return std::unique_ptr<SqlTypeMetadata>(
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(sqlType, false,
                                                                                             TDW_BUFFER_OWNED));
    };

    // Each metadata object is declared before the data built from its raw pointer, so it is
    // destroyed after it.
    auto binaryType = metadataOf(SQL_VARBINARY);
    std::unique_ptr<SqlData> binary(factory.CreateNewSqlData(binaryType.get()));
    const unsigned char bytes[] = {0x00, 0xAB, 0x7F};
    // The length is set before the buffer is asked for, so the pointer used for the copy is taken
    // after any change the length may bring.
    binary->SetLength(3);
    std::memcpy(binary->GetBuffer(), bytes, 3);
    std::string out = "unchanged";
    TypeConverter::ConvertToUTF8String(*binary, out);
    EXPECT_EQ(out, "00AB7F");

    binary->SetLength(0);
    // The marker text shows whether the converter touched the output. For a length of 0 it must
    // not, so a caller that reuses a string keeps the old content.
    out = "unchanged";
    TypeConverter::ConvertToUTF8String(*binary, out);
    EXPECT_EQ(out, "unchanged");

    auto wideType = metadataOf(SQL_WVARCHAR);
    // A holder's wide text is decoded by the encoding in its own metadata, so the static database
    // encoding isn't set here.
    wideType->SetEncoding(ENC_UTF_16LE);
    std::unique_ptr<SqlData> wide(factory.CreateNewSqlData(wideType.get()));
    const char16_t text[] = u"\u00e9t\u00e9";
    // Three UTF-16 units of two bytes each.
    wide->SetLength(6);
    std::memcpy(wide->GetBuffer(), text, 6);
    TypeConverter::ConvertToUTF8String(*wide, out);
    EXPECT_EQ(out, "\xc3\xa9t\xc3\xa9");

    auto charType = metadataOf(SQL_VARCHAR);
    charType->SetEncoding(ENC_UTF_8);
    std::unique_ptr<SqlData> narrow(factory.CreateNewSqlData(charType.get()));
    narrow->SetLength(3);
    std::memcpy(narrow->GetBuffer(), "xyz", 3);
    TypeConverter::ConvertToUTF8String(*narrow, out);
    EXPECT_EQ(out, "xyz");

    auto intType = metadataOf(SQL_INTEGER);
    std::unique_ptr<SqlData> integer(factory.CreateNewSqlData(intType.get()));
    const int value = -42;
    // The integer is filled without a SetLength call, unlike the character and binary holders.
    std::memcpy(integer->GetBuffer(), &value, sizeof(value));
    TypeConverter::ConvertToUTF8String(*integer, out);
    EXPECT_EQ(out, "-42");
}

TEST(VoidPtrConverter, ReadsTheLowBitsOfThePointerValue)
{
    // The pointer is never followed; its value is the number. The low 16 bits of 0x1FFFF are
    // 0xFFFF, which is -1 signed and 65535 unsigned, while 32 bits hold the whole value.
    void* value = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1FFFF));
    EXPECT_EQ(VoidPtrConverter::GetInt16FromVoidPtr(value), -1);
    EXPECT_EQ(VoidPtrConverter::GetUInt16FromVoidPtr(value), 65535);
    EXPECT_EQ(VoidPtrConverter::GetInt32FromVoidPtr(value), 0x1FFFF);
    // This value needs 33 bits and so a 64-bit pointer. Its low 32 bits are all ones, giving -1 or
    // 0xFFFFFFFF, and only the handle form keeps the top bit.
    void* high = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1FFFFFFFFull));
    EXPECT_EQ(VoidPtrConverter::GetInt32FromVoidPtr(high), -1);
    EXPECT_EQ(VoidPtrConverter::GetUInt32FromVoidPtr(high), 0xFFFFFFFFu);
    EXPECT_EQ(VoidPtrConverter::GetHandleFromVoidPtr(high), high);
}
