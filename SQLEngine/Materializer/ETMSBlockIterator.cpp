/*
 * Hands out the resident blocks of a swap assistant one at a time, with HasMore guarding Next. It
 * holds iterators into the assistant's own map, not a copy, so the assistant must outlive it.
 */
#include "SQLEngine/Materializer/ETMSBlockIterator.h"

#include "Support/ErrorException.h"
#include "Support/InvalidOperationException.h"
#include "Support/SupportError.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const NEXT_FUNCTION = "Next";
const char* const SOURCE_PATH = "TemporaryTable/ETMSSwapAssistant";

} // namespace

ETMSBlockIterator::ETMSBlockIterator(const ETMSSwapAssistant::ResidentMap& blocks) :
    m_position(blocks.begin()), m_end(blocks.end())
{
}

bool ETMSBlockIterator::HasMore()
{
    return m_position != m_end;
}

DSI::RowBlock* ETMSBlockIterator::Next()
{
    // Stepping past the last block is an error, not a null result, and an empty map throws on the
    // first call.
    if (m_position == m_end)
    {
        throw Support::InvalidOperationException(
            Support::SupportError(Support::SI_ERR_INVALID_OPERATION),
            {Support::ErrorException::AsciiKey(NEXT_FUNCTION),
                Support::ErrorException::AsciiKey(SOURCE_PATH),
                Support::ErrorException::AsciiKey(std::to_string(__LINE__).c_str())});
    }
    DSI::RowBlock* block = m_position->second.m_block;
    ++m_position;
    return block;
}

} // namespace SQLEngine
} // namespace Orvex
