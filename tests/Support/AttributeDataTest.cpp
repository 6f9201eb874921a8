/*
 * Checks three kinds of value holder: attribute data, whose type tag decides which getters may be
 * called; variants, which can be read as text or as range-checked numbers; and connection
 * settings, whose status decides which values they accept. Refused reads and malformed input raise
 * exceptions, so many checks compare the message key that comes out. The attribute factories
 * return raw pointers, which go straight into an AutoPtr so that a check that ends a test early
 * does not leak them. The tests share no state and can run in any order.
 */
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/ConnectionSetting.h"
#include "Support/ErrorException.h"
#include "Support/NumberConversionInvalidDataException.h"
#include "Support/NumberConversionOutOfRangeException.h"
#include "Support/Variant.h"
#include "tests/Support/orvex_wstringPrinter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace Orvex::Support;

namespace {

// Turns a call that should throw into its message key, so that a missing throw shows as a mismatch
// with "no exception". Exceptions of unrelated types pass through and fail the calling test.
std::string KeyOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const ErrorException& e)
    {
        return e.GetMessageKeyOrText().GetAsUTF8();
    }
    return "no exception";
}

} // namespace

// A getter may widen to a type that holds every value of the stored one. Other reads are refused
// by type, whatever the value is.
TEST(AttributeDataTest, GettersWidenOnlyAsAllowed)
{
    AutoPtr<AttributeData> int16(AttributeData::MakeNewInt16AttributeData(-1));
    AutoPtr<AttributeData> uint16(AttributeData::MakeNewUInt16AttributeData(65535));
    AutoPtr<AttributeData> int32(AttributeData::MakeNewInt32AttributeData(-7));
    AutoPtr<AttributeData> uint32(AttributeData::MakeNewUInt32AttributeData(4000000000u));
    AutoPtr<AttributeData> fresh(new AttributeData());

    EXPECT_EQ(int16->GetInt32Value(), -1);
    // 65535 must come back as it is; sign extension of the 16 bits would give -1.
    EXPECT_EQ(uint16->GetInt32Value(), 65535);
    EXPECT_EQ(uint16->GetUInt32Value(), 65535u);
    EXPECT_EQ(int32->GetIntNativeValue(), -7);
    // 4000000000 is above the signed 32-bit maximum of 2147483647, so this value needs the
    // unsigned getter.
    EXPECT_EQ(uint32->GetUIntNativeValue(), 4000000000u);
    // A default-constructed attribute is not untyped: it is an unsigned 32-bit zero.
    EXPECT_EQ(fresh->GetUInt32Value(), 0u);
    EXPECT_EQ(fresh->GetType(), ATTR_UINT32);

    EXPECT_EQ(KeyOf([&] { int32->GetUInt32Value(); }), "InvalidOperation");
    EXPECT_EQ(KeyOf([&] { int16->GetUInt32Value(); }), "InvalidOperation");
    EXPECT_EQ(KeyOf([&] { uint32->GetInt32Value(); }), "InvalidOperation");
    // -7 would fit in 16 bits, but the stored type is 32 bits wide and that alone decides.
    EXPECT_EQ(KeyOf([&] { int32->GetInt16Value(); }), "InvalidOperation");
    EXPECT_EQ(KeyOf([&] { int32->GetWStringValue(); }), "InvalidOperation");
    // A 16-bit value widens through GetInt32Value but not through the native getter, so the two
    // are not interchangeable.
    EXPECT_EQ(KeyOf([&] { int16->GetIntNativeValue(); }), "InvalidOperation");
    // Written out instead of going through KeyOf, which drops the parameters and the component id.
    // The first of the three parameters names the refused getter.
    try
    {
        int32->GetPointerValue();
        FAIL() << "a 32-bit integer was read as a pointer";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(e.GetMessageKeyOrText().GetAsUTF8(), "InvalidOperation");
        ASSERT_EQ(e.GetMessageParams().size(), 3u);
        EXPECT_EQ(e.GetMessageParams()[0], orvex_wstring("GetPointerValue"));
        EXPECT_EQ(e.GetComponentId(), 3);
    }
}

TEST(AttributeDataTest, StringsAreOwnedAndCloned)
{
    AutoPtr<AttributeData> text(AttributeData::MakeNewWStringAttributeData(orvex_wstring("dsn")));
    AutoPtr<AttributeData> copy(text->Clone());
    EXPECT_EQ(*copy->GetWStringValue(), orvex_wstring("dsn"));
    // Equal text at different addresses shows that the clone has a string of its own, so either
    // object can be destroyed first.
    EXPECT_NE(copy->GetWStringValue(), text->GetWStringValue());
    // This overload takes over the string allocated here, which is why the test never deletes it.
    AutoPtr<AttributeData> taken(AttributeData::MakeNewWStringAttributeData(new orvex_wstring("x")));
    EXPECT_EQ(*taken->GetWStringValue(), orvex_wstring("x"));
    // The address is copied as a plain number and never dereferenced, so any value will do.
    AutoPtr<AttributeData> pointer(AttributeData::MakeNewPointerAttributeData(0x1234));
    AutoPtr<AttributeData> pointerCopy(pointer->Clone());
    EXPECT_EQ(pointerCopy->GetPointerValue(), 0x1234u);
    EXPECT_EQ(pointerCopy->GetType(), ATTR_POINTER);
}

