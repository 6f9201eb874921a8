/*
 * Gives interval tests a source, a target and a common text form for results. SqlHolder owns an
 * SQL value together with its description, and CInterval binds a patterned SQL_INTERVAL_STRUCT as
 * the application buffer. The Describe functions turn a structure or a value into the same signed
 * field list, and Outcome joins that with the conversion result, so expectations can be compared
 * as strings. RandomIntervalText feeds the parsers with input that is often almost valid.
 */
#pragma once

#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFoldTable.h"
#include "Support/TypedDataWrapper/Conversions/IntervalStructFields.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWIntervalOps.h"

#include <sqlext.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace Orvex {
namespace Support {
namespace IntervalTest {

// An SQL value holder with its own description.
class SqlHolder
{
public:
    explicit SqlHolder(short sqlType, bool isUnsigned = false)
        : m_metadata(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
              sqlType, isUnsigned, TDW_BUFFER_OWNED))
    {
        // The description must exist first, because the data object is created from it.
        SqlDataFactory factory;
        m_data.reset(factory.CreateNewSqlData(m_metadata.get()));
    }

    SqlData& Data() { return *m_data; }
    SqlTypeMetadata& Metadata() { return *m_metadata; }

    // The cast is unchecked: T has to be the type that the buffer holds for the SQL type given to
    // the constructor.
    template <typename T>
    T& Value()
    {
        return *static_cast<T*>(m_data->GetBuffer());
    }

    // The length is set before the buffer pointer is fetched, so the copy uses the pointer that
    // holds after the change. No terminating zero is written.
    void SetText(const std::string& bytes)
    {
        m_data->SetLength(static_cast<unsigned int>(bytes.size()));
        std::memcpy(m_data->GetBuffer(), bytes.data(), bytes.size());
    }

private:
    // Declared before m_data so that it is destroyed after it; the data object was built from this
    // description.
    std::unique_ptr<SqlTypeMetadata> m_metadata;
    std::unique_ptr<SqlData> m_data;
};

// An application buffer holding one SQL_INTERVAL_STRUCT, pre-filled with a
// pattern so that bytes a kernel must not touch can be checked.
class CInterval
{
public:
    explicit CInterval(short cType) : m_data(cType)
    {
        std::memset(&m_structure, 0x5A, sizeof(m_structure));
        // The binding gets the address of this object's own member, so the object must stay where
        // it is while the binding is in use.
        ConversionTest::Bind(m_data, &m_structure, sizeof(m_structure));
        m_data.SetConvertedLength(0);
    }

    SqlCData& Data() { return m_data; }
    SQL_INTERVAL_STRUCT& Structure() { return m_structure; }

    void SetPrecisions(SQLULEN leading, short seconds)
    {
        m_data.GetMetadata().SetLengthOrIntervalPrecision(leading);
        m_data.GetMetadata().SetPrecision(seconds);
    }

private:
    SqlCData m_data;
    SQL_INTERVAL_STRUCT m_structure;
};

// An unknown name records a non-fatal failure and returns the first rule, so the caller still gets
// a valid reference and the test runs on.
inline const IntervalFoldRule& RuleNamed(const std::string& name)
{
    for (const IntervalFoldRule& rule : INTERVAL_FOLD_TABLE)
    {
        if (name == rule.m_name)
        {
            return rule;
        }
    }
    ADD_FAILURE() << "no interval kind " << name;
    return INTERVAL_FOLD_TABLE[0];
}

inline bool HasFraction(const IntervalFoldRule& rule)
{
    return IF_SECOND == rule.m_trailing;
}

// The kind's fields from the leading one, e.g. "-2,1" or "+1,30,500000".
inline std::string DescribeFields(const unsigned int* fields, unsigned int count, bool isNegative)
{
    std::string text = isNegative ? "-" : "+";
    for (unsigned int i = 0; i < count; ++i)
    {
        text += (0 == i ? "" : ",") + std::to_string(fields[i]);
    }
    return text;
}

inline std::string DescribeStructure(SQL_INTERVAL_STRUCT structure, const IntervalFoldRule& rule)
{
    unsigned int fields[5];
    // Relies on the fields being numbered consecutively from the leading to the trailing one, with
    // the fraction right after the seconds. A kind of four fields ending in seconds gives 4 + 1 =
    // 5, which fills the array.
    const unsigned int count = rule.m_trailing - rule.m_leading + 1 + (HasFraction(rule) ? 1 : 0);
    for (unsigned int i = 0; i < count; ++i)
    {
        fields[i] = IntervalStructFields::Field(structure, static_cast<IntervalField>(rule.m_leading + i));
    }
    return DescribeFields(fields, count, SQL_TRUE == structure.interval_sign);
}

template <typename V>
std::string DescribeValue(const V& value)
{
    using Ops = TDWIntervalOps<V>;
    // Room for five fields, so Ops::ALL must not exceed 5.
    unsigned int fields[5];
    for (unsigned int i = 0; i < Ops::ALL; ++i)
    {
        fields[i] = Ops::Field(value, i);
    }
    return DescribeFields(fields, Ops::ALL, Ops::Sign(value));
}

// The value and the result, e.g. "+2,1" or "+1 FractionalTrunc~1"; an
// error alone names the error.
inline std::string Outcome(const std::string& value, const ConversionTest::Result& result)
{
    if (nullptr == result)
    {
        return value;
    }
    // Only for this code are both value and result shown, so a test can check the shortened digits
    // along with the report.
    if (TCR_FRACTIONAL_TRUNCATION == result->GetCode())
    {
        return value + " " + ConversionTest::Describe(result);
    }
    return ConversionTest::Describe(result);
}

// Texts built from digit runs, separators, signs, blanks and a stray letter,
// so that many are near misses of the grammar.
inline std::string RandomIntervalText(std::mt19937& random)
{
    static const char* const PIECES[] = {" ", ":", ".", "-", "+", "x", "  "};
    std::uniform_int_distribution<int> pieceCount(0, 9);
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_int_distribution<int> runLength(1, 11);
    std::uniform_int_distribution<int> digit(0, 9);
    std::string text;
    const int count = pieceCount(random);
    for (int i = 0; i < count; ++i)
    {
        const int choice = pick(random);
        if (choice < 6)
        {
            // Half of the digit runs have 1 to 3 digits, the usual size of trailing fields. The
            // others reach 11, beyond the nine digits the parsers accept.
            const int length = (choice < 3) ? runLength(random) % 3 + 1 : runLength(random);
            for (int d = 0; d < length; ++d)
            {
                text += static_cast<char>('0' + digit(random));
            }
        }
        else
        {
            // The upper bound 6 is the last index of PIECES and must change with the list.
            text += PIECES[std::uniform_int_distribution<int>(0, 6)(random)];
        }
    }
    return text;
}

} // namespace IntervalTest
} // namespace Support
} // namespace Orvex
