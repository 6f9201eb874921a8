#pragma once

#include "DSI/DSIConnPropertyKey.h"
#include "Support/AttributeData.h"

#include <map>
#include <memory>

namespace Orvex {
namespace DSI {
class IStatement;
}
namespace SQLEngine {

// The per-statement context of the engine, as far as the algebraic tree reads it so far: the
// connection's properties, each read once and kept for the context's life.
class DSIExtDataEngineContext
{
public:
    // The statement is not owned.
    explicit DSIExtDataEngineContext(DSI::IStatement* statement) : m_statement(statement) {}
    virtual ~DSIExtDataEngineContext() = default;

    // The property of the statement's connection; the first request for a key reads it, later
    // ones return the copy kept then. Not owned by the caller.
    Support::AttributeData* GetProperty(DSI::DSIConnPropertyKey key);

private:
    DSIExtDataEngineContext(const DSIExtDataEngineContext&) = delete;
    DSIExtDataEngineContext& operator=(const DSIExtDataEngineContext&) = delete;

    DSI::IStatement* m_statement;
    std::map<DSI::DSIConnPropertyKey, std::unique_ptr<Support::AttributeData>> m_connProperties;
};

} // namespace SQLEngine
} // namespace Orvex
