#pragma once

#include "DSI/TemporaryTable/ISwapAssistant.h"

#include <cstdint>
#include <map>

namespace Orvex {
namespace SQLEngine {

// The residency policy of the engine's row stores: at most `limit` blocks resident
// (0: no limit); the block finished last is given up first, else the lowest-numbered
// finished block.
class ETMSSwapAssistant : public DSI::ISwapAssistant
{
public:
    struct RowBlockStatus
    {
        DSI::RowBlock* m_block;
        // The store finished appending to or reading from the block.
        bool m_isReleasable;
    };

    typedef std::map<std::uint64_t, RowBlockStatus> ResidentMap;

    // A limit of 1 throws "InvalidArgument": a merge needs two blocks.
    explicit ETMSSwapAssistant(std::uint64_t limit);

    // Copies the limit only.
    ETMSSwapAssistant(const ETMSSwapAssistant& other);

    ETMSSwapAssistant& operator=(const ETMSSwapAssistant&) = delete;

    void AddBlock(DSI::RowBlock* block) override;

    bool CanAllocNewBlock(const DSI::RowBlockProperties& layout) const override;

    Support::AutoPtr<DSI::ISwapAssistant> Clone() const override;

    unsigned long long GetResidentBlockCount() const override;

    Support::AutoPtr<DSI::IResidentBlockIterator> GetResidentBlocks() override;

    DSI::RowBlock* GetResidentBlock(unsigned long long blockNumber) override;

    void OnFinishAppending(DSI::RowBlock* block) override;

    void OnFinishRetrieving(DSI::RowBlock* block) override;

    DSI::RowBlock* ReleaseBlock(unsigned long long blockNumber) override;

    void Reset() override;

private:
    void MarkReleasable(DSI::RowBlock* block);

    static constexpr std::uint64_t NO_CANDIDATE = UINT64_MAX;

    std::uint64_t m_limit;
    ResidentMap m_residentBlocks;
    std::uint64_t m_releaseCandidate;
};

} // namespace SQLEngine
} // namespace Orvex
