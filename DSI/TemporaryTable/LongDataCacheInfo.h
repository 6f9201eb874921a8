#pragma once

#include "DSI/IColumns.h"
#include "Support/AutoPtr.h"

#include <map>

namespace Orvex::DSI {

// The columns of a long-data cache (one per long-data column of the source, in source
// order) and the map from source column number to cache column number.
struct LongDataCacheInfo
{
    Support::AutoPtr<IColumns> m_columns;
    std::map<unsigned short, unsigned short> m_columnMap;
};

} // namespace Orvex::DSI
