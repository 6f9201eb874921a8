#pragma once

#include "../ETScriptedValueExpr.h"
#include "../../AETree/AEEngineContextFixture.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "../ETValueTestSupport.h"
#include "DSI/Metadata/MetadataTestSupport.h"
#include "DSI/TemporaryTable/StorageTestHelpers.h"

#include "DSI/DSIConnPropertyKey.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/AttributeData.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ETTestSupport {

// An argument node for aggregate tests: delivers the value of the current row as T (or NULL), as
// a column of that type would. The test sets the row before each Update.
template <typename T>
class ETTypedArgument : public Orvex::SQLEngine::ETValueExpr
{
public:
    void Set(std::optional<T> value) { m_value = std::move(value); }

    void AcceptVisitor(Orvex::SQLEngine::ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    Orvex::SQLEngine::ETNodeType GetNodeType() const override { return Orvex::SQLEngine::ET_NT_COLUMN_REF; }
    unsigned int GetChildCount() const override { return 0; }
    Orvex::SQLEngine::ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("ETTypedArgument"); }
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring("ETTypedArgument"); }
    void Close() override { m_isOpen = false; }
    bool IsOpen() override { return m_isOpen; }
    void Open() override { m_isOpen = true; }
    bool RetrieveData(Orvex::SQLEngine::ETDataRequest& request) override
    {
        Orvex::Support::SqlData* data = request.GetSqlData();
        data->SetNull(!m_value.has_value());
        if (m_value.has_value())
        {
            *static_cast<T*>(data->GetBuffer()) = *m_value;
        }
        return false;
    }

private:
    std::optional<T> m_value;
    bool m_isOpen = false;
};

// A type description owned by the test.
inline std::unique_ptr<Orvex::Support::SqlTypeMetadata> MakeMetadata(short sqlType, bool isUnsigned = false)
{
    EnsureTypeFactories();
    return std::unique_ptr<Orvex::Support::SqlTypeMetadata>(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, isUnsigned, Orvex::Support::TDWBufferOwnership(0)));
}

// What a DISTINCT aggregate's store needs around it: temporary storage with a swap directory, a
// statement with its connection's null collation, a data engine's custom behaviour (collators),
// and the statement's cancel flag.
class AggregateEnvironment
{
public:
    explicit AggregateEnvironment(unsigned int memoryLimit = 200000000)
        : m_storage(Orvex::DSI::MemoryManager::STRATEGY_BOUNDED_RESIDENCY, memoryLimit, 100)
    {
        EnsureTypeFactories();
        m_objects.m_connection.SetProperty(Orvex::DSI::DSIConnPropertyKey(89),
            Orvex::Support::AttributeData::MakeNewUInt16AttributeData(1));
        m_context.reset(new Orvex::SQLEngine::DSIExtDataEngineContext(&m_objects.m_statement, &m_engine));
    }

    Orvex::SQLEngine::DSIExtDataEngineContext* Context() const { return m_context.get(); }
    std::atomic<bool>& Cancel() { return m_cancel; }
    Orvex::DSI::Test::StorageEnvironment& Storage() { return m_storage; }

private:
    Orvex::DSI::Test::CatalogObjects m_objects;
    Orvex::DSI::Test::StorageEnvironment m_storage;
    AETestNodes::PropertyEngine m_engine{&m_objects.m_statement, true};
    std::unique_ptr<Orvex::SQLEngine::DSIExtDataEngineContext> m_context;
    std::atomic<bool> m_cancel{false};
};

// Feeds one group through an aggregate as the aggregation operator does: Reset, then for each row
// the argument's value and an Update.
template <typename T>
void FeedGroup(Orvex::SQLEngine::ETValueExpr& aggregate, ETTypedArgument<T>& argument,
    const std::vector<std::optional<T>>& rows)
{
    aggregate.Reset();
    for (const std::optional<T>& row : rows)
    {
        argument.Set(row);
        aggregate.Update();
    }
}

// The group's result as an unsigned 64-bit count; a NULL result fails the test through the flag.
struct CountResult
{
    bool m_isNull;
    std::uint64_t m_count;
};

inline CountResult RetrieveCount(Orvex::SQLEngine::ETValueExpr& aggregate, bool isUnsigned = true)
{
    auto request = MakeRequest(SQL_BIGINT, 0, 0, isUnsigned);
    request->GetSqlData()->SetNull(false);
    aggregate.RetrieveData(*request);
    return CountResult{request->GetSqlData()->IsNull(), HeldValue<std::uint64_t>(*request)};
}

} // namespace ETTestSupport
