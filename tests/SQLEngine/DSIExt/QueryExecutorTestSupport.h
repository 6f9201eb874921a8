/*
 * Lets a test drive a query executor and then inspect what it did. RecordingManager creates a
 * RecordingSource for each registered parameter, and that source turns the setter calls it
 * receives into strings in m_calls. SetIterator walks numbered parameter sets but returns the same
 * SourceSet each time, so a test that wants other values per set changes the sources from the
 * m_onNext hook. StatusSet keeps the last status written for each set number. The engine answers
 * requests for metadata tables, statements and tables with null or empty pointers.
 */
#pragma once

#include "DSI/IParameterManager.h"
#include "DSI/IParameterSet.h"
#include "DSI/IParameterSetIter.h"
#include "DSI/IParameterSetStatusSet.h"
#include "DSI/IParameterSource.h"
#include "DSI/Metadata/MetadataTestSupport.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Stand-ins for what the ODBC layer hands a query executor: a data engine without tables, a
// parameter source that records how it was described, parameter sets, and a status set.
namespace QueryExecutorTest {

using namespace Orvex;

class BareEngine : public SQLEngine::DSIExtSqlDataEngine
{
public:
    explicit BareEngine(DSI::IStatement* statement) : DSIExtSqlDataEngine(statement, true) { InstallNewContext(); }

    DSI::DSIMetadataSource* MakeNewMetadataTable(DSI::DSIMetadataTableID, const DSI::DSIMetadataRestrictionMap&,
        const Support::orvex_wstring&, const Support::orvex_wstring&, bool) override
    {
        return nullptr;
    }

    DSI::IQueryExecutor* Prepare(const Support::orvex_wstring&) override { return nullptr; }

    Support::SharedPtr<SQLEngine::DSIExtResultSet> OpenTable(const Support::orvex_wstring&,
        const Support::orvex_wstring&, const Support::orvex_wstring&, SQLEngine::DSIExtTableOpenType) override
    {
        return {};
    }
};

// Records every description call as "Operation value", and serves one input piece.
class RecordingSource : public DSI::IParameterSource
{
public:
    // With hasData true and no bytes the source holds a zero-length value, not NULL; only hasData
    // false makes it NULL.
    RecordingSource(std::uint16_t number, std::int16_t sqlType = 0, std::string bytes = std::string(), bool hasData = true)
        : m_bytes(std::move(bytes)), m_number(number), m_sqlType(sqlType), m_hasData(hasData)
    {
    }

    std::int32_t GetIntervalPrecision() override { return 0; }
    std::uint32_t GetLength() override { return 0; }
    Support::orvex_wstring GetName() override { return Support::orvex_wstring(""); }
    std::int16_t GetNumPrecRadix() override { return 0; }
    DSI::DSIParameterType GetParameterType() override { return DSI::DSI_PARAM_INPUT; }
    std::int16_t GetPrecision() override { return 0; }
    std::int16_t GetScale() override { return 0; }
    Support::EncodingType GetEncoding() override { return Support::EncodingType(0); }
    // The getters do not reflect the setters: after SetSQLType this still returns the type given
    // to the constructor, and the new one appears only in m_calls.
    std::int16_t GetSqlType() override { return m_sqlType; }
    DSI::DSINullable IsNullable() override { return DSI::DSI_NULLABLE; }
    bool IsUnsigned() override { return false; }
    std::uint16_t GetParameterNumber() override { return m_number; }
    bool IsCaseSensitive() override { return false; }
    bool IsUnnamed() override { return true; }
    void SetCaseSensitive(bool value) override { Record("SetCaseSensitive", value); }
    void SetIntervalPrecision(std::int32_t value) override { Record("SetIntervalPrecision", value); }
    void SetLength(std::uint32_t value) override { Record("SetLength", value); }
    void SetName(const Support::orvex_wstring& name) override { m_calls.push_back("SetName " + name.GetAsUTF8()); }
    void SetParameterType(DSI::DSIParameterType value) override { Record("SetParameterType", value); }
    void SetPrecision(std::int16_t value) override { Record("SetPrecision", value); }
    void SetScale(std::int16_t value) override { Record("SetScale", value); }
    void SetEncoding(Support::EncodingType value) override { Record("SetEncoding", value); }
    void SetNullable(DSI::DSINullable value) override { Record("SetNullable", value); }
    void SetSQLType(std::int16_t value) override { Record("SetSQLType", value); }
    void SetUnnamed(bool value) override { Record("SetUnnamed", value); }
    std::uint32_t GetOctetLength() override { return static_cast<std::uint32_t>(m_bytes.size()); }
    bool HasBindingChanged() override { return m_bindingChanged; }
    void SetUnsigned(bool value) override { Record("SetUnsigned", value); }
    Support::SqlData* GetSqlDataForOutput() override { return nullptr; }
    bool IsPushedValue() override { return false; }
    bool IsNull() override { return !m_hasData; }
    bool IsInputDefaultValue() override { return false; }
    // For a NULL value the result is a null pointer and `length` keeps whatever the caller had in
    // it, so the pointer has to be checked first. Otherwise the pointer leads into m_bytes and
    // holds only until that string is changed or the source is destroyed.
    const void* GetInputData(std::uint32_t& length) override
    {
        if (!m_hasData)
        {
            return nullptr;
        }
        length = static_cast<std::uint32_t>(m_bytes.size());
        return m_bytes.data();
    }
    Support::SqlData* GetInputSqlData() override { return nullptr; }

