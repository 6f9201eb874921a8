/*
 * Gives each caller its own newly allocated B+ tree behind the general index interface, owned by
 * the returned pointer.
 */
#include "SQLEngine/Materializer/ETTemporaryIndexFactory.h"

#include "SQLEngine/Materializer/ETBPlusTreeIndex.h"

namespace Orvex {
namespace SQLEngine {

Support::AutoPtr<ITemporaryIndex> ETTemporaryIndexFactory::CreateIndexImpl()
{
    return Support::AutoPtr<ITemporaryIndex>(new ETBPlusTreeIndex());
}

} // namespace SQLEngine
} // namespace Orvex
