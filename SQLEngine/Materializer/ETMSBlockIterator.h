#pragma once

#include "DSI/TemporaryTable/IResidentBlockIterator.h"
#include "SQLEngine/Materializer/ETMSSwapAssistant.h"

namespace Orvex {
namespace SQLEngine {

// Walks an assistant's resident blocks in ascending block number; the map must not change meanwhile.
class ETMSBlockIterator : public DSI::IResidentBlockIterator
{
public:
    explicit ETMSBlockIterator(const ETMSSwapAssistant::ResidentMap& blocks);

    bool HasMore() override;

    DSI::RowBlock* Next() override;

private:
    ETMSSwapAssistant::ResidentMap::const_iterator m_position;
    ETMSSwapAssistant::ResidentMap::const_iterator m_end;
};

} // namespace SQLEngine
} // namespace Orvex
