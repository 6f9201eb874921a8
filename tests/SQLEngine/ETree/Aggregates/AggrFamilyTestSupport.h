#pragma once

#include "../ETValueTestSupport.h"
#include "../../../DSI/TemporaryTable/StorageTestHelpers.h"
#include "DSI/Metadata/MetadataTestSupport.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/Aggregates/ETAggregateFn.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWIntervalOps.h"
#include "Support/orvex_wstring.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace ETTestSupport {

// A fixed-size column for aggregates: one value of type T (or NULL) per row, written whole into
// whatever request asks, as every node over numbers, exact numerics and intervals does.
template <typename T>
class ETTypedRowExpr : public Orvex::SQLEngine::ETValueExpr
{
public:
    void Set(const std::optional<T>& value) { m_value = value; }

    void AcceptVisitor(Orvex::SQLEngine::ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    Orvex::SQLEngine::ETNodeType GetNodeType() const override { return Orvex::SQLEngine::ET_NT_LITERAL; }
    unsigned int GetChildCount() const override { return 0; }
    Orvex::SQLEngine::ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("ETTypedRowExpr"); }
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring("ETTypedRowExpr"); }
    void Close() override { m_isOpen = false; }
    bool IsOpen() override { return m_isOpen; }
    void Open() override { m_isOpen = true; }
    bool RetrieveData(Orvex::SQLEngine::ETDataRequest& request) override
    {
        Orvex::Support::SqlData* holder = request.GetSqlData();
        if (!m_value)
        {
            holder->SetNull(true);
            return false;
        }
        *static_cast<T*>(holder->GetBuffer()) = *m_value;
        return false;
    }

private:
    std::optional<T> m_value;
    bool m_isOpen = false;
};

// The SQL type of an argument or a result: leading precision for intervals, precision (the
// fractional-seconds precision of an interval) and scale.
struct TypeSpec
{
    short m_sqlType;
    bool m_isUnsigned = false;
    SQLULEN m_leading = 0;
    short m_precision = -1;
    short m_scale = 0;
};

inline void ApplySpec(const TypeSpec& spec, Orvex::Support::SqlTypeMetadata& metadata)
{
    if (0 != spec.m_leading)
    {
        metadata.SetLengthOrIntervalPrecision(spec.m_leading);
    }
    if (0 <= spec.m_precision)
    {
        metadata.SetPrecision(spec.m_precision);
    }
    metadata.SetScale(spec.m_scale);
}

inline std::unique_ptr<Orvex::Support::SqlTypeMetadata> MakeMetadata(const TypeSpec& spec)
{
    EnsureTypeFactories();
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> metadata(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            spec.m_sqlType, spec.m_isUnsigned, Orvex::Support::TDW_BUFFER_OWNED));
    ApplySpec(spec, *metadata);
    return metadata;
}

inline std::unique_ptr<Orvex::SQLEngine::ETDataRequest> MakeResultRequest(const TypeSpec& spec)
{
    std::unique_ptr<Orvex::SQLEngine::ETDataRequest> request = MakeRequest(spec.m_sqlType, 0, -1, spec.m_isUnsigned);
    ApplySpec(spec, *request->GetSqlData()->GetMetadata());
    return request;
}

// An interval value from its text at a fractional-seconds precision (ignored without seconds).
template <typename I>
I ParseInterval(const std::string& text, unsigned int fractionPrecision = 6)
{
    if constexpr (Orvex::Support::TDWIntervalOps<I>::HAS_FRACTION)
    {
        return I(Orvex::Support::orvex_wstring(text.c_str()), 9, fractionPrecision, true);
    }
    else
    {
        return I(Orvex::Support::orvex_wstring(text.c_str()), 9, true);
    }
}

// The value's text, a fraction always shown in `fractionPrecision` digits.
template <typename I>
std::string IntervalText(const I& value, unsigned short fractionPrecision = 6)
{
    using Ops = Orvex::Support::TDWIntervalOps<I>;
    if constexpr (Ops::HAS_FRACTION)
    {
        std::string text = value.ToString(fractionPrecision);
        if ((0 < fractionPrecision) && (0 == Ops::Field(value, Ops::ALL - 1)))
        {
            text += "." + std::string(fractionPrecision, '0');
        }
        return text;
    }
    else
    {
        return value.ToString();
    }
}

// What a group's result read gave: NULL, or the value.
template <typename R>
using Read = std::optional<R>;

template <typename R>
Read<R> ReadResult(Orvex::SQLEngine::ETValueExpr& aggregate, Orvex::SQLEngine::ETDataRequest& result)
{
    Orvex::Support::SqlData* holder = result.GetSqlData();
    holder->SetNull(false);
    EXPECT_FALSE(aggregate.RetrieveData(result)) << "an aggregate's value comes whole";
    if (holder->IsNull())
    {
        return std::nullopt;
    }
    return *static_cast<const R*>(holder->GetBuffer());
}

// What the aggregation operator does for one group: Reset, one Update per row.
template <typename T>
void FeedGroup(
    Orvex::SQLEngine::ETValueExpr& aggregate, ETTypedRowExpr<T>& argument, const std::vector<std::optional<T>>& rows)
{
    aggregate.Reset();
    for (const std::optional<T>& row : rows)
    {
        argument.Set(row);
        aggregate.Update();
    }
}

// One argument column of type T under its description, for the aggregates built over it.
template <typename T>
class AggrArgument
{
public:
    explicit AggrArgument(const TypeSpec& spec) : m_metadata(MakeMetadata(spec)), m_column(new ETTypedRowExpr<T>()) {}

    Orvex::Support::SqlTypeMetadata* Metadata() const { return m_metadata.get(); }
    Orvex::Support::SharedPtr<Orvex::SQLEngine::ETValueExpr> Column() const { return m_column; }

    // One group fed to the aggregate, then its result read into `result`.
    template <typename R>
    Read<R> Group(Orvex::SQLEngine::ETValueExpr& aggregate, const std::vector<std::optional<T>>& rows,
        Orvex::SQLEngine::ETDataRequest& result)
    {
        FeedGroup(aggregate, *m_column, rows);
        return ReadResult<R>(aggregate, result);
    }

private:
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> m_metadata;
    Orvex::Support::SharedPtr<ETTypedRowExpr<T>> m_column;
};

// The storage, catalog objects and data-engine context that DISTINCT aggregates need for their
// sorted value stores, and the statement's cancel flag.
class AggrFamilyEnvironment
{
public:
    AggrFamilyEnvironment()
        : m_env(Orvex::DSI::MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100),
          m_context(new Orvex::SQLEngine::DSIExtDataEngineContext(&m_objects.m_statement))
    {
        EnsureTypeFactories();
    }

    Orvex::SQLEngine::DSIExtDataEngineContext* Context() { return m_context.get(); }
    std::atomic<bool>& Cancel() { return m_cancel; }

private:
    Orvex::DSI::Test::CatalogObjects m_objects;
    Orvex::DSI::Test::StorageEnvironment m_env;
    std::unique_ptr<Orvex::SQLEngine::DSIExtDataEngineContext> m_context;
    std::atomic<bool> m_cancel{false};
};

} // namespace ETTestSupport
