#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"

#include "DSI/IConnection.h"
#include "DSI/IStatement.h"

namespace Orvex {
namespace SQLEngine {

Support::AttributeData* DSIExtDataEngineContext::GetProperty(DSI::DSIConnPropertyKey key)
{
    auto found = m_connProperties.find(key);
    if (found != m_connProperties.end())
    {
        return found->second.get();
    }
    Support::AttributeData* value = m_statement->GetParentConnection()->GetProperty(key);
    m_connProperties[key].reset(value->Clone());
    return value;
}

} // namespace SQLEngine
} // namespace Orvex
