#pragma once

#include "DSI/TemporaryTable/IResidentBlockIterator.h"

#include <cstddef>
#include <vector>

namespace Orvex::DSI {

// The resident blocks of a round-robin assistant, valid while its set does not change.
class RoundRobinBlockIterator : public IResidentBlockIterator
{
public:
    explicit RoundRobinBlockIterator(const std::vector<RowBlock*>& blocks);

    bool HasMore() override;

    RowBlock* Next() override;

private:
    const std::vector<RowBlock*>& m_blocks;
    std::size_t m_current;
    std::size_t m_end;
};

} // namespace Orvex::DSI
