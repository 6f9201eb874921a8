/*
 * Compares the current rows of two runs through a shared ETRowComparator, with the sides swapped
 * because the standard heap keeps its greatest element on top.
 */
#include "SQLEngine/Materializer/ETChunkComparator.h"

#include "DSI/TemporaryTable/RowBlock.h"
#include "SQLEngine/Materializer/ETChunk.h"
#include "SQLEngine/Materializer/ETRowComparator.h"

namespace Orvex {
namespace SQLEngine {

bool ETChunkComparator::operator()(const ETChunk* left, const ETChunk* right) const
{
    // Row offsets count from each block's own buffer, so both bases must be set again before every
    // comparison.
    m_comparator->SetLeftBase(right->m_block->GetBuffer());
    m_comparator->SetRightBase(left->m_block->GetBuffer());
    return (*m_comparator)(right->m_block->GetCurrentRowOffset(), left->m_block->GetCurrentRowOffset());
}

} // namespace SQLEngine
} // namespace Orvex
