#pragma once

#include "DSI/DSICollatingSequence.h"

namespace Orvex {
namespace SQLEngine {

// The collation keywords a collating sequence's collation type selects.
class DSIExtCollationTypeTable
{
public:
    static constexpr DSI::DSICollationType COLLATION_TYPE_COUNT = 13;

    // type must be below COLLATION_TYPE_COUNT.
    static const char* GetValue(DSI::DSICollationType type);
};

} // namespace SQLEngine
} // namespace Orvex
