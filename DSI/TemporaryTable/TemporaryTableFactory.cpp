/*
 * Creates temporary tables on the heap and supplies a swap assistant when the caller brings none.
 */
#include "DSI/TemporaryTable/TemporaryTableFactory.h"

#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/RoundRobinSwapAssistant.h"
#include "DSI/TemporaryTable/TemporaryTable.h"

namespace Orvex::DSI {

namespace {

// A request, not the final figure: the new assistant gets whatever number ChooseRowBlockCount
// returns for it.
const unsigned long long DEFAULT_RESIDENT_BLOCKS = 16;

} // namespace

TemporaryTable* TemporaryTableFactory::MakeNewTemporaryTable(
    Support::AutoPtr<TemporaryTableInfo> info,
    unsigned int longDataSize,
    unsigned char charWidth,
    unsigned int blockSize,
    unsigned long long minBlocks,
    ISwapAssistant* assistant)
{
    if (nullptr == assistant)
    {
        assistant = new RoundRobinSwapAssistant(
            MemoryManager::GetInstance()->ChooseRowBlockCount(DEFAULT_RESIDENT_BLOCKS));
    }
    return new TemporaryTable(info, longDataSize, charWidth, blockSize, minBlocks, assistant);
}

} // namespace Orvex::DSI
