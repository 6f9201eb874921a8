#pragma once

#include "DSI/DSIConnPropertyKey.h"
#include "DSI/DSIStmtPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/UnsafeSharedObject.h"

#include <map>
#include <memory>

namespace Orvex {
namespace DSI {
class IStatement;
}
namespace SQLEngine {

// The per-statement context of the engine: the connection's and the statement's properties,
// each read once and kept for the context's life. Shared by reference count.
class DSIExtDataEngineContext : public Support::UnsafeSharedObject
{
public:
    // The statement is not owned.
    explicit DSIExtDataEngineContext(DSI::IStatement* statement) : m_statement(statement) {}
    virtual ~DSIExtDataEngineContext() = default;

    // The property of the statement's connection; the first request for a key reads it, later
    // ones return the copy kept then. Not owned by the caller.
    Support::AttributeData* GetProperty(DSI::DSIConnPropertyKey key);

    // The same for the statement's own properties.
    Support::AttributeData* GetProperty(DSI::DSIStmtPropertyKey key);

private:
    DSIExtDataEngineContext(const DSIExtDataEngineContext&) = delete;
    DSIExtDataEngineContext& operator=(const DSIExtDataEngineContext&) = delete;

    template <typename Key, typename Source>
    static Support::AttributeData* ReadOnce(
        std::map<Key, std::unique_ptr<Support::AttributeData>>& cache, Key key, Source& source);

    DSI::IStatement* m_statement;
    std::map<DSI::DSIConnPropertyKey, std::unique_ptr<Support::AttributeData>> m_connProperties;
    std::map<DSI::DSIStmtPropertyKey, std::unique_ptr<Support::AttributeData>> m_stmtProperties;
};

} // namespace SQLEngine
} // namespace Orvex
