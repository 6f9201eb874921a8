#pragma once

#include "SQLEngine/Materializer/ITemporaryIndex.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// Makes the temporary indexes of indexed temporary tables.
class ETTemporaryIndexFactory
{
public:
    // A new, empty B+ tree.
    static Support::AutoPtr<ITemporaryIndex> CreateIndexImpl();

    ETTemporaryIndexFactory() = delete;
};

} // namespace SQLEngine
} // namespace Orvex
