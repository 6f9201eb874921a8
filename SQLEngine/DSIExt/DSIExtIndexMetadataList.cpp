/*
 * Keeps a table's index descriptions in an owning list and finds them by position or by name. Name
 * lookups go through Find, a linear scan that answers the count for a miss, so its callers compare
 * the result with the count before using it. Both removals end in TakeOut, which hands ownership
 * to the caller, while the getters lend pointers that the list still owns.
 */
#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"

#include "SQLEngine/SEErrorPlace.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "DSIExt/DSIExtIndexMetadataList.cpp";

} // namespace

DSIExtIndexMetadataList::DSIExtIndexMetadataList(bool isCaseSensitive) : m_isCaseSensitive(isCaseSensitive)
{
}

DSIExtIndexMetadataList::DSIExtIndexMetadataList(Support::AutoVector<IIndexMetadata>& indexes, bool isCaseSensitive) :
    m_indexes(std::move(indexes)), m_isCaseSensitive(isCaseSensitive)
{
}

std::uint32_t DSIExtIndexMetadataList::Find(const Support::orvex_wstring& name) const
{
    const std::uint32_t count = GetIndexCount();
    for (std::uint32_t position = 0; position < count; ++position)
    {
        if (name.IsEqual(m_indexes[position]->GetName(), m_isCaseSensitive))
        {
            return position;
        }
    }
    return count;
}

void DSIExtIndexMetadataList::AddIndexMetadata(Support::AutoPtr<IIndexMetadata>& index)
{
    if (index.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // A position below the count means the name is already taken under the list's case rule.
    if (Find(index->GetName()) < GetIndexCount())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    m_indexes.push_back(index.Detach());
}

// The position must be below the count; both callers check it first. All pointers are detached,
// the wanted one is wrapped, and the others go back in their old order: taking position 1 from A,
// B, C returns B and leaves A, C, with C now at position 1.
Support::AutoPtr<IIndexMetadata> DSIExtIndexMetadataList::TakeOut(std::uint32_t position)
{
    std::vector<IIndexMetadata*> all = m_indexes.DetachAll();
    Support::AutoPtr<IIndexMetadata> taken(all[position]);
    all.erase(all.begin() + position);
    // Room is made up front so that the pushes below need not grow the vector while the pointers
    // are held raw.
    m_indexes.reserve(all.size());
    for (IIndexMetadata* index : all)
    {
        m_indexes.push_back(index);
    }
    return taken;
}

Support::AutoPtr<IIndexMetadata> DSIExtIndexMetadataList::RemoveIndexMetadata(std::uint32_t position)
{
    if (position >= GetIndexCount())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return TakeOut(position);
}

Support::AutoPtr<IIndexMetadata> DSIExtIndexMetadataList::RemoveIndexMetadata(const Support::orvex_wstring& name)
{
    const std::uint32_t position = Find(name);
    if (position >= GetIndexCount())
    {
        return Support::AutoPtr<IIndexMetadata>();
    }
    return TakeOut(position);
}

const IIndexMetadata* DSIExtIndexMetadataList::GetIndexMetadata(std::uint32_t position) const
{
    if (position >= GetIndexCount())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return m_indexes[position];
}

const IIndexMetadata* DSIExtIndexMetadataList::GetIndexMetadata(const Support::orvex_wstring& name) const
{
    const std::uint32_t position = Find(name);
    return (position < GetIndexCount()) ? m_indexes[position] : nullptr;
}

IIndexMetadata* DSIExtIndexMetadataList::GetIndexMetadata(std::uint32_t position)
{
    // The cast to const selects the const overload; without it the call would recurse into itself.
    // The list stores non-const pointers, so const can be cast away from the result.
    return const_cast<IIndexMetadata*>(static_cast<const DSIExtIndexMetadataList*>(this)->GetIndexMetadata(position));
}

IIndexMetadata* DSIExtIndexMetadataList::GetIndexMetadata(const Support::orvex_wstring& name)
{
    return const_cast<IIndexMetadata*>(static_cast<const DSIExtIndexMetadataList*>(this)->GetIndexMetadata(name));
}

std::uint32_t DSIExtIndexMetadataList::GetIndexCount() const
{
    return static_cast<std::uint32_t>(m_indexes.size());
}

} // namespace SQLEngine
} // namespace Orvex
