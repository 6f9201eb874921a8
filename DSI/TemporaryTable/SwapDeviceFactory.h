#pragma once

#include "DSI/TemporaryTable/ISwapDevice.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {

class RowBlockProperties;
class SwapManager;

class SwapDeviceFactory
{
public:
    // None under memory strategy 1; a disk swap device otherwise.
    static Support::AutoPtr<ISwapDevice> CreateSwapDevice(const SwapManager* owner, const RowBlockProperties& layout);
};

} // namespace Orvex::DSI