TEST(AttributeDataTest, ByteImagesAreBounded)
{
    // A string image is a 4-byte length, counted in bytes, followed by UTF-16 text. Here the
    // length is 4 for the two units of "hi", which makes 8 bytes in all, with no terminator.
    unsigned char image[10];
    const std::int32_t length = 4;
    std::memcpy(image, &length, 4);
    std::memcpy(image + 4, u"hi", 4);
    AutoPtr<AttributeData> text(AttributeData::MakeNewAttributeDataFromOrvexByte(ATTR_WSTRING, image, 8));
    EXPECT_EQ(*text->GetWStringValue(), orvex_wstring("hi"));

    // Fixed-size types have no length prefix; the image is just the 2 bytes of the number.
    const std::int16_t number = -3;
    AutoPtr<AttributeData> int16(AttributeData::MakeNewAttributeDataFromOrvexByte(ATTR_INT16, &number, 2));
    EXPECT_EQ(int16->GetInt16Value(), -3);

    // The prefix claims 100 bytes while only 6 of the 10 follow it, so the read must stop before
    // it leaves the buffer.
    const std::int32_t tooLong = 100;
    std::memcpy(image, &tooLong, 4);
    EXPECT_EQ(KeyOf([&] { AttributeData::MakeNewAttributeDataFromOrvexByte(ATTR_WSTRING, image, 10); }),
              "ProblemExtractingLength");
    // 3 bytes would fit into the remaining 6, but they are not a whole number of 2-byte units.
    const std::int32_t odd = 3;
    std::memcpy(image, &odd, 4);
    EXPECT_EQ(KeyOf([&] { AttributeData::MakeNewAttributeDataFromOrvexByte(ATTR_WSTRING, image, 10); }),
              "ProblemExtractingLength");
    // A length of zero is an error too and does not give an empty string.
    const std::int32_t zero = 0;
    std::memcpy(image, &zero, 4);
    EXPECT_EQ(KeyOf([&] { AttributeData::MakeNewAttributeDataFromOrvexByte(ATTR_WSTRING, image, 10); }),
              "ProblemExtractingLength");
    // Fixed-size types are bounded as well: 2 bytes are too few for a 32-bit integer.
    EXPECT_EQ(KeyOf([&] { AttributeData::MakeNewAttributeDataFromOrvexByte(ATTR_INT32, image, 2); }),
              "ProblemExtractingLength");
    // Pointers cannot be made from an image at all, so the type is refused however many bytes
    // there are.
    EXPECT_EQ(KeyOf([&] { AttributeData::MakeNewAttributeDataFromOrvexByte(ATTR_POINTER, image, 10); }),
              "AttrTypeNotSupported");
    // An unknown type gives the same key as a pointer; the component id is 1 here, where a refused
    // getter reports 3.
    try
    {
        AttributeData::MakeNewAttributeDataFromOrvexByte(static_cast<AttributeType>(1), image, 10);
        FAIL() << "an unknown attribute type was read";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(e.GetMessageKeyOrText().GetAsUTF8(), "AttrTypeNotSupported");
        EXPECT_EQ(e.GetComponentId(), 1);
    }
}

TEST(VariantTest, TextAndTag)
{
    struct Case
    {
        Variant m_value;
        const char* m_text;
        Variant::ValueType m_type;
    };
    // The casts pick the constructor and so the tag; a bare 7 would be an int. The smallest 64-bit
    // value is written as a subtraction because 9223372036854775808 does not fit in a signed
    // literal.
    const Case cases[] = {
        {Variant(orvex_wstring("w")), "w", Variant::TYPE_WSTRING},
        {Variant(std::string("n")), "n", Variant::TYPE_STRING},
        {Variant(static_cast<std::uint16_t>(65535)), "65535", Variant::TYPE_UINT16},
        {Variant(static_cast<std::uint32_t>(7)), "7", Variant::TYPE_UINT32},
        {Variant(static_cast<std::uint64_t>(18446744073709551615ull)), "18446744073709551615", Variant::TYPE_UINT64},
        {Variant(static_cast<std::int16_t>(-32768)), "-32768", Variant::TYPE_INT16},
        {Variant(static_cast<std::int32_t>(-12)), "-12", Variant::TYPE_INT32},
        {Variant(static_cast<std::int64_t>(-9223372036854775807ll - 1)), "-9223372036854775808", Variant::TYPE_INT64},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_text);
        EXPECT_EQ(c.m_value.GetWStringValue(), orvex_wstring(c.m_text));
        EXPECT_EQ(c.m_value.GetStringValue(), c.m_text);
        EXPECT_EQ(c.m_value.GetValueType(), c.m_type);
    }
    // A variant without a value has null text.
    const Variant none;
    EXPECT_EQ(none.GetValueType(), Variant::TYPE_NULL);
    EXPECT_TRUE(none.GetWStringValue().IsNull());

    Variant assigned;
    // Assignment replaces the tag along with the value, here from null to 32-bit integer.
    assigned = static_cast<std::int32_t>(5);
    EXPECT_EQ(assigned.GetValueType(), Variant::TYPE_INT32);
    // Equality goes by the text and ignores the tag: the integer 5 equals a variant made from "5".
    EXPECT_TRUE(assigned == Variant("5"));
    EXPECT_TRUE(Variant("a") < Variant("b"));
    EXPECT_TRUE(Variant("a") != Variant("b"));
}

