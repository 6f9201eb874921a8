#pragma once

#include "Support/orvex_wstring.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class IIndexMetadata;

// The indexes of a table; the list keeps owning what it hands out.
class IIndexMetadataList
{
public:
    virtual ~IIndexMetadataList() {}

    virtual const IIndexMetadata* GetIndexMetadata(std::uint32_t position) const = 0;

    // Null when no index has the name.
    virtual const IIndexMetadata* GetIndexMetadata(const Support::orvex_wstring& name) const = 0;

    virtual std::uint32_t GetIndexCount() const = 0;
};

} // namespace SQLEngine
} // namespace Orvex
