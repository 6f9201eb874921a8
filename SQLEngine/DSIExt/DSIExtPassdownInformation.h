#pragma once

namespace Orvex {
namespace SQLEngine {

// What a data engine tells the optimizer about the operations it takes over. The default
// offers nothing beyond the engine's own behaviour.
class DSIExtPassdownInformation
{
public:
    DSIExtPassdownInformation() = default;
    virtual ~DSIExtPassdownInformation() = default;

    DSIExtPassdownInformation(const DSIExtPassdownInformation&) = delete;
    DSIExtPassdownInformation& operator=(const DSIExtPassdownInformation&) = delete;
};

} // namespace SQLEngine
} // namespace Orvex
