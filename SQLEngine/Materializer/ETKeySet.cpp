/*
 * Turns column descriptions into sort keys, pairing each with the comparator that will order its
 * cells. The provider's comparator factory is asked first; if it gives none, the engine's table
 * supplies a comparator, and character types get one built around a collator. Null placement is
 * worked out here per key, so later comparisons need neither the collation setting nor the
 * provider. Comparators built here belong to the key set, while a bookmark comparator stays with
 * its caller.
 */
#include "SQLEngine/Materializer/ETKeySet.h"

#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/Materializer/ETCellComparatorTable.h"
#include "SQLEngine/Materializer/ETCharCellComparator.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <memory>

#include <sqlext.h>

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "TemporaryTable/ETKeySet";

// SQL_NC_LOW counts NULL as the lowest value, SQL_NC_HIGH as the highest.
bool IsNullsFirst(unsigned int nullCollation, bool ascending)
{
    // SQL_NC_START and SQL_NC_END ignore the direction, whereas the other two follow it. With
    // SQL_NC_LOW an ascending key puts NULLs first and a descending one puts them last;
    // SQL_NC_HIGH reaches the default branch and gives the reverse.
    switch (nullCollation)
    {
        case SQL_NC_START:
            return true;
        case SQL_NC_END:
            return false;
        case SQL_NC_LOW:
            return ascending;
        default:
            return !ascending;
    }
}

} // namespace

ETKeySet::ETKeySet(
    const std::vector<ETColumnKeyInfo>& keys, DSIExtCustomBehaviorProvider* provider, unsigned int nullCollation)
{
    if (keys.empty())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // The destructor does not run for an object whose constructor throws, so the comparators of
    // the keys already added must be deleted here.
    try
    {
        PrepareCellComparators(keys, provider, nullCollation);
    }
    catch (...)
    {
        DeleteOwnedComparators();
        throw;
    }
}

ETKeySet::ETKeySet(const ICellComparator* bookmarkComparator, std::uintptr_t columnOffset)
{
    if (nullptr == bookmarkComparator)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // The first flag is the ownership flag: false keeps DeleteOwnedComparators from deleting the
    // caller's comparator.
    m_keys.emplace_back(columnOffset, bookmarkComparator, false, true, true, true);
}

ETKeySet::~ETKeySet()
{
    DeleteOwnedComparators();
}

void ETKeySet::DeleteOwnedComparators()
{
    for (ETColumnKey& key : m_keys)
    {
        if (key.m_ownsComparator)
        {
            delete key.m_comparator;
            key.m_comparator = nullptr;
        }
    }
    m_keys.clear();
}

void ETKeySet::PrepareCellComparators(
    const std::vector<ETColumnKeyInfo>& keys, DSIExtCustomBehaviorProvider* provider, unsigned int nullCollation)
{
    if ((SQL_NC_HIGH != nullCollation) && (SQL_NC_LOW != nullCollation) && (SQL_NC_START != nullCollation) &&
        (SQL_NC_END != nullCollation))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // Declared outside the loop so that one fallback factory serves all keys of this call.
    std::unique_ptr<DSIExtCollatorFactory> ownFactory;
    ICollatorFactory* collatorFactory = (nullptr == provider) ? nullptr : provider->GetCollatorFactory();
    if (nullptr == collatorFactory)
    {
        ownFactory.reset(new DSIExtCollatorFactory());
        collatorFactory = ownFactory.get();
    }
    ICellComparatorFactory* comparatorFactory = (nullptr == provider) ? nullptr : provider->GetCellComparatorFactory();
    m_keys.reserve(keys.size());
    for (const ETColumnKeyInfo& info : keys)
    {
        Support::SqlTypeMetadata* type = info.m_metadata;
        if (nullptr == type)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        const bool nullsFirst = IsNullsFirst(nullCollation, info.m_ascending);
        std::unique_ptr<ICellComparator> comparator(
            (nullptr == comparatorFactory) ? nullptr : comparatorFactory->MakeNewCellComparator(type));
        if (!comparator)
        {
            bool isCharacter = false;
            // The call reports through isCharacter that the type needs a collator, which the
            // branch below then supplies.
            comparator.reset(ETCellComparatorTable::MakeNonCharacterComparator(type, isCharacter, SOURCE_PATH, __LINE__));
            if (isCharacter)
            {
                comparator.reset(new ETCharCellComparator(
                    collatorFactory->CreateCollator(info.m_collatingSequence, type->GetEncoding())));
            }
        }
        const bool variableLength = type->IsBinaryType() || type->IsCharacterType() || type->IsWideCharacterType();
        // The unique_ptr gives up the comparator only after the key holds it, so a throw while
        // adding the key still frees it. Nothing between the two steps can throw, so it is not
        // deleted twice.
        m_keys.emplace_back(info.m_columnOffset, comparator.get(), true, variableLength, info.m_ascending, nullsFirst);
        comparator.release();
    }
}

} // namespace SQLEngine
} // namespace Orvex
