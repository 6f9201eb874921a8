/*
 * Supplies the defaults of an index that cannot serve seeks, so only useable kinds need to
 * override them.
 */
#include "SQLEngine/DSIExt/IIndexMetadata.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

const IUseableIndexMetadata* IIndexMetadata::GetAsUseableIndexMetadata() const
{
    SE_THROW_INVALID_OPR("GetAsUseableIndexMetadata", "DSIExt/IIndexMetadata.cpp");
}

bool IIndexMetadata::IsUseable() const
{
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
