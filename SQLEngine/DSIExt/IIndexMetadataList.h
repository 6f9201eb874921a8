#pragma once

namespace Orvex {
namespace SQLEngine {

// Read access to a relation's indexes, as far as the algebraic tree reads it.
class IIndexMetadataList
{
public:
    virtual ~IIndexMetadataList() = default;

    virtual unsigned int GetIndexCount() const = 0;
};

} // namespace SQLEngine
} // namespace Orvex
