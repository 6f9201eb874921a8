#pragma once

#include "SQLEngine/DSIExt/IIndexMetadataList.h"

namespace Orvex {
namespace SQLEngine {

// The indexes usable on a relation; the flag governs name lookup. The algebraic tree only makes
// empty lists so far.
class DSIExtIndexMetadataList : public IIndexMetadataList
{
public:
    explicit DSIExtIndexMetadataList(bool caseSensitive) : m_caseSensitive(caseSensitive) {}

    unsigned int GetIndexCount() const override { return 0; }
    bool IsCaseSensitive() const { return m_caseSensitive; }

private:
    bool m_caseSensitive;
};

} // namespace SQLEngine
} // namespace Orvex
