#pragma once

#include "DSI/TemporaryTable/TemporaryTableInfo.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {

class ISwapAssistant;
class TemporaryTable;

class TemporaryTableFactory
{
public:
    // A new table owned by the caller. A null assistant becomes a round-robin assistant
    // with the memory manager's resident-block count for 16.
    static TemporaryTable* MakeNewTemporaryTable(
        Support::AutoPtr<TemporaryTableInfo> info,
        unsigned int longDataSize,
        unsigned char charWidth,
        unsigned int blockSize,
        unsigned long long minBlocks,
        ISwapAssistant* assistant);
};

} // namespace Orvex::DSI
