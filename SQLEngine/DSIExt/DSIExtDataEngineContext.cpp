#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"

#include "DSI/IConnection.h"
#include "DSI/IStatement.h"

namespace Orvex {
namespace SQLEngine {

template <typename Key, typename Source>
Support::AttributeData* DSIExtDataEngineContext::ReadOnce(
    std::map<Key, std::unique_ptr<Support::AttributeData>>& cache, Key key, Source& source)
{
    auto found = cache.find(key);
    if (found != cache.end())
    {
        return found->second.get();
    }
    Support::AttributeData* value = source.GetProperty(key);
    cache[key].reset(value->Clone());
    return value;
}

Support::AttributeData* DSIExtDataEngineContext::GetProperty(DSI::DSIConnPropertyKey key)
{
    return ReadOnce(m_connProperties, key, *m_statement->GetParentConnection());
}

Support::AttributeData* DSIExtDataEngineContext::GetProperty(DSI::DSIStmtPropertyKey key)
{
    return ReadOnce(m_stmtProperties, key, *m_statement);
}

} // namespace SQLEngine
} // namespace Orvex
