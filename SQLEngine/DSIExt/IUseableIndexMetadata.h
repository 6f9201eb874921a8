#pragma once

#include "SQLEngine/DSIExt/DSIExtColumnConditionType.h"
#include "SQLEngine/DSIExt/IIndexMetadata.h"

#include <cstdint>
#include <map>
#include <set>

namespace Orvex {
namespace SQLEngine {

// An index the engine can seek in; only a data engine with indexes implements it.
class IUseableIndexMetadata : public IIndexMetadata
{
public:
    // Whether a seek may ask for NULL in the key column at the position (0-based, key order).
    virtual bool CanSeekNull(std::uint16_t position) const = 0;

    // Whether the index may serve although it does not supply every needed table column.
    virtual bool CanFetchUncoveredColumns() const = 0;

    // The table columns whose values the index supplies.
    virtual const std::set<std::uint16_t>& GetCoveredColumns() const = 0;

    // Whether a last-column condition of the type may apply to the key column at the position.
    virtual bool SupportsColumnCondition(DSIExtColumnConditionType type, std::uint16_t position) const = 0;

    // The first flag of opening the index; indexes with it are preferred.
    virtual bool GetIndexOpenFlag() const = 0;

    // Whether a seek may give values for only a leading part of the key.
    virtual bool SupportsPartialKeySeek() const = 0;

    // Table column number to the index column that delivers it; empty unless the index says.
    virtual const std::map<std::uint16_t, std::uint16_t>& GetColumnMapping() const;

    // Whether entries are kept in table-bookmark order; no unless the index says.
    virtual bool IsBookmarkOrdered() const;
};

} // namespace SQLEngine
} // namespace Orvex
