#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETTimestampIntervalTable.h"

namespace Orvex {
namespace Support {
class SqlData;
}
namespace SQLEngine {

// Reads the interval argument of TIMESTAMPADD and TIMESTAMPDIFF.
class ETTimestampIntervalKeyword
{
public:
    // The interval a character holder names, decoded in the holder's encoding and compared without
    // regard to case; false when the text names none of the intervals.
    static bool Match(Support::SqlData& holder, ETTimestampInterval& interval);

    ETTimestampIntervalKeyword() = delete;
};

} // namespace SQLEngine
} // namespace Orvex
