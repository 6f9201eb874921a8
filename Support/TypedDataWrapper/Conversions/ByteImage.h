#pragma once

#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include <cstring>
#include <type_traits>
#include <utility>

namespace Orvex
{
namespace Support
{

namespace ByteImageDetail
{

template <typename T, typename = void> struct HasIsValid : std::false_type
{
};

template <typename T>
struct HasIsValid<T, std::void_t<decltype(std::declval<const T&>().IsValid())>> : std::true_type
{
};

// The interval types end with their negative flag and three padding bytes.
template <typename T>
constexpr bool IS_INTERVAL =
    std::is_same<T, TDWSingleFieldInterval>::value || std::is_same<T, TDWYearMonthInterval>::value ||
    std::is_same<T, TDWDayHourInterval>::value || std::is_same<T, TDWDayMinuteInterval>::value ||
    std::is_same<T, TDWDaySecondInterval>::value || std::is_same<T, TDWHourMinuteInterval>::value ||
    std::is_same<T, TDWHourSecondInterval>::value || std::is_same<T, TDWMinuteSecondInterval>::value ||
    std::is_same<T, TDWSecondInterval>::value;

} // namespace ByteImageDetail

// The byte image of a fixed-length SQL value as it travels to and from
// binary data: the value's fields in native (little-endian) order, padding
// written as zeros. An image read from the application is refused unless it
// is a sound value: flags 0 or 1, and the type's own validity rules.
template <typename T> struct ByteImage
{
    static_assert(std::is_trivially_copyable<T>::value, "the image is the value's bytes");
    static constexpr unsigned int SIZE = sizeof(T);

    static void Write(const T& value, unsigned char* image)
    {
        std::memcpy(image, &value, SIZE);
        if constexpr (ByteImageDetail::IS_INTERVAL<T>)
        {
            std::memset(image + SIZE - 3, 0, 3);
        }
    }

    static bool Read(const unsigned char* image, T& value)
    {
        if constexpr (ByteImageDetail::IS_INTERVAL<T>)
        {
            if (image[SIZE - 4] > 1)
            {
                return false;
            }
        }
        std::memcpy(&value, image, SIZE);
        if constexpr (ByteImageDetail::HasIsValid<T>::value)
        {
            return value.IsValid();
        }
        return true;
    }
};

// The time of day travels packed: hour, minute, second, then the fraction.
template <> struct ByteImage<TDWTime>
{
    static constexpr unsigned int SIZE = 10;

    static void Write(const TDWTime& value, unsigned char* image)
    {
        std::memcpy(image, &value.m_hour, 2);
        std::memcpy(image + 2, &value.m_minute, 2);
        std::memcpy(image + 4, &value.m_second, 2);
        std::memcpy(image + 6, &value.m_fraction, 4);
    }

    static bool Read(const unsigned char* image, TDWTime& value)
    {
        std::memcpy(&value.m_hour, image, 2);
        std::memcpy(&value.m_minute, image + 2, 2);
        std::memcpy(&value.m_second, image + 4, 2);
        std::memcpy(&value.m_fraction, image + 6, 4);
        return value.IsValid();
    }
};

// Data1, Data2, Data3, Data4, the validity flag, three zero bytes.
template <> struct ByteImage<TDWGuid>
{
    static constexpr unsigned int SIZE = 20;

    static void Write(const TDWGuid& value, unsigned char* image)
    {
        std::memcpy(image, &value.m_data1, 4);
        std::memcpy(image + 4, &value.m_data2, 2);
        std::memcpy(image + 6, &value.m_data3, 2);
        std::memcpy(image + 8, value.m_data4, 8);
        image[16] = value.m_isSet ? 1 : 0;
        std::memset(image + 17, 0, 3);
    }

    static bool Read(const unsigned char* image, TDWGuid& value)
    {
        if (image[16] > 1)
        {
            return false;
        }
        std::memcpy(&value.m_data1, image, 4);
        std::memcpy(&value.m_data2, image + 4, 2);
        std::memcpy(&value.m_data3, image + 6, 2);
        std::memcpy(value.m_data4, image + 8, 8);
        value.m_isSet = (1 == image[16]);
        return true;
    }
};

// Status, exponent, words in use, then the sixteen register words; the
// words past those in use are written as zeros. A register read from the
// application must be sound: status 0, 2 to 16 words in use, the highest of
// them a sign word (all zeros or all ones).
template <> struct ByteImage<TDWExactNumericType>
{
    static constexpr unsigned int SIZE = 38;
    static_assert(sizeof(NumRegister) == SIZE, "the register is the image");

    static void Write(const TDWExactNumericType& value, unsigned char* image)
    {
        NumRegister copy = value.GetRegister();
        for (unsigned int i = copy.m_length; i < 16; ++i)
        {
            copy.m_words[i] = 0;
        }
        std::memcpy(image, &copy, SIZE);
    }

    static bool Read(const unsigned char* image, TDWExactNumericType& value)
    {
        NumRegister candidate;
        std::memcpy(&candidate, image, SIZE);
        if ((0 != candidate.m_status) || (candidate.m_length < 2) || (candidate.m_length > 16))
        {
            return false;
        }
        const std::uint16_t sign = candidate.m_words[candidate.m_length - 1];
        if ((0 != sign) && (0xFFFF != sign))
        {
            return false;
        }
        value.GetRegister() = candidate;
        return true;
    }
};

} // namespace Support
} // namespace Orvex
