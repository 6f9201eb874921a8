/*
 * Supplies parameter values to the SQL generator without an application or a driver manager. A
 * ValueSets object owns its rows of ValueSource objects and acts as both the iterator and the
 * current set: Next selects a row, and GetParamSources then hands out pointers into it. A row may
 * be read only after Next has returned true. The pointers stay valid as long as the ValueSets
 * object lives and its rows are not changed.
 */
#pragma once

// Parameter sets for the SQL generator: sources that hand out fixed bytes of one SQL type,
// and an iterator over sets that skips the ones marked to be ignored.

#include "DSI/IParameterSet.h"
#include "DSI/IParameterSetIter.h"
#include "DSI/IParameterSource.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Orvex::ImpalaODBC::Test {

// The value and its type are fixed when the source is built. The setters of the interface do
// nothing, so code under test cannot change what a later getter returns.
class ValueSource : public DSI::IParameterSource
{
public:
    // Marking a value as null does not clear its bytes, and GetInputData still returns them, so a
    // reader has to ask IsNull first.
    ValueSource(std::int16_t sqlType, std::string bytes, bool isNull = false, bool isUnsigned = false,
        Support::EncodingType encoding = Support::ENC_UTF_8)
        : m_sqlType(sqlType), m_bytes(std::move(bytes)), m_isNull(isNull), m_isUnsigned(isUnsigned), m_encoding(encoding)
    {
    }

    // Copies the value's bytes as they lie in memory, so T must be trivially copyable and have the
    // layout the reader expects for sqlType. A std::int32_t gives four bytes in the machine's own
    // order.
    template <typename T>
    static ValueSource Of(std::int16_t sqlType, const T& value, bool isUnsigned = false)
    {
        std::string bytes(sizeof(T), '\0');
        std::memcpy(&bytes[0], &value, sizeof(T));
        return ValueSource(sqlType, bytes, false, isUnsigned);
    }

    // A value that is not plain bytes (a decimal), held for the source's lifetime.
    static ValueSource Holding(std::int16_t sqlType, std::shared_ptr<const void> object)
    {
        // The byte string stays empty, so both length getters and GetInputData report 0 for such a
        // value. The reader must know the object's type from sqlType.
        ValueSource source(sqlType, std::string());
        source.m_object = std::move(object);
        return source;
    }

    // A value the application pushes in pieces at execution: its buffer holds none.
    ValueSource& AsPushed()
    {
        // Returning the object lets the call be chained onto a constructor inside a list of
        // sources.
        m_isPushed = true;
        return *this;
    }

    ValueSource& WithNumber(std::uint16_t number)
    {
        // ValueSets does not number its sources, so a test that depends on the number sets it
        // here; otherwise it is 0.
        m_number = number;
        return *this;
    }

    std::int32_t GetIntervalPrecision() override { return 0; }
    std::uint32_t GetLength() override { return static_cast<std::uint32_t>(m_bytes.size()); }
    Support::orvex_wstring GetName() override { return Support::orvex_wstring(""); }
    std::int16_t GetNumPrecRadix() override { return 0; }
    DSI::DSIParameterType GetParameterType() override { return DSI::DSI_PARAM_INPUT; }
    std::int16_t GetPrecision() override { return 0; }
    std::int16_t GetScale() override { return 0; }
    Support::EncodingType GetEncoding() override { return m_encoding; }
    std::int16_t GetSqlType() override { return m_sqlType; }
    DSI::DSINullable IsNullable() override { return DSI::DSI_NULLABLE; }
    bool IsUnsigned() override { return m_isUnsigned; }
    std::uint16_t GetParameterNumber() override { return m_number; }
    bool IsCaseSensitive() override { return false; }
    bool IsUnnamed() override { return true; }
    void SetCaseSensitive(bool) override {}
    void SetIntervalPrecision(std::int32_t) override {}
    void SetLength(std::uint32_t) override {}
    void SetName(const Support::orvex_wstring&) override {}
    void SetParameterType(DSI::DSIParameterType) override {}
    void SetPrecision(std::int16_t) override {}
    void SetScale(std::int16_t) override {}
    void SetEncoding(Support::EncodingType) override {}
    void SetNullable(DSI::DSINullable) override {}
    void SetSQLType(std::int16_t) override {}
    void SetUnnamed(bool) override {}
    std::uint32_t GetOctetLength() override { return static_cast<std::uint32_t>(m_bytes.size()); }
    bool HasBindingChanged() override { return false; }
    void SetUnsigned(bool) override {}
    Support::SqlData* GetSqlDataForOutput() override { return nullptr; }
    bool IsPushedValue() override { return m_isPushed; }
    bool IsNull() override { return m_isNull; }
    bool IsInputDefaultValue() override { return false; }
    const void* GetInputData(std::uint32_t& length) override
    {
        // Tested first, so a pushed value hides any bytes or object the source also holds.
        if (m_isPushed)
        {
            length = 0;
            return nullptr;
        }
        length = static_cast<std::uint32_t>(m_bytes.size());
        // A held object takes precedence over the bytes. The pointer belongs to this source, and
        // for short strings it points inside the source itself, so it is lost when the source is
        // moved.
        return m_object ? m_object.get() : m_bytes.data();
    }
    Support::SqlData* GetInputSqlData() override { return nullptr; }

private:
    std::int16_t m_sqlType;
    std::string m_bytes;
    bool m_isNull;
    bool m_isUnsigned;
    Support::EncodingType m_encoding;
    std::shared_ptr<const void> m_object;
    bool m_isPushed = false;
    std::uint16_t m_number = 0;
};

// Sets 1..N, each a row of sources; Next passes over the sets listed as ignored.
class ValueSets : public DSI::IParameterSetIter, public DSI::IParameterSet
{
public:
    // The ignored numbers count from 1, like the index that Next moves.
    explicit ValueSets(std::vector<std::vector<ValueSource>> sets, std::set<std::uint32_t> ignored = {})
        : m_sets(std::move(sets)), m_ignored(std::move(ignored))
    {
    }

    // With three sets and {1, 3} ignored, the first call stops at 2 and returns true. The second
    // passes over 3, reaches 4 and returns false.
    bool Next() override
    {
        do
        {
            ++m_index;
        } while (m_index <= m_sets.size() && m_ignored.count(m_index) > 0);
        return m_index <= m_sets.size();
    }
    DSI::IParameterSet* GetParameterSet() override { return this; }
    std::uint32_t GetParameterSetIndex() override { return m_index; }
    // Ignored sets are included, so this can be more than the number of times Next returns true.
    std::uint32_t GetParameterSetCount() override { return static_cast<std::uint32_t>(m_sets.size()); }
    bool IsEmpty() override { return m_sets.empty(); }

    void GetParamSources(std::vector<DSI::IParameterSource*>& out) override
    {
        out.clear();
        // The index counts from 1 and is 0 before the first Next, hence the subtraction and the
        // need to call Next first. Iterating by reference makes the pointers refer to the stored
        // sources and not to copies.
        for (ValueSource& source : m_sets[m_index - 1])
        {
            out.push_back(&source);
        }
    }
    std::uint16_t GetTotalNumParams() override { return static_cast<std::uint16_t>(m_sets[m_index - 1].size()); }

private:
    std::vector<std::vector<ValueSource>> m_sets;
    std::set<std::uint32_t> m_ignored;
    std::uint32_t m_index = 0;
};

} // namespace Orvex::ImpalaODBC::Test
