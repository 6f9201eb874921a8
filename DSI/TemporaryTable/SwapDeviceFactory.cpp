/*
 * Decides whether a row store can write blocks out; an empty pointer makes SwapManager::EvictBlock
 * give up, and otherwise the caller owns the new device.
 */
#include "DSI/TemporaryTable/SwapDeviceFactory.h"

#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/DiskSwapDevice.h"

namespace Orvex::DSI {

Support::AutoPtr<ISwapDevice> SwapDeviceFactory::CreateSwapDevice(
    const SwapManager* owner, const RowBlockProperties& layout)
{
    if (MemoryManager::STRATEGY_MEMORY_ONLY == MemoryManager::GetInstance()->GetMemoryStrategy())
    {
        return Support::AutoPtr<ISwapDevice>();
    }
    return Support::AutoPtr<ISwapDevice>(new DiskSwapDevice(owner, layout));
}

} // namespace Orvex::DSI
