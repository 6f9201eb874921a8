#pragma once

#include "DSI/TemporaryTable/ISwapAssistant.h"

#include <vector>

namespace Orvex::DSI {

// Keeps at most a maximum number of blocks resident (0: no maximum) and evicts them in turn.
class RoundRobinSwapAssistant : public ISwapAssistant
{
public:
    // A maximum of 1 throws InvalidArgumentException.
    explicit RoundRobinSwapAssistant(unsigned long long maxResidentBlocks);

    // The same maximum, no resident blocks.
    RoundRobinSwapAssistant(const RoundRobinSwapAssistant& other);

    RoundRobinSwapAssistant& operator=(const RoundRobinSwapAssistant&) = delete;

    void AddBlock(RowBlock* block) override;

    bool CanAllocNewBlock(const RowBlockProperties& layout) const override;

    Support::AutoPtr<ISwapAssistant> Clone() const override;

    unsigned long long GetResidentBlockCount() const override;

    Support::AutoPtr<IResidentBlockIterator> GetResidentBlocks() override;

    RowBlock* GetResidentBlock(unsigned long long blockNumber) override;

    void OnFinishAppending(RowBlock* block) override;

    void OnFinishRetrieving(RowBlock* block) override;

    RowBlock* ReleaseBlock(unsigned long long blockNumber) override;

    void Reset() override;

    unsigned long long GetMaxResidentBlocks() const { return m_maxResidentBlocks; }

private:
    unsigned long long m_maxResidentBlocks;
    unsigned long long m_cursor;
    std::vector<RowBlock*> m_residentBlocks;
};

} // namespace Orvex::DSI
