/*
 * Builds an index description by moving the caller's columns in; both flags stay false until their
 * setters are called.
 */
#include "SQLEngine/DSIExt/DSIExtIndexMetadata.h"

namespace Orvex {
namespace SQLEngine {

DSIExtIndexMetadata::DSIExtIndexMetadata(
    const Support::orvex_wstring& name, DSIExtIndexType type, Support::AutoVector<DSIExtIndexColumn>& columns) :
    m_name(name), m_type(type), m_columns(std::move(columns)), m_isPrimaryKey(false), m_isUnique(false)
{
}

} // namespace SQLEngine
} // namespace Orvex