// Unlike attribute data, a variant converts to any number type that can hold its value, so -12
// stored in 32 bits can be read as 16 bits.
TEST(VariantTest, StrictNumberReads)
{
    const Variant minus12(static_cast<std::int32_t>(-12));
    EXPECT_EQ(minus12.GetInt32Value(), -12);
    EXPECT_EQ(minus12.GetInt16Value(), -12);
    EXPECT_EQ(minus12.GetIntNativeValue(), -12);
    // A negative number read as unsigned counts as out of range, not as invalid data, and has a
    // message key of its own.
    try
    {
        minus12.GetUInt32Value();
        FAIL();
    }
    catch (const NumberConversionOutOfRangeException& e)
    {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("StrToNumConvFailedUnsigned"));
    }
    // 65535 is the largest unsigned 16-bit value; 65536 below is one past it and must throw
    // instead of wrapping to 0.
    EXPECT_EQ(Variant("65535").GetUInt16Value(), 65535);
    EXPECT_EQ(Variant("4294967295").GetUIntNativeValue(), 4294967295u);
    EXPECT_THROW(Variant("65536").GetUInt16Value(), NumberConversionOutOfRangeException);
    // The whole text must be a number: neither a trailing letter nor a leading blank is skipped.
    EXPECT_THROW(Variant("12x").GetInt32Value(), NumberConversionInvalidDataException);
    EXPECT_THROW(Variant(" 1").GetInt32Value(), ErrorException);
}

TEST(ConnectionSettingTest, ValuesFollowTheStatus)
{
    ConnectionSetting optional;
    EXPECT_TRUE(optional.IsOptional());
    // A null variant is dropped on insertion, so the list stays empty.
    optional.InsertValue(Variant());
    EXPECT_TRUE(optional.GetValues().empty());
    optional.InsertValue(Variant("a"));
    optional.InsertValue(Variant("b"));
    EXPECT_EQ(optional.GetValues().size(), 2u);
    optional.SetValues({});
    optional.SetValues({Variant("c"), Variant()});
    EXPECT_EQ(optional.GetValues().size(), 2u);
    // A list of one replaces what was held, so the count falls from 2 to 1.
    optional.SetValues({Variant("c")});
    EXPECT_EQ(optional.GetValues().size(), 1u);

    ConnectionSetting processed(SETTING_PROCESSED);
    EXPECT_TRUE(processed.IsProcessed());
    // A processed setting keeps its first value, and later insertions are ignored without an
    // error.
    processed.InsertValue(Variant("first"));
    processed.InsertValue(Variant("second"));
    ASSERT_EQ(processed.GetValues().size(), 1u);
    EXPECT_EQ(processed.GetValues()[0].GetWStringValue(), orvex_wstring("first"));
    // A list of two leaves the held value alone, whereas the list of one below replaces it.
    processed.SetValues({Variant("x"), Variant("y")});
    EXPECT_EQ(processed.GetValues()[0].GetWStringValue(), orvex_wstring("first"));
    processed.SetValues({Variant("only")});
    EXPECT_EQ(processed.GetValues()[0].GetWStringValue(), orvex_wstring("only"));

    ConnectionSetting required(SETTING_REQUIRED);
    EXPECT_TRUE(required.IsRequired());
    required.SetLabel("UID");
    orvex_wstring label;
    required.GetLabel(label);
    EXPECT_EQ(label, orvex_wstring("UID"));
    // The copy has its own status: changing it leaves the source required.
    ConnectionSetting copy(required);
    copy.SetStatus(SETTING_PROCESSED);
    EXPECT_EQ(copy.GetStatus(), SETTING_PROCESSED);
    EXPECT_TRUE(required.IsRequired());
}
