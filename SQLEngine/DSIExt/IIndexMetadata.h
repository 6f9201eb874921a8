#pragma once

#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "SQLEngine/DSIExt/DSIExtIndexType.h"
#include "Support/AutoVector.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

class IUseableIndexMetadata;

// The description of one index a table offers: name, kind, uniqueness, primary-key role
// and key columns.
class IIndexMetadata
{
public:
    virtual ~IIndexMetadata() {}

    // Only a useable index answers; the base throws "InvalidOperation".
    virtual const IUseableIndexMetadata* GetAsUseableIndexMetadata() const;

    // In key order.
    virtual const Support::AutoVector<DSIExtIndexColumn>& GetIndexColumns() const = 0;

    virtual const Support::orvex_wstring& GetName() const = 0;

    virtual DSIExtIndexType GetType() const = 0;

    virtual bool IsPrimaryKey() const = 0;

    virtual bool IsUnique() const = 0;

    // Whether the index can serve seeks; the base says no.
    virtual bool IsUseable() const;
};

} // namespace SQLEngine
} // namespace Orvex