    std::vector<std::string> m_calls;
    std::string m_bytes;
    bool m_bindingChanged = false;

private:
    // The cast to long long lets one template print integers, bools and enums alike as numbers:
    // SetUnsigned(true) is stored as "SetUnsigned 1". Expected strings in tests must therefore use
    // the numeric value of an enum, not its name.
    template <typename T>
    void Record(const char* operation, T value)
    {
        m_calls.push_back(std::string(operation) + " " + std::to_string(static_cast<long long>(value)));
    }

    std::uint16_t m_number;
    std::int16_t m_sqlType;
    bool m_hasData;
};

// Hands out one recording source per registered number, in registration order.
class RecordingManager : public DSI::IParameterManager
{
public:
    DSI::IParameterSource* RegisterParameter(std::uint16_t number) override
    {
        m_registered.push_back(number);
        // Each source is allocated separately, so the raw pointers handed out earlier stay valid
        // when the vector grows. The manager keeps ownership, and registering the same number
        // twice gives two sources and two entries in m_registered.
        m_sources.emplace_back(new RecordingSource(number));
        return m_sources.back().get();
    }

    std::vector<std::uint16_t> m_registered;
    std::vector<std::unique_ptr<RecordingSource>> m_sources;
};

class SourceSet : public DSI::IParameterSet
{
public:
    void GetParamSources(std::vector<DSI::IParameterSource*>& out) override
    {
        // The caller's vector is emptied first, so reusing it for the next set does not pile up
        // pointers. The pointers are borrowed from m_sources.
        out.clear();
        for (auto& source : m_sources)
        {
            out.push_back(source.get());
        }
    }
    std::uint16_t GetTotalNumParams() override { return static_cast<std::uint16_t>(m_sources.size()); }

    std::vector<std::unique_ptr<RecordingSource>> m_sources;
};

// `count` sets over the same sources; `onNext` runs inside every Next. The sets numbered in
// `ignored` are skipped, as an application's SQL_PARAM_IGNORE makes the driver's iterator do.
class SetIterator : public DSI::IParameterSetIter
{
public:
    explicit SetIterator(std::uint32_t count, std::set<std::uint32_t> ignored = {})
        : m_count(count), m_ignored(std::move(ignored))
    {
    }

    // Set numbers start at 1 because the index is raised before it is tested. With a count of 3
    // and set 2 ignored, successive calls stop at 1, then 3, then 4, where the result is false.
    // The hook runs before the index moves, and also on the call that ends the iteration, so a
    // hook that counts calls sees one more than the sets delivered.
    bool Next() override
    {
        if (m_onNext)
        {
            m_onNext();
        }
        do
        {
            ++m_index;
        } while (0 != m_ignored.count(m_index));
        return m_index <= m_count;
    }
    DSI::IParameterSet* GetParameterSet() override { return &m_set; }
    std::uint32_t GetParameterSetIndex() override { return m_index; }
    std::uint32_t GetParameterSetCount() override
    {
        // Only ignored numbers within the range reduce the count: with 3 sets and {2, 5} ignored
        // the answer is 2, as 5 lies past the end. If every set is ignored the count is 0 and
        // IsEmpty is true.
        return m_count - static_cast<std::uint32_t>(
            std::count_if(m_ignored.begin(), m_ignored.end(), [this](std::uint32_t set) { return set <= m_count; }));
    }
    bool IsEmpty() override { return 0 == GetParameterSetCount(); }

    SourceSet m_set;
    std::function<void()> m_onNext;

private:
    std::uint32_t m_count;
    std::set<std::uint32_t> m_ignored;
    std::uint32_t m_index = 0;
};

class StatusSet : public DSI::IParameterSetStatusSet
{
public:
    // The lookup uses find, not operator[], so asking about a set that was never given a status
    // adds no entry and leaves GetStatusSetCount and IsEmpty unchanged.
    DSI::DSIParamSetStatus GetStatus(std::uint32_t set) override
    {
        auto found = m_statuses.find(set);
        return (m_statuses.end() == found) ? DSI::DSI_PARAM_UNUSED : found->second;
    }
    void SetStatus(std::uint32_t set, DSI::DSIParamSetStatus status) override { m_statuses[set] = status; }
    std::uint32_t GetStatusSetCount() override { return static_cast<std::uint32_t>(m_statuses.size()); }
    bool IsEmpty() override { return m_statuses.empty(); }

    std::map<std::uint32_t, DSI::DSIParamSetStatus> m_statuses;
};

} // namespace QueryExecutorTest
