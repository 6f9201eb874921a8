/*
 * Picks the storage for a cached value when it is created: a block-based memory file under the
 * memory-only strategy, otherwise a swap file in the directory that GetSwapDirectory returns.
 */
#include "DSI/FileFactory.h"

#include "DSI/MemoryFile.h"
#include "DSI/MemoryManager.h"
#include "Support/OrvexSettingReader.h"
#include "Support/SwapFile.h"

namespace Orvex::DSI {

Support::AutoPtr<Support::IFile> FileFactory::Create(const Support::orvex_wstring&, Support::FileOpenMode)
{
    // The strategy is asked for on each call, so a change affects only files made afterwards.
    if (MemoryManager::STRATEGY_MEMORY_ONLY == MemoryManager::GetInstance()->GetMemoryStrategy())
    {
        return Support::AutoPtr<Support::IFile>(new MemoryFile(MEMORY_FILE_BLOCK_SIZE));
    }
    return Support::AutoPtr<Support::IFile>(new Support::SwapFile(GetSwapDirectory()));
}

Support::orvex_wstring FileFactory::GetSwapDirectory()
{
    // Without a setting the files go to the working directory, never to the root.
    const std::string directory = Support::OrvexSettingReader::GetSwapFilePath();
    return Support::orvex_wstring(directory.empty() ? std::string(".") : directory);
}

} // namespace Orvex::DSI
