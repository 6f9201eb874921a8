/*
 * Builds one cell comparator per key column and uses them to order whole index keys. Each
 * comparator comes from the provider's factory if that makes one, otherwise from
 * ETCellComparatorTable, and for character types from a collator. The object owns them as raw
 * pointers, in key column order, which is the order Compare reads the segments in.
 */
#include "SQLEngine/Materializer/ETIndexComparator.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtIndexKey.h"
#include "SQLEngine/Materializer/ETCellComparatorTable.h"
#include "SQLEngine/Materializer/ETTrimCharCellComparator.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <memory>

namespace Orvex {
namespace SQLEngine {

ETIndexComparator::ETIndexComparator(const std::vector<Support::SqlTypeMetadata*>& types,
    const std::vector<DSI::DSIColumnMetadata*>& columns,
    DSIExtCustomBehaviorProvider* provider)
{
    // A constructor that throws never reaches the destructor, so the comparators made so far have
    // to be deleted in the handler.
    try
    {
        ICellComparatorFactory* comparatorFactory = provider->GetCellComparatorFactory();
        // Declared outside the branch so that the fallback factory lives through the loop that
        // uses it.
        std::unique_ptr<DSIExtCollatorFactory> ownFactory;
        ICollatorFactory* collatorFactory = provider->GetCollatorFactory();
        if (nullptr == collatorFactory)
        {
            ownFactory.reset(new DSIExtCollatorFactory());
            collatorFactory = ownFactory.get();
        }
        m_comparators.reserve(types.size());
        for (std::size_t i = 0; i < types.size(); ++i)
        {
            Support::SqlTypeMetadata* type = types[i];
            std::unique_ptr<ICellComparator> comparator(
                (nullptr == comparatorFactory) ? nullptr : comparatorFactory->MakeNewCellComparator(type));
            if (!comparator)
            {
                bool isCharacter = false;
                comparator.reset(ETCellComparatorTable::MakeNonCharacterComparator(
                    type, isCharacter, "TemporaryTable/Indexes/ETIndexComparator", __LINE__));
                if (isCharacter)
                {
                    // The columns are read only here, so an entry matters just for a character
                    // type that the provider's factory left alone.
                    comparator.reset(new ETTrimCharCellComparator(
                        collatorFactory->CreateCollator(columns[i]->m_collatingSequence, type->GetEncoding()),
                        type->GetEncoding()));
                }
            }
            // Released only after the vector holds the pointer; the other way round, a failing
            // push_back would leak it.
            m_comparators.push_back(comparator.get());
            comparator.release();
        }
    }
    catch (...)
    {
        DeleteComparators();
        throw;
    }
}

ETIndexComparator::~ETIndexComparator()
{
    DeleteComparators();
}

void ETIndexComparator::DeleteComparators()
{
    for (ICellComparator* comparator : m_comparators)
    {
        delete comparator;
    }
    m_comparators.clear();
}

int ETIndexComparator::Compare(const DSIExtIndexKey* left, const DSIExtIndexKey* right) const
{
    // The first segment that differs decides. For (3, NULL) against (3, 7) the first segments tie,
    // then the NULL on the left gives -1. Two NULLs count as equal here and the next segment is
    // tried.
    for (std::size_t i = 0; i < m_comparators.size(); ++i)
    {
        const DSIExtIndexKey::Segment& l = left->GetSegment(static_cast<std::uint16_t>(i));
        const DSIExtIndexKey::Segment& r = right->GetSegment(static_cast<std::uint16_t>(i));
        if ((nullptr == l.first) || (nullptr == r.first))
        {
            if (l.first == r.first)
            {
                continue;
            }
            return (nullptr == l.first) ? -1 : 1;
        }
        const int result = m_comparators[i]->Compare(l.first, l.second, r.first, r.second);
        if (0 != result)
        {
            return (result < 0) ? -1 : 1;
        }
    }
    return 0;
}

} // namespace SQLEngine
} // namespace Orvex
