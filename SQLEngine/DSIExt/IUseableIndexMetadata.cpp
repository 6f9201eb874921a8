/*
 * Supplies defaults for the optional answers.
 */
#include "SQLEngine/DSIExt/IUseableIndexMetadata.h"

namespace Orvex {
namespace SQLEngine {

const std::map<std::uint16_t, std::uint16_t>& IUseableIndexMetadata::GetColumnMapping() const
{
    // Static because the caller gets a reference, which must outlive this call.
    static const std::map<std::uint16_t, std::uint16_t> none;
    return none;
}

bool IUseableIndexMetadata::IsBookmarkOrdered() const
{
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
