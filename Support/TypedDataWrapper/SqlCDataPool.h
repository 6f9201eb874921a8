#pragma once

#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/TypedDataWrapper/SqlCData.h"

#include <vector>

namespace Orvex {
namespace Support {

// Recycles SqlCData objects for descriptor records and cursors. The lock is
// held only while the free list changes; objects are made, re-typed and
// deleted outside it.
class SqlCDataPool
{
public:
    // The process's pool: created by its first user in the ODBC layer and
    // deleted by the ODBC driver object.
    static SqlCDataPool* s_poolInstance;

    SqlCDataPool() = default;
    ~SqlCDataPool();

    // The most recently released object re-typed to `cType`, or a new one.
    // Throws InvalidArgumentException for an unknown C type; a pooled object
    // that fails to re-type is deleted.
    AutoPtr<SqlCData> Get(short cType);

    // Takes the object back; the caller's pointer is emptied.
    void Release(AutoPtr<SqlCData> object);

private:
    SqlCDataPool(const SqlCDataPool&) = delete;
    SqlCDataPool& operator=(const SqlCDataPool&) = delete;

    std::vector<SqlCData*> m_freeList;
    CriticalSection m_lock;
};

} // namespace Support
} // namespace Orvex
