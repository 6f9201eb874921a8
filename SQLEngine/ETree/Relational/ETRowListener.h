#pragma once

namespace Orvex {
namespace SQLEngine {

// Told once for every row of the current group while the group's source stands on that row.
class ETRowListener
{
public:
    virtual ~ETRowListener() {}

    virtual void OnNewRow() = 0;
};

} // namespace SQLEngine
} // namespace Orvex
