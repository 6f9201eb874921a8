/*
 * Hands out SqlCData objects from a last-in, first-out free list and takes them back, creating one
 * when the list is empty.
 */
#include "Support/TypedDataWrapper/SqlCDataPool.h"

#include "Support/CriticalSectionLock.h"

namespace Orvex {
namespace Support {

SqlCDataPool* SqlCDataPool::s_poolInstance = nullptr;

SqlCDataPool::~SqlCDataPool()
{
    // Only objects on the free list are deleted; those handed out belong to their holders.
    for (SqlCData* object : m_freeList)
    {
        delete object;
    }
}

AutoPtr<SqlCData> SqlCDataPool::Get(short cType)
{
    AutoPtr<SqlCData> object;
    {
        CriticalSectionLock lock(m_lock);
        if (!m_freeList.empty())
        {
            object.Attach(m_freeList.back());
            m_freeList.pop_back();
        }
    }
    if (object.IsNull())
    {
        return AutoPtr<SqlCData>(new SqlCData(cType));
    }
    object->SetSqlCType(cType);
    return object;
}

void SqlCDataPool::Release(AutoPtr<SqlCData> object)
{
    if (object.IsNull())
    {
        return;
    }
    CriticalSectionLock lock(m_lock);
    // Pushed before Detach, so if push_back throws, the AutoPtr still owns the object and deletes
    // it.
    m_freeList.push_back(object.Get());
    object.Detach();
}

} // namespace Support
} // namespace Orvex
