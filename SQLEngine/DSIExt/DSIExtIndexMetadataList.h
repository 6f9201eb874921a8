#pragma once

#include "SQLEngine/DSIExt/IIndexMetadata.h"
#include "SQLEngine/DSIExt/IIndexMetadataList.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

namespace Orvex {
namespace SQLEngine {

// A table's indexes in the order added, found by name under the list's case rule.
class DSIExtIndexMetadataList : public IIndexMetadataList
{
public:
    explicit DSIExtIndexMetadataList(bool isCaseSensitive);

    // Takes every index of `indexes` in order, which is left empty; names are not checked.
    DSIExtIndexMetadataList(Support::AutoVector<IIndexMetadata>& indexes, bool isCaseSensitive);

    // Takes the index out of `index`. Throws "InvalidArgument" for an empty pointer or a
    // name already present; the index then stays in `index`.
    void AddIndexMetadata(Support::AutoPtr<IIndexMetadata>& index);

    // Throws "InvalidArgument" for a position not below the count.
    Support::AutoPtr<IIndexMetadata> RemoveIndexMetadata(std::uint32_t position);

    // Empty when no index has the name.
    Support::AutoPtr<IIndexMetadata> RemoveIndexMetadata(const Support::orvex_wstring& name);

    // Throws "InvalidArgument" for a position not below the count.
    const IIndexMetadata* GetIndexMetadata(std::uint32_t position) const override;
    const IIndexMetadata* GetIndexMetadata(const Support::orvex_wstring& name) const override;
    IIndexMetadata* GetIndexMetadata(std::uint32_t position);
    IIndexMetadata* GetIndexMetadata(const Support::orvex_wstring& name);

    std::uint32_t GetIndexCount() const override;

private:
    // The first index of the name; the count when there is none.
    std::uint32_t Find(const Support::orvex_wstring& name) const;

    Support::AutoPtr<IIndexMetadata> TakeOut(std::uint32_t position);

    Support::AutoVector<IIndexMetadata> m_indexes;
    bool m_isCaseSensitive;
};

} // namespace SQLEngine
} // namespace Orvex
