#pragma once

namespace Orvex {
namespace SQLEngine {

// An index of a table opened for seeking; engines with indexes derive from it.
class DSIExtIndex
{
public:
    virtual ~DSIExtIndex() = default;

protected:
    DSIExtIndex() = default;

    DSIExtIndex(const DSIExtIndex&) = delete;
    DSIExtIndex& operator=(const DSIExtIndex&) = delete;
};

} // namespace SQLEngine
} // namespace Orvex
